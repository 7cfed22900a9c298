// Loading and saving whole fonts through the model, beside FreeType decoding
// every glyph outline of the same files. bench/compare-fontio puts the
// figures next to fontTools.
#include "bench_fonts.h"
#include "font/font.h"
#include "platform/file_io.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string>
#include <vector>

namespace {


const char* const kFonts[] = {"DroidSansFallbackFull.ttf", "DejaVuSans.ttf"};

// Reads the file and takes every table apart (every glyph decoded).
void FontIO_Load(benchmark::State& state, const std::string& fileName) {
    // The font is searched for once per benchmark, outside the timed loop; a missing file reports
    // the error and returns before any iteration runs.
    const std::string path = FindFont(fileName);
    if (path.empty()) {
        state.SkipWithError("font not installed");
        return;
    }
    for (auto _ : state) {
        // A new font object each iteration makes every load start from an empty model, and its
        // destruction at the end of the loop body falls inside the timing too.
        qlr::TFTfont font;
        benchmark::DoNotOptimize(font.LoadFromFile(path));
    }
}

// Recomputes the derived values and builds the file image in memory.
void FontIO_Save(benchmark::State& state, const std::string& fileName) {
    const std::string path = FindFont(fileName);
    qlr::TFTfont font;
    // A file that is found but cannot be loaded is reported with the same message as a missing
    // one.
    if (path.empty() || !font.LoadFromFile(path)) {
        state.SkipWithError("font not installed");
        return;
    }
    for (auto _ : state) {
        // The one loaded font is saved again and again, with the recomputation of derived values
        // timed together with the building of the image.
        font.UpdateBeforeSave();
        std::vector<uint8_t> image = font.BuildFontImage();
        benchmark::DoNotOptimize(image.data());
    }
}

void FontIO_LoadAndSave(benchmark::State& state, const std::string& fileName) {
    const std::string path = FindFont(fileName);
    if (path.empty()) {
        state.SkipWithError("font not installed");
        return;
    }
    for (auto _ : state) {
        qlr::TFTfont font;
        // Load, recompute and build run on a fresh object in one iteration, so this figure is the
        // whole round trip.
        font.LoadFromFile(path);
        font.UpdateBeforeSave();
        std::vector<uint8_t> image = font.BuildFontImage();
        benchmark::DoNotOptimize(image.data());
    }
}

// FreeType: open the face and decode every glyph outline unscaled, unhinted.
void FontIO_FreeTypeDecodeAll(benchmark::State& state, const std::string& fileName) {
    const std::string path = FindFont(fileName);
    FT_Library library = nullptr;
    // The FreeType library is set up once for the run and freed after the loop; each iteration
    // opens and closes the face, so opening the file and parsing the face are timed along with the
    // glyph decoding.
    if (path.empty() || FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("font not installed");
        return;
    }
    for (auto _ : state) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            state.SkipWithError("FreeType cannot open the font");
            // The break leaves the loop, but the library is still released by the call after the
            // loop.
            break;
        }
        // Only glyphs that load without error add their points; the sum is kept alive so the loads
        // cannot be dropped as unused.
        long points = 0;
        for (FT_Long g = 0; g < face->num_glyphs; ++g)
            if (FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
                points += face->glyph->outline.n_points;
        benchmark::DoNotOptimize(points);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

// Registration happens at run time because each benchmark's name is built from the font's file
// name, giving four rows per entry of kFonts.
int Register() {
    for (const char* font : kFonts) {
        const std::string name(font);
        benchmark::RegisterBenchmark(("FontIO_Load/" + name).c_str(), FontIO_Load, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FontIO_Save/" + name).c_str(), FontIO_Save, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FontIO_LoadAndSave/" + name).c_str(), FontIO_LoadAndSave,
                                     name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FontIO_FreeTypeDecodeAll/" + name).c_str(),
                                     FontIO_FreeTypeDecodeAll, name)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}

// Initialising this namespace-scope constant calls Register during static initialisation, before
// the benchmark main reads its list; the stored value is otherwise unused.
const int registered = Register();

} // namespace
