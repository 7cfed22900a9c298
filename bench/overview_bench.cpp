// One full screen of the font overview: a 1280 x 800 image of cells at the
// default cell size, rendered from the middle of a large CJK font (glyphs,
// caption strips, markers, grid lines).
#include "app/overview_model.h"
#include "app/overview_renderer.h"
#include "bench_app.h"
#include "bench_fonts.h"
#include "font/font.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

void BM_OverviewScreen(benchmark::State& state, const char* fontName) {
    EnsureApplication();
    const std::string path = FindFont(fontName);
    auto font = std::make_unique<qlr::TFTfont>();
    if (path.empty() || !font->LoadFromFile(path)) {
        state.SkipWithError("font not installed");
        return;
    }
    QFont captionFont = QGuiApplication::font();
    captionFont.setPointSizeF(8);
    TOverviewLook look;
    look.captionFont = captionFont;
    look.captionType = TCaptionType::MicrosoftMappings;
    TOverviewModel model;
    model.SetFont(font.get());
    model.SetCellSize(52, 52, CaptionHeightFor(captionFont));
    model.SetImageSize(1280, 800);
    const int rows = (model.GlyphCount() - 1) / model.Columns() + 1;
    model.SetFirstRow(rows / 2);
    QImage image(1280, 800, QImage::Format_RGB32);
    int first = 0, last = 0;
    model.VisibleRange(first, last);
    for (auto _ : state) {
        RenderOverview(image, model, look);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cells"] = last - first + 1;
    state.counters["glyphs"] = model.GlyphCount();
}

} // namespace

BENCHMARK_CAPTURE(BM_OverviewScreen, DroidSansFallbackFull, "DroidSansFallbackFull.ttf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OverviewScreen, DejaVuSans, "DejaVuSans.ttf")->Unit(benchmark::kMillisecond);
