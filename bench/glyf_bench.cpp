// Decoding and encoding every glyph of a font's glyf and loca, beside
// FreeType loading every glyph outline unscaled from the same font.
#include "font/byte_order.h"
#include "font/glyf.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The whole font file plus views into it: glyf and loca are spans into file, so file must not be
// resized or reassigned after they are set.
struct FontGlyf {
    std::vector<uint8_t> file;
    std::span<const uint8_t> glyf, loca;
    int16_t indexToLocFormat = 0;
    uint16_t numGlyphs = 0;
    bool ok = false;
};

// Walks the sfnt table directory: the 4-byte version, the 16-bit table count, 6 more header bytes
// skipped, then 16-byte records of tag, checksum, offset and length. It returns the first record
// with the wanted tag whose range lies inside the font, else an empty span, also when the reader
// runs short. The length test is written as a subtraction so offset plus length cannot wrap;
// offset 100, length 50 in a 120-byte file fails because 50 > 20.
std::span<const uint8_t> Table(std::span<const uint8_t> font, const char* tag) {
    qlr::BinaryReader r(font);
    r.Skip(4);
    const uint16_t count = r.U16();
    r.Skip(6);
    // The tag must have at least four characters.
    const uint32_t want = qlr::MakeTag(tag[0], tag[1], tag[2], tag[3]);
    for (uint16_t i = 0; i < count && r.ok(); ++i) {
        const uint32_t t = r.U32();
        r.U32();
        const uint32_t offset = r.U32(), length = r.U32();
        if (r.ok() && t == want && offset <= font.size() && length <= font.size() - offset)
            return font.subspan(offset, length);
    }
    return {};
}

// Each path is read and parsed once per process and shared by every benchmark on that path;
// std::map keeps element addresses fixed, so the returned reference stays valid as other paths are
// added.
const FontGlyf& Font(const std::string& path) {
    static std::map<std::string, FontGlyf> cache;
    FontGlyf& f = cache[path];
    // A file that was read but lacks a needed table is not parsed again; an unreadable file leaves
    // file empty and is tried again on the next call.
    if (f.ok || !f.file.empty())
        return f;
    std::ifstream in(path, std::ios::binary);
    f.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f.glyf = Table(f.file, "glyf");
    f.loca = Table(f.file, "loca");
    const auto head = Table(f.file, "head");
    const auto maxp = Table(f.file, "maxp");
    // head must hold 54 bytes to reach indexToLocFormat at offset 50, and maxp needs 6 bytes to
    // reach numGlyphs at offset 4.
    if (f.glyf.empty() || f.loca.empty() || head.size() < 54 || maxp.size() < 6)
        return f;
    f.indexToLocFormat = qlr::ReadS16(&head[50]);
    f.numGlyphs = qlr::ReadU16(&maxp[4]);
    f.ok = true;
    return f;
}

void BM_GlyfDecodeAll(benchmark::State& state, const char* path) {
    const FontGlyf& f = Font(path);
    if (!f.ok) {
        state.SkipWithError("font not installed");
        return;
    }
    for (auto _ : state) {
        // A new table each iteration, so every decode starts empty.
        qlr::TFTglyf table;
        const bool ok = table.LoadFromBuffer(f.glyf, f.loca, f.indexToLocFormat, f.numGlyphs);
        benchmark::DoNotOptimize(ok);
    }
    // Items are glyphs, so the reported rate is glyphs per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * f.numGlyphs);
}

void BM_GlyfEncodeAll(benchmark::State& state, const char* path) {
    const FontGlyf& f = Font(path);
    qlr::TFTglyf table;
    if (!f.ok || !table.LoadFromBuffer(f.glyf, f.loca, f.indexToLocFormat, f.numGlyphs)) {
        state.SkipWithError("font not installed");
        return;
    }
    // The output buffers are declared once outside the loop and handed to every save.
    std::vector<uint8_t> glyf, loca;
    int16_t format = 0;
    for (auto _ : state) {
        const bool ok = table.SaveToBuffer(glyf, loca, format);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(glyf.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * f.numGlyphs);
}

void BM_GlyfRecomputeAllBounds(benchmark::State& state, const char* path) {
    const FontGlyf& f = Font(path);
    qlr::TFTglyf table;
    if (!f.ok || !table.LoadFromBuffer(f.glyf, f.loca, f.indexToLocFormat, f.numGlyphs)) {
        state.SkipWithError("font not installed");
        return;
    }
    // Bounds are recomputed on the same decoded table each time.
    for (auto _ : state)
        table.RecomputeAllBounds();
    state.SetItemsProcessed(int64_t(state.iterations()) * f.numGlyphs);
}

// FreeType's decode of every glyph: unscaled, unhinted outlines.
void BM_FreeTypeDecodeAll(benchmark::State& state, const char* path) {
    const FontGlyf& f = Font(path);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face reads from the cached bytes in memory, so unlike a file-based open no file reading
    // is timed; the cache keeps those bytes alive while the face exists.
    if (!f.ok || FT_Init_FreeType(&library) != 0 ||
        FT_New_Memory_Face(library, f.file.data(), FT_Long(f.file.size()), 0, &face) != 0) {
        if (library)
            FT_Done_FreeType(library);
        state.SkipWithError("font not installed");
        return;
    }
    for (auto _ : state) {
        for (FT_Long g = 0; g < face->num_glyphs; ++g) {
            const FT_Error error =
                FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
            // Load errors are only kept from being optimised away; every glyph index counts in the
            // items processed.
            benchmark::DoNotOptimize(error);
        }
    }
    // The glyph count is read from the face before the face is freed.
    state.SetItemsProcessed(int64_t(state.iterations()) * face->num_glyphs);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Fixed absolute paths: a font installed elsewhere leaves ok false, and the benchmarks on it skip.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDroid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

} // namespace

BENCHMARK_CAPTURE(BM_GlyfDecodeAll, DejaVuSans, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GlyfDecodeAll, DroidSansFallbackFull, kDroid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreeTypeDecodeAll, DejaVuSans, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreeTypeDecodeAll, DroidSansFallbackFull, kDroid)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GlyfEncodeAll, DejaVuSans, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GlyfEncodeAll, DroidSansFallbackFull, kDroid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GlyfRecomputeAllBounds, DejaVuSans, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GlyfRecomputeAllBounds, DroidSansFallbackFull, kDroid)
    ->Unit(benchmark::kMillisecond);
