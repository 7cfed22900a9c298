// The bitmap tracer beside the potrace library on the same bitmaps: glyph
// strings rendered at 1000 px per em, traced with qlr trace's default settings.
#include "bench_fonts.h"
#include "tracing/bitmap_to_contours.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include <potracelib.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// An 8-bit grey image, white paper and black ink, as a scanner would give.
struct TGreyBitmap {
    // Pixels is row-major, Width * Height bytes, 255 for paper and 0 for full ink; it stays empty
    // when the font could not be rendered, which the benchmarks check before tracing.
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;
};

// Hands a grey bitmap to the tracer by reference, so the bitmap must outlive the source. The
// bitmaps come from the static cache in Image, which keeps them alive.
class TGreySource final : public qlr::TTraceImage {
public:
    explicit TGreySource(const TGreyBitmap& b) : b_(b) {}
    int Width() const override { return b_.Width; }
    int Height() const override { return b_.Height; }
    void ReadRow(int y, qlr::TRgb* out) const override {
        // The offset is computed in size_t so that y * Width cannot overflow int on large renders.
        const uint8_t* row = b_.Pixels.data() + size_t(y) * size_t(b_.Width);
        for (int x = 0; x < b_.Width; ++x)
            out[x] = {row[x], row[x], row[x]};
    }
    // Points straight into the bitmap's storage, so the tracer reads grey rows without a copy.
    const uint8_t* GreyRow(int y) const override {
        return b_.Pixels.data() + size_t(y) * size_t(b_.Width);
    }

private:
    const TGreyBitmap& b_;
};

// Renders text (antialiased) at the given size with a margin of a tenth of an em.
TGreyBitmap RenderString(const std::string& font, const std::string& text, int pixelsPerEm) {
    TGreyBitmap out;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // A missing font or a FreeType start-up failure returns the empty bitmap.
    const std::string path = FindFont(font);
    if (path.empty() || FT_Init_FreeType(&library) != 0)
        return out;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelsPerEm)) != 0) {
        FT_Done_FreeType(library);
        return out;
    }
    const int margin = pixelsPerEm / 10;
    // FreeType metrics are 26.6 fixed point, so >> 6 gives whole pixels. The descender is negative
    // and is negated here, so descent is a positive depth below the baseline.
    const int ascent = int(face->size->metrics.ascender >> 6);
    const int descent = int(-face->size->metrics.descender >> 6);
    // The first pass only adds up the advances to size the canvas. The second pass renders into
    // that canvas.
    int advance = 0;
    for (char c : text)
        if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_DEFAULT) == 0)
            advance += int(face->glyph->advance.x >> 6);
    out.Width = advance + 2 * margin;
    out.Height = ascent + descent + 2 * margin;
    out.Pixels.assign(size_t(out.Width) * size_t(out.Height), 255);
    int penX = margin;
    const int baseline = margin + ascent;
    for (char c : text) {
        if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot g = face->glyph;
        for (int y = 0; y < int(g->bitmap.rows); ++y) {
            // bitmap_top is the glyph's top row measured upward from the baseline, so rows count
            // down from baseline - bitmap_top.
            const int py = baseline - g->bitmap_top + y;
            for (int x = 0; x < int(g->bitmap.width); ++x) {
                const int px = penX + g->bitmap_left + x;
                // Glyph pixels that overhang the canvas, for example past a narrow margin, are
                // dropped.
                if (px < 0 || py < 0 || px >= out.Width || py >= out.Height)
                    continue;
                uint8_t& p = out.Pixels[size_t(py) * size_t(out.Width) + size_t(px)];
                // FreeType gives coverage, where 255 is full ink. 255 - coverage turns it into
                // brightness, and min keeps the darker value where glyphs overlap. For example,
                // coverage 200 gives 55, which replaces an existing 120.
                p = uint8_t(std::min<int>(p, 255 - g->bitmap.buffer[y * g->bitmap.pitch + x]));
            }
        }
        penX += int(g->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out;
}

struct TBenchImage {
    const char* Name;
    const char* Font;
    const char* Text;
};

const TBenchImage kImages[] = {
    {"sans", "DejaVuSans.ttf", "Glyph"},
    {"serif", "DejaVuSerif.ttf", "Quote"},
    {"bold", "DejaVuSans-Bold.ttf", "R&8s"},
};

// Each name is rendered once and reused by every benchmark run. References stay valid because
// std::map never moves its nodes. A failed, empty render is cached too.
const TGreyBitmap& Image(const TBenchImage& entry) {
    static std::map<std::string, TGreyBitmap> cache;
    auto it = cache.find(entry.Name);
    if (it == cache.end())
        it = cache.emplace(entry.Name, RenderString(entry.Font, entry.Text, 1000)).first;
    return it->second;
}

void SetImageCounters(benchmark::State& state, const TGreyBitmap& b) {
    state.counters["width"] = b.Width;
    state.counters["height"] = b.Height;
}

void BM_TraceQuillara(benchmark::State& state, const TBenchImage* entry) {
    const TGreyBitmap& bitmap = Image(*entry);
    if (bitmap.Pixels.empty()) {
        state.SkipWithError("font not installed");
        return;
    }
    // The bitmap is rendered and wrapped outside the timed loop. Only the trace itself is
    // measured, and a fresh tracer each iteration starts from scratch.
    const TGreySource source(bitmap);
    size_t points = 0, contours = 0;
    for (auto _ : state) {
        qlr::TBitmapToContours tracer;
        tracer.Bitmap = &source;
        tracer.Settings = qlr::PastedBitmapTraceSettings();
        tracer.Execute();
        // Only the last iteration's counts survive to be reported as counters.
        contours = tracer.Contours().size();
        points = 0;
        for (const qlr::TTracedContour& c : tracer.Contours())
            points += c.Points.size();
        benchmark::DoNotOptimize(points);
    }
    SetImageCounters(state, bitmap);
    state.counters["contours"] = double(contours);
    state.counters["points"] = double(points);
}

// The same threshold as ours (brightness <= 63 is ink), packed into potrace's
// bitmap inside the timed loop: both tracers start from the grey image.
void BM_TracePotrace(benchmark::State& state, const TBenchImage* entry) {
    const TGreyBitmap& bitmap = Image(*entry);
    if (bitmap.Pixels.empty()) {
        state.SkipWithError("font not installed");
        return;
    }
    constexpr int kBits = int(sizeof(potrace_word) * 8);
    potrace_param_t* param = potrace_param_default();
    size_t points = 0, contours = 0;
    std::vector<potrace_word> words;
    for (auto _ : state) {
        potrace_bitmap_t bm;
        bm.w = bitmap.Width;
        bm.h = bitmap.Height;
        // dy is the number of words per scanline, rounded up. For example, width 3000 with 64-bit
        // words gives (3000 + 63) / 64 = 47.
        bm.dy = (bitmap.Width + kBits - 1) / kBits;
        words.assign(size_t(bm.dy) * size_t(bm.h), 0);
        // potrace's first scanline is the bottom one.
        for (int y = 0; y < bm.h; ++y) {
            const uint8_t* row = bitmap.Pixels.data() + size_t(y) * size_t(bitmap.Width);
            potrace_word* line = words.data() + size_t(bm.h - 1 - y) * size_t(bm.dy);
            for (int x = 0; x < bm.w; ++x)
                if (row[x] <= 63)
                    line[x / kBits] |= potrace_word(1) << (kBits - 1 - x % kBits);
        }
        bm.map = words.data();
        potrace_state_t* st = potrace_trace(param, &bm);
        points = contours = 0;
        // A null state from potrace_trace yields zero contours instead of a crash.
        for (potrace_path_t* p = st ? st->plist : nullptr; p; p = p->next) {
            ++contours;
            for (int i = 0; i < p->curve.n; ++i)
                points += p->curve.tag[i] == POTRACE_CURVETO ? 3 : 2;
        }
        potrace_state_free(st);
        benchmark::DoNotOptimize(points);
    }
    potrace_param_free(param);
    SetImageCounters(state, bitmap);
    state.counters["contours"] = double(contours);
    state.counters["points"] = double(points);
}

// Registers two benchmarks per image, suffixed with its name. The entry pointers point into the
// static kImages array, so they stay valid for the whole run.
int RegisterAll() {
    for (const TBenchImage& entry : kImages) {
        benchmark::RegisterBenchmark((std::string("BM_TraceQuillara/") + entry.Name).c_str(),
                                     BM_TraceQuillara, &entry)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_TracePotrace/") + entry.Name).c_str(),
                                     BM_TracePotrace, &entry)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}

// Initialising this namespace-scope constant runs RegisterAll during static initialisation, so the
// benchmarks exist before the benchmark main parses its arguments.
const int registered = RegisterAll();

} // namespace
