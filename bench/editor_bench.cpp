// The glyph editor window on a glyph of more than 2,000 points (the contours
// of the densest simple glyphs of DroidSansFallbackFull merged into one, at
// least ten of them),
// its drawing area 1280 x 800 pixels at a zoom of 400 %:
//  - a full repaint: the model's redraw (polygons, box) and the window's
//    picture (shading, grid, filled glyph, overlays) and rulers;
//  - one mouse-move step of a contour drag with live redraw: the interaction's
//    move, the displaced redraw and the new picture.
#include "bench_app.h"
#include "bench_fonts.h"
#include "font/font.h"
#include "glyphedit/editor_canvas.h"
#include "glyphedit/editor_painter.h"
#include "glyphedit/editor_ruler.h"
#include "glyphedit/glyph_edit_form.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/settings.h"

#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr double kZoom = 4000; // 400 %: four pixels a font unit
constexpr size_t kMinMergedGlyphs = 10;
constexpr size_t kMinPoints = 2000;

// The font with the merged glyph, and its number; nullptr when the font is missing.
struct TDenseGlyph {
    std::unique_ptr<qlr::TFTfont> font;
    int glyph = 0;
    size_t merged = 0, points = 0, contours = 0;
};

const TDenseGlyph& DenseGlyph() {
    static TDenseGlyph dense = [] {
        TDenseGlyph d;
        const std::string path = FindFont("DroidSansFallbackFull.ttf");
        auto font = std::make_unique<qlr::TFTfont>();
        if (path.empty() || !font->LoadFromFile(path) || !font->Glyf)
            return d;
        std::vector<std::pair<size_t, int>> sizes; // points, glyph
        const int count = int(font->Glyf->GetGlyphCount());
        for (int g = 1; g <= count; ++g) {
            qlr::TGlyphOutline o;
            if (font->Glyf->GetGlyphType(g) == qlr::kGlyphSimple &&
                font->Glyf->GetGlyphOutline(g, o))
                sizes.emplace_back(o.Points.size(), g);
        }
        std::sort(sizes.begin(), sizes.end(), std::greater<>());
        qlr::TGlyphOutline merged;
        for (size_t k = 0;
             k < sizes.size() && (k < kMinMergedGlyphs || merged.Points.size() < kMinPoints); ++k) {
            qlr::TGlyphOutline o;
            font->Glyf->GetGlyphOutline(sizes[k].second, o);
            const size_t base = merged.Points.size();
            merged.Points.insert(merged.Points.end(), o.Points.begin(), o.Points.end());
            for (const uint16_t e : o.EndPoints)
                merged.EndPoints.push_back(uint16_t(base + e));
            ++d.merged;
        }
        d.glyph = sizes.empty() ? 0 : sizes.front().second;
        d.points = merged.Points.size();
        d.contours = merged.EndPoints.size();
        font->Glyf->SetGlyphOutline(d.glyph, std::move(merged));
        d.font = std::move(font);
        return d;
    }();
    return dense;
}

// An editor window on the dense glyph with a drawing area of 1280 x 800 at 400 %.
std::unique_ptr<TGlyphEditForm> OpenEditor(benchmark::State& state) {
    EnsureApplication();
    const TDenseGlyph& dense = DenseGlyph();
    if (!dense.font) {
        state.SkipWithError("DroidSansFallbackFull.ttf is not installed");
        return nullptr;
    }
    qlr::CurrentSettings().UndoOptionSimpleEditMaxCount = 0;
    qlr::CurrentSettings().UndoOptionSimpleEditMaxSize = 0;
    auto form = std::make_unique<TGlyphEditForm>(*dense.font, dense.glyph);
    const int bar = form->VerticalScrollBar()->sizeHint().width();
    const int strip = form->HorizontalScrollBar()->sizeHint().height();
    form->resize(kWidth + TEditorRuler::kThickness + bar,
                 kHeight + TEditorRuler::kThickness + strip);
    form->show();
    QCoreApplication::processEvents();
    const QSize area = form->Canvas()->size();
    form->resize(form->size() + QSize(kWidth, kHeight) - area);
    QCoreApplication::processEvents();
    if (form->Canvas()->size() != QSize(kWidth, kHeight)) {
        state.SkipWithError("the drawing area did not take its size");
        return nullptr;
    }
    form->Model().ZoomToFit();
    form->SetZoom(kZoom);
    state.counters["glyphs"] = double(dense.merged);
    state.counters["points"] = double(dense.points);
    state.counters["contours"] = double(dense.contours);
    return form;
}

void SelectAllContours(TGlyphEditForm& form) {
    std::vector<uint16_t> all(size_t(form.Model().ContourCount()));
    std::iota(all.begin(), all.end(), uint16_t(1));
    form.Model().SetContourSelection(all);
}

void BM_EditorFullRepaint(benchmark::State& state, bool pointMode) {
    const std::unique_ptr<TGlyphEditForm> form = OpenEditor(state);
    if (!form)
        return;
    if (pointMode) {
        form->SetEditMode(false);
        std::vector<uint16_t> half;
        for (int n = 1; n <= form->Model().PointCount(); n += 2)
            half.push_back(uint16_t(n));
        form->Model().SetPointSelection(half);
    } else {
        SelectAllContours(*form);
    }
    for (auto _ : state) {
        form->RedrawGlyph();
        const QImage& picture = form->Canvas()->RenderFrame();
        benchmark::DoNotOptimize(form->HorizontalRuler()->Scale().constBits());
        benchmark::DoNotOptimize(form->VerticalRuler()->Scale().constBits());
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["polygonPoints"] = double(form->Model().Polygons().Points.size());
}

// The parts of a full repaint in point mode, to see where its time goes:
// 0 the model's redraw, 1 the glyph layer, 2 the overlays.
void BM_EditorRepaintPart(benchmark::State& state) {
    const std::unique_ptr<TGlyphEditForm> form = OpenEditor(state);
    if (!form)
        return;
    form->SetEditMode(false);
    std::vector<uint16_t> half;
    for (int n = 1; n <= form->Model().PointCount(); n += 2)
        half.push_back(uint16_t(n));
    form->Model().SetPointSelection(half);
    form->Model().Hooks = {};
    QImage layer, frame;
    PaintGlyphLayer(layer, form->Model(), -50, 1);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            form->Model().RedrawGlyph();
            break;
        case 1:
            PaintGlyphLayer(layer, form->Model(), -50, 1);
            break;
        default: {
            frame = layer.copy();
            PaintOverlays(frame, form->Model(), form->Interaction(), {});
            break;
        }
        }
    }
}

void BM_EditorLiveDragStep(benchmark::State& state) {
    const std::unique_ptr<TGlyphEditForm> form = OpenEditor(state);
    if (!form)
        return;
    qlr::CurrentSettings().RedrawWhileMoving = true;
    qlr::CurrentSettings().SnapToGridlines = false;
    SelectAllContours(*form);
    form->RedrawGlyph();
    // A press on one of the contours starts the move.
    QPoint press(-1, -1);
    for (int y = 0; y < kHeight && press.x() < 0; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            if (form->Model().ContourAt(x, y) != 0) {
                press = QPoint(x, y);
                break;
            }
    if (press.x() < 0) {
        state.SkipWithError("no contour under the drawing area");
        return;
    }
    form->DrawingAreaPress(press, Qt::LeftButton, {});
    form->DrawingAreaMove(press + QPoint(20, 10), Qt::LeftButton);
    if (form->Model().ToolState() != qlr::tool_state::kMovingContours) {
        state.SkipWithError("the drag did not start");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        form->DrawingAreaMove(press + QPoint(20 + step % 40, 10 + step % 17), Qt::LeftButton);
        benchmark::DoNotOptimize(form->Canvas()->RenderFrame().constBits());
    }
    form->DrawingAreaRelease(press + QPoint(20, 10), Qt::LeftButton);
}

} // namespace

BENCHMARK_CAPTURE(BM_EditorFullRepaint, ContourMode, false)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorFullRepaint, PointMode, true)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorRepaintPart)
    ->DenseRange(0, 2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLiveDragStep)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
