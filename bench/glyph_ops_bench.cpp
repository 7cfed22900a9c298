// Font-wide glyph operations on a large font: 5,000 glyphs spread over
// DroidSansFallbackFull (49,382 glyphs) deleted, the deletion undone and
// redone. Each step is timed on its own; the font is prepared outside the
// timing.
#include "bench_fonts.h"
#include "font/font.h"
#include "platform/file_io.h"
#include "platform/user_messages.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {


constexpr const char* kFont = "DroidSansFallbackFull.ttf";
constexpr int kSelected = 5000;

const std::vector<uint8_t>& FontImage() {
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> bytes;
        int error = 0;
        const std::string path = FindFont(kFont);
        if (!path.empty())
            qlr::ReadWholeFile(path, bytes, error);
        return bytes;
    }();
    return image;
}

// Every question answered with OK: the layout tables go, as a user agreeing would have them.
qlr::RecordingMessages& Agreeing() {
    static qlr::RecordingMessages messages = [] {
        qlr::RecordingMessages m;
        m.AnswerAlways(qlr::MessageAnswer::Ok);
        return m;
    }();
    return messages;
}

// The font with 5,000 glyphs selected, evenly spread; after `steps` of
// delete (1), undo (2).
std::unique_ptr<qlr::TFTfont> Prepared(int steps) {
    auto font = std::make_unique<qlr::TFTfont>();
    if (!font->LoadFromMemory(FontImage()) || !font->HasGlyf)
        return nullptr;
    const int count = font->Glyf->GetGlyphCount();
    std::vector<int> selection;
    for (int k = 0; k < kSelected; ++k)
        selection.push_back(1 + int(int64_t(k) * (count - 1) / kSelected) + 1);
    font->Glyf->SetSelection(selection);
    if (steps >= 1)
        font->DeleteGlyphs();
    if (steps >= 2)
        font->UndoStore.Undo();
    return font;
}

void Run(benchmark::State& state, int before, const auto& step) {
    qlr::ScopedMessages scope(Agreeing());
    if (FontImage().empty()) {
        state.SkipWithError("DroidSansFallbackFull.ttf is not installed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto font = Prepared(before);
        state.ResumeTiming();
        step(*font);
        state.PauseTiming();
        font.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}

void BM_GlyphOpsDelete5000(benchmark::State& state) {
    int deleted = 0;
    Run(state, 0, [&deleted](qlr::TFTfont& font) {
        const int before = font.Glyf->GetGlyphCount();
        benchmark::DoNotOptimize(font.DeleteGlyphs());
        deleted = before - font.Glyf->GetGlyphCount();
    });
    state.counters["deleted"] = deleted;
}

void BM_GlyphOpsUndoDelete5000(benchmark::State& state) {
    Run(state, 1, [](qlr::TFTfont& font) { benchmark::DoNotOptimize(font.UndoStore.Undo()); });
}

void BM_GlyphOpsRedoDelete5000(benchmark::State& state) {
    Run(state, 2, [](qlr::TFTfont& font) { benchmark::DoNotOptimize(font.UndoStore.Redo()); });
}

BENCHMARK(BM_GlyphOpsDelete5000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GlyphOpsUndoDelete5000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GlyphOpsRedoDelete5000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
