// Inserting one glyph in the middle of a font with layout tables: the whole
// Glyph > Insert (glyph tables, metrics, names, mappings and the GSUB, GPOS
// and GDEF renumbering), and the renumbering of the three tables alone.
// NotoSansDevanagari (954 glyphs, 45 KB of layout tables) and
// DroidSansFallbackFull (49,382 glyphs, small layout tables), and for scale
// the largest layout tables installed (NotoSansSignWriting, 365 KB). The font
// is loaded outside the timing.
#include "bench_fonts.h"
#include "font/font.h"
#include "layout/layout_renumber.h"
#include "platform/file_io.h"
#include "platform/user_messages.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kFonts[] = {"NotoSansDevanagari-Regular.ttf", "DroidSansFallbackFull.ttf",
                              "NotoSansSignWriting-Regular.ttf"};

const std::vector<uint8_t>& Image(const std::string& name) {
    static std::map<std::string, std::vector<uint8_t>> images;
    auto [it, fresh] = images.try_emplace(name);
    if (fresh) {
        int error = 0;
        const std::string path = FindFont(name);
        if (!path.empty())
            qlr::ReadWholeFile(path, it->second, error);
    }
    return it->second;
}

// Questions (there should be none) are answered with OK.
qlr::RecordingMessages& Agreeing() {
    static qlr::RecordingMessages messages = [] {
        qlr::RecordingMessages m;
        m.AnswerAlways(qlr::MessageAnswer::Ok);
        return m;
    }();
    return messages;
}

void BM_InsertGlyphInTheMiddle(benchmark::State& state) {
    const std::string name = kFonts[state.range(0)];
    state.SetLabel(name);
    qlr::ScopedMessages scope(Agreeing());
    if (Image(name).empty()) {
        state.SkipWithError((name + " is not installed").c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto font = std::make_unique<qlr::TFTfont>();
        font->LoadFromMemory(Image(name));
        font->Glyf->SetSelection(std::vector<int>{font->Glyf->GetGlyphCount() / 2 + 1});
        Agreeing().entries.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(font->InsertGlyphs(3, 1));
        state.PauseTiming();
        state.counters["questions"] = double(Agreeing().entries.size());
        font.reset();
        state.ResumeTiming();
    }
}

void BM_RenumberLayoutTables(benchmark::State& state) {
    const std::string name = kFonts[state.range(0)];
    state.SetLabel(name);
    if (Image(name).empty()) {
        state.SkipWithError((name + " is not installed").c_str());
        return;
    }
    qlr::TFTfont font;
    font.LoadFromMemory(Image(name));
    const std::vector<uint16_t> middle = {uint16_t(font.Glyf->GetGlyphCount() / 2)};
    const qlr::TGlyphRenumbering map = qlr::TGlyphRenumbering::ForInsertion(middle);
    size_t bytes = 0;
    for (const qlr::TFTunknown& t : font.UnknownTables)
        if (qlr::IsRenumberableTable(t.Tag))
            bytes += t.Data.size();
    for (auto _ : state)
        for (const qlr::TFTunknown& t : font.UnknownTables)
            if (qlr::IsRenumberableTable(t.Tag))
                benchmark::DoNotOptimize(qlr::RenumberGlyphTable(t.Tag, t.Data, map));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

BENCHMARK(BM_InsertGlyphInTheMiddle)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenumberLayoutTables)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
