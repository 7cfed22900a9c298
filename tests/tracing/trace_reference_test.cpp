// The tracer's output, point for point, against reference output recorded
// from an earlier build of the tracer: speed work on the pipeline must not
// change a single contour, point or progress report.
//
// Each case is an input bitmap (glyphs rendered from installed fonts at large
// sizes, the benchmark's glyph strings, and drawn odd cases) traced with one
// set of settings. The reference file holds a hash of the input, of the
// contours and of the progress reports per case; a few small cases are also
// kept as full dumps, so that a difference can be read. A case whose input
// hash differs (another FreeType renders the glyph differently) cannot be
// compared and is listed as skipped.
//
// QLR_WRITE_TRACE_REFERENCE=1 writes the reference files into the source tree
// instead of comparing.
#include "support/test_paths.h"
#include "trace_fixtures.h"
#include "tracing/bitmap_to_contours.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace qlr {
namespace {

// ---------------------------------------------------------------------------
// Hashing

class TFnv {
public:
    // Mixes each byte in by xor, then multiplies by the 64-bit prime, the FNV-1a order; the
    // product wraps modulo 2^64, so any byte changed anywhere changes the hash with near
    // certainty.
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ULL;
        }
    }
    // Hashes the object's raw bytes, so the result depends on the type's width and byte order;
    // callers cast counts and sizes to fixed-width types so the hash does not vary with the width
    // of int or size_t.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    // Always 16 lower-case hex digits, zero-padded; the 17th char of the buffer holds the
    // terminating null.
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016" PRIx64, h_);
        return text;
    }

private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Width and height go in first, so two images whose pixels run the same but whose shapes differ,
// say 2x8 and 4x4, hash differently. Pixels are read through ReadRow, so a grey image hashes the
// same as a colour image with equal channels.
std::string InputHash(const TTraceImage& image) {
    TFnv h;
    h.Value(int32_t(image.Width()));
    h.Value(int32_t(image.Height()));
    // One row buffer, reused for every row; std::max keeps a negative width from becoming a huge
    // size_t.
    std::vector<TRgb> row(size_t(std::max(image.Width(), 0)));
    for (int y = 0; y < image.Height(); ++y) {
        image.ReadRow(y, row.data());
        for (const TRgb& c : row) {
            // Channels are hashed one by one rather than as a whole TRgb, so any padding bytes in
            // the struct never reach the hash.
            h.Value(c.R);
            h.Value(c.G);
            h.Value(c.B);
        }
    }
    return h.Hex();
}

// Each contour's point count is hashed before its points, so where contours split matters: one
// contour of six points and two of three with the same points hash differently.
std::string ContoursHash(const TTracedContours& contours) {
    TFnv h;
    h.Value(uint64_t(contours.size()));
    for (const TTracedContour& c : contours) {
        h.Value(uint64_t(c.Points.size()));
        for (const TGlyphPoint& p : c.Points) {
            h.Value(p.OnCurve);
            // Raw bits, not rounded values: a change in the last bit of one coordinate, or 0.0
            // turning into -0.0, changes the hash.
            h.Value(p.X); // the doubles' bits
            h.Value(p.Y);
        }
    }
    return h.Hex();
}

std::string Dump(const TTracedContours& contours) {
    std::ostringstream out;
    out << contours.size() << " contours\n";
    for (const TTracedContour& c : contours) {
        out << "contour " << c.Points.size() << "\n";
        for (const TGlyphPoint& p : c.Points) {
            char line[96];
            // %.17g gives enough digits to read each double back exactly, so the text dumps differ
            // whenever the bits differ.
            std::snprintf(line, sizeof line, "%.17g %.17g %d\n", p.X, p.Y, int(p.OnCurve));
            out << line;
        }
    }
    return out.str();
}

// ---------------------------------------------------------------------------
// Inputs

// 8-bit grey rows, as a scanned page: the tracer's grey path.
class TGreyImage final : public TTraceImage {
public:
    // Every pixel starts at 255, white, so only what is drawn into it is ink.
    TGreyImage(int w, int h) : w_(w), h_(h), pixels_(size_t(w) * size_t(h), 255) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void ReadRow(int y, TRgb* out) const override {
        const uint8_t* row = GreyRow(y);
        for (int x = 0; x < w_; ++x)
            out[x] = {row[x], row[x], row[x]};
    }
    // Points straight into the storage with no check on y; the pointer stays valid as long as the
    // image does.
    const uint8_t* GreyRow(int y) const override { return pixels_.data() + size_t(y) * size_t(w_); }
    uint8_t& At(int x, int y) { return pixels_[size_t(y) * size_t(w_) + size_t(x)]; }

private:
    int w_, h_;
    std::vector<uint8_t> pixels_;
};

// A text rendered antialiased, ink dark on white, with a margin of a tenth of
// an em: the benchmark's glyph strings.
std::unique_ptr<TTraceImage> RenderGreyString(const std::string& fontFile, const std::string& text,
                                              int pixelsPerEm) {
    const std::string path = qlrtest::SystemFont(fontFile);
    if (path.empty())
        return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;
    std::unique_ptr<TGreyImage> out;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelsPerEm)) == 0) {
            // A tenth of an em on every side; at 1000 px per em that is 100 px.
            const int margin = pixelsPerEm / 10;
            // Size metrics are 26.6 fixed point; shifting right by 6 drops the fraction. The
            // descender is negative, so it is negated before the shift to give a positive depth.
            const int ascent = int(face->size->metrics.ascender >> 6);
            const int descent = int(-face->size->metrics.descender >> 6);
            // The first pass only sums advances to size the image; a character that fails to load
            // adds nothing here and is skipped again in the drawing pass, so the two passes agree.
            int advance = 0;
            for (char c : text)
                if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_DEFAULT) == 0)
                    advance += int(face->glyph->advance.x >> 6);
            out = std::make_unique<TGreyImage>(advance + 2 * margin, ascent + descent + 2 * margin);
            int penX = margin;
            const int baseline = margin + ascent;
            for (char c : text) {
                if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER) != 0)
                    continue;
                const FT_GlyphSlot g = face->glyph;
                for (int y = 0; y < int(g->bitmap.rows); ++y) {
                    // bitmap_top is the height of the glyph's top row above the baseline, so row y
                    // of the glyph lands at baseline - bitmap_top + y.
                    const int py = baseline - g->bitmap_top + y;
                    for (int x = 0; x < int(g->bitmap.width); ++x) {
                        const int px = penX + g->bitmap_left + x;
                        // Parts that fall outside the image, such as a negative bitmap_left at the
                        // first pen position, are dropped rather than written.
                        if (px < 0 || py < 0 || px >= out->Width() || py >= out->Height())
                            continue;
                        uint8_t& p = out->At(px, py);
                        // Coverage is inverted to a grey level, so full coverage 255 gives 0,
                        // black; taking the minimum keeps the darker value where two glyphs
                        // overlap.
                        p = uint8_t(
                            std::min<int>(p, 255 - g->bitmap.buffer[y * g->bitmap.pitch + x]));
                    }
                }
                penX += int(g->advance.x >> 6);
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    // Stays null when the face or the pixel size cannot be set, which the test reports as a
    // skipped case.
    return out;
}

std::unique_ptr<TTraceImage> RenderGlyph(const std::string& fontFile, unsigned long character,
                                         int pixelSize) {
    const std::string path = qlrtest::SystemFont(fontFile);
    if (path.empty())
        return nullptr;
    // A 12 px margin; a width of zero means the glyph could not be rendered.
    const qlrtest::TMask mask = qlrtest::RenderCharacter(path, character, pixelSize, 12);
    if (mask.Width == 0)
        return nullptr;
    return std::make_unique<TRgbImage>(qlrtest::MaskImage(mask));
}

// Drawn inputs: a fixed pattern of ink on a white image of the given size.
std::unique_ptr<TTraceImage> Drawn(int w, int h, const std::function<bool(int, int)>& ink) {
    auto image = std::make_unique<TRgbImage>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ink(x, y))
                image->SetPixel(x, y, {0, 0, 0});
    return image;
}

// Reproducible noise: a small linear congruential generator.
struct TLcg {
    uint32_t state;
    uint32_t Next() {
        // Arithmetic wraps modulo 2^32; the low bits of such a generator repeat with short
        // periods, so Next returns only the top 24 bits.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Pixels are drawn in row order from one seed, so the same arguments always give the same image; a
// pixel is ink when the next value modulo 100 is below percentInk, for example below 50 for about
// half the pixels.
std::unique_ptr<TTraceImage> Noise(int size, uint32_t seed, int percentInk) {
    auto image = std::make_unique<TRgbImage>(size, size);
    TLcg lcg{seed};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (int(lcg.Next() % 100) < percentInk)
                image->SetPixel(x, y, {0, 0, 0});
    return image;
}

// Colours spread round the threshold, through the colour path of the binarisation.
std::unique_ptr<TTraceImage> ColourBlobs(int size) {
    auto image = std::make_unique<TRgbImage>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance to the nearer of two centres drives all three channels. At size 300 a
            // pixel 50 px from the nearer centre gets v = 105 and the colour (105, 203, 59): red
            // grows with distance, green falls at half the rate and blue wraps round.
            const double d1 = std::hypot(x - size * 0.35, y - size * 0.4);
            const double d2 = std::hypot(x - size * 0.65, y - size * 0.6);
            const int v = std::clamp(int(std::min(d1, d2) * 2.1), 0, 255);
            image->SetPixel(x, y, {uint8_t(v), uint8_t(255 - v / 2), uint8_t((v * 3) % 256)});
        }
    return image;
}

std::unique_ptr<TTraceImage> Spiral(int size) {
    return Drawn(size, size, [size](int x, int y) {
        const double dx = x - size / 2.0, dy = y - size / 2.0;
        const double r = std::hypot(dx, dy);
        const double a = std::atan2(dy, dx);
        // Fractional part of r/14 minus the angle in turns, so arms are 14 px apart with ink over
        // 45 percent of each; a/2π lies in [-0.5, 0.5], and adding 100 keeps the fmod argument
        // positive.
        const double turn = std::fmod(r / 14.0 - a / (2 * std::numbers::pi) + 100.0, 1.0);
        return r < size * 0.45 && turn < 0.45;
    });
}

// ---------------------------------------------------------------------------
// Settings

TTraceSettings Paste() {
    return PastedBitmapTraceSettings();
}

// The tracer's own defaults, one unit per pixel: no error allowed, so every
// segment splits down to the small ones.
TTraceSettings Exact() {
    // Starts from the default TTraceSettings, not from the pasted-bitmap settings like the other
    // helpers.
    TTraceSettings s;
    s.Multiplier = 1;
    s.Anchor = kAnchorLeftBottom;
    return s;
}

TTraceSettings Tight() {
    TTraceSettings s = Paste();
    s.MaxQuadraticError = 0.25;
    s.MaxErrorDistance = 0.25;
    s.MaxAttempts = 200;
    s.MaxAngleDifference = 1;
    return s;
}

TTraceSettings Loose() {
    TTraceSettings s = Paste();
    s.MaxQuadraticError = 20;
    s.MaxErrorDistance = 20;
    s.MaxAttempts = 10;
    s.MaxAngleDifference = 30;
    s.MinimumPoints = 30;
    return s;
}

// The import dialog's start values with the error limits as typed.
TTraceSettings Dialog() {
    TTraceSettings s = Paste();
    s.Threshold = 192;
    s.MaxQuadraticError = 0.75;
    s.MaxErrorDistance = 2;
    return s;
}

TTraceSettings NoDiagonals() {
    TTraceSettings s = Paste();
    s.IncludeDiagonals = false;
    s.RemoveKnees = false;
    return s;
}

// The sign and count are handed to ErodeDilate unchanged; the cases use both signs.
TTraceSettings Filter(int passes) {
    TTraceSettings s = Paste();
    s.ErodeDilate = passes;
    return s;
}

TTraceSettings Negative() {
    TTraceSettings s = Paste();
    s.Negative = true;
    s.Threshold = 200;
    return s;
}

TTraceSettings Placed() {
    TTraceSettings s = Paste();
    s.UseContourBounds = false;
    s.Anchor = kAnchorCentre;
    s.PositionX = 100;
    s.PositionY = -50;
    s.Multiplier = 3;
    return s;
}

// Huge limits accept control points far off the lattice.
TTraceSettings Wild() {
    TTraceSettings s = Paste();
    s.MaxQuadraticError = 1e6;
    s.MaxErrorDistance = 1e6;
    s.MaxAttempts = 1;
    s.MinimumPoints = 1;
    s.Multiplier = 1;
    return s;
}

// ---------------------------------------------------------------------------
// Cases

struct TCase {
    std::string Name;
    std::function<std::unique_ptr<TTraceImage>()> Input;
    TTraceSettings Settings;
    bool FullDump = false;
};

// Names key the reference file and name the dump files, so each must be unique, contain no
// whitespace (the file is split on it) and stay the same between recording and comparing.
std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    // The input, whatever lambda type it has, is converted to the std::function held in TCase.
    const auto add = [&](std::string name, auto input, TTraceSettings s, bool dump = false) {
        cases.push_back({std::move(name), input, s, dump});
    };
    // The benchmark's three bitmaps at 1000 px per em.
    const auto bench = [](const char* font, const char* text) {
        // Copies the two pointers into the lambda; they point at string literals, which live for
        // the whole run.
        return [=] { return RenderGreyString(font, text, 1000); };
    };
    add("bench-sans", bench("DejaVuSans.ttf", "Glyph"), Paste());
    add("bench-serif", bench("DejaVuSerif.ttf", "Quote"), Paste());
    add("bench-bold", bench("DejaVuSans-Bold.ttf", "R&8s"), Paste());
    add("bench-sans-dialog", bench("DejaVuSans.ttf", "Glyph"), Dialog());

    // Single glyphs of real fonts, large.
    struct TGlyphCase {
        const char* Font;
        unsigned long Character;
        int Size;
    };
    const TGlyphCase glyphs[] = {
        {"DejaVuSans.ttf", 'g', 900},
        {"DejaVuSerif.ttf", '&', 1100},
        {"LiberationSans-Regular.ttf", 'Q', 800},
        {"FreeSerif.ttf", '@', 1000},
        {"LiberationSerif-Italic.ttf", 'f', 1200},
        {"DejaVuSans-Bold.ttf", '8', 700},
        {"NotoSans-Regular.ttf", 'S', 1000},
        {"FreeMono.ttf", 'W', 900},
    };
    // Entry 0 is the paste settings every glyph already gets; the rotation below picks only from
    // entries 1 to 6.
    const std::pair<const char*, TTraceSettings (*)()> variants[] = {
        {"paste", Paste},        {"exact", Exact},       {"tight", Tight},   {"loose", Loose},
        {"nodiag", NoDiagonals}, {"negative", Negative}, {"placed", Placed},
    };
    int n = 0;
    for (const TGlyphCase& g : glyphs) {
        const auto input = [g] { return RenderGlyph(g.Font, g.Character, g.Size); };
        // Drops the four characters of the file extension and writes the character as a decimal
        // code: 'g' at 900 px in DejaVuSans.ttf gives DejaVuSans-103-900.
        const std::string base = std::string(g.Font).substr(0, std::strlen(g.Font) - 4) + "-" +
                                 std::to_string(g.Character) + "-" + std::to_string(g.Size);
        add(base + "-paste", input, Paste());
        // Two more settings per glyph, turn by turn.
        for (int k = 1; k <= 2; ++k) {
            // Two neighbouring variants, shifted one place per glyph: n = 0 gives entries 2 and 3,
            // tight and loose; n = 1 gives loose and nodiag; n = 5 wraps round to exact and tight.
            const auto& v = variants[size_t(1 + (n + k) % 6)];
            add(base + "-" + v.first, input, v.second());
        }
        ++n;
    }
    add(
        "DejaVuSans-g-900-dilate2", [] { return RenderGlyph("DejaVuSans.ttf", 'g', 900); },
        Filter(-2));
    add(
        "DejaVuSerif-a-800-erode3", [] { return RenderGlyph("DejaVuSerif.ttf", 'a', 800); },
        Filter(3));
    // Small enough at 240 px for its full dump to be read by eye.
    add(
        "DejaVuSans-e-240-paste", [] { return RenderGlyph("DejaVuSans.ttf", 'e', 240); }, Paste(),
        true);

    // Odd cases, drawn.
    add(
        "empty", [] { return std::make_unique<TRgbImage>(0, 0); }, Paste());
    // A 1x1 image that is all ink, touching every edge at once, just after the zero-sized image.
    add(
        "one-black-pixel", [] { return Drawn(1, 1, [](int, int) { return true; }); }, Paste());
    // All ink, touching every border; dumped in full.
    add(
        "all-black-50", [] { return Drawn(50, 50, [](int, int) { return true; }); }, Exact(), true);
    add(
        "all-black-50-grow3", [] { return Drawn(50, 50, [](int, int) { return true; }); },
        Filter(3));
    add(
        "dot-3x3", [] { return Drawn(3, 3, [](int x, int y) { return x == 1 && y == 1; }); },
        Wild(), true);
    // Ink pixels meet only at corners, so this and the next case test how the diagonal setting
    // joins them.
    add(
        "checkerboard", [] { return Drawn(64, 64, [](int x, int y) { return (x + y) % 2 == 0; }); },
        Wild());
    add(
        "checkerboard-nodiag",
        [] { return Drawn(64, 64, [](int x, int y) { return (x + y) % 2 == 0; }); }, NoDiagonals());
    // With an even size no pixel lies on both diagonals; they meet in the 2x2 block (19,19),
    // (20,19), (19,20), (20,20).
    add(
        "diagonal-pixels",
        [] { return Drawn(40, 40, [](int x, int y) { return x == y || x + y == 39; }); }, Wild(),
        true);
    // Integer division makes steps 2 px wide and 3 px tall: columns 0 and 1 are ink from row 0,
    // columns 2 and 3 from row 3.
    add(
        "stairs", [] { return Drawn(120, 120, [](int x, int y) { return y / 3 >= x / 2; }); },
        Exact());
    // Two ink columns, then two white, repeating: 50 bars across 200 px.
    add(
        "stripes", [] { return Drawn(200, 60, [](int x, int) { return x % 4 < 2; }); }, Paste());
    // A single ink row 2000 px long with two white rows above and below.
    add(
        "thin-line", [] { return Drawn(2000, 5, [](int, int y) { return y == 2; }); }, Exact());
    // A ring centred at (80, 80) between radii 30 and 70, giving an outer and an inner contour;
    // traced exact here and with paste settings next, both dumped.
    add(
        "ring-exact",
        [] {
            return Drawn(160, 160, [](int x, int y) {
                const double d = std::hypot(x - 80.0, y - 80.0);
                return d < 70 && d > 30;
            });
        },
        Exact(), true);
    add(
        "ring-paste",
        [] {
            return Drawn(160, 160, [](int x, int y) {
                const double d = std::hypot(x - 80.0, y - 80.0);
                return d < 70 && d > 30;
            });
        },
        Paste(), true);
    add(
        "spiral-paste", [] { return Spiral(600); }, Paste());
    add(
        "spiral-exact", [] { return Spiral(600); }, Exact());
    add(
        "spiral-tight", [] { return Spiral(600); }, Tight());
    add(
        "noise-50", [] { return Noise(200, 7, 50); }, Paste());
    add(
        "noise-10-wild", [] { return Noise(200, 11, 10); }, Wild());
    add(
        "noise-70-dilate1", [] { return Noise(300, 5, 70); }, Filter(-1));
    add(
        "colour-blobs", [] { return ColourBlobs(300); }, Paste());
    add(
        "colour-blobs-negative", [] { return ColourBlobs(300); }, Negative());
    // Ink fills columns 0 to 29, touching the left, top and bottom edges before the filter runs.
    add(
        "edge-touching-grow", [] { return Drawn(80, 80, [](int x, int) { return x < 30; }); },
        Filter(4));
    return cases;
}

// The first three fields and the two counts are written to the reference file in this order.
struct TResult {
    std::string InputHash, ContoursHash, ProgressHash;
    size_t Contours = 0, Points = 0;
    std::string Dump;
};

// The input is hashed before tracing, so a changed input can be told apart from a changed trace.
TResult TraceCase(const TCase& c, const TTraceImage& image) {
    TResult r;
    r.InputHash = InputHash(image);
    TBitmapToContours tracer;
    tracer.Bitmap = &image;
    tracer.Settings = c.Settings;
    TFnv progress;
    // Text bytes, then the position as int32, for each report in order, so the count, order,
    // wording and positions of the reports all change the hash; the lambda holds progress by
    // reference, which outlives the tracer here.
    tracer.OnProgress = [&](const std::string& text, int position) {
        progress.Bytes(text.data(), text.size());
        progress.Value(int32_t(position));
    };
    // EXPECT rather than ASSERT, so the hashes of a failed run are still returned and reported.
    EXPECT_EQ(tracer.Execute(), TTraceOutcome::Completed) << c.Name;
    r.ContoursHash = ContoursHash(tracer.Contours());
    r.ProgressHash = progress.Hex();
    r.Contours = tracer.Contours().size();
    for (const TTracedContour& t : tracer.Contours())
        r.Points += t.Points.size();
    if (c.FullDump)
        r.Dump = Dump(tracer.Contours());
    return r;
}

std::string ReferenceFile() {
    return qlrtest::DataPath("trace_reference/hashes.txt");
}
std::string DumpFile(const std::string& name) {
    return qlrtest::DataPath("trace_reference/" + name + ".txt");
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two dumps differ, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ha = bool(std::getline(a, la)), hb = bool(std::getline(b, lb));
        if (!ha && !hb)
            return "no difference";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(line) + ": expected \"" + la + "\", got \"" + lb + "\"";
    }
}

TEST(TraceReference, OutputIsTheRecordedOutput) {
    // Only whether the variable exists is checked, so any value, even 0, switches to writing.
    const bool write = std::getenv("QLR_WRITE_TRACE_REFERENCE") != nullptr;
    std::map<std::string, std::vector<std::string>> reference;
    if (!write) {
        std::ifstream in(ReferenceFile());
        ASSERT_TRUE(in) << "missing " << ReferenceFile();
        std::string line;
        while (std::getline(in, line)) {
            // Blank lines and lines starting with # are skipped; the first field is the case name,
            // the rest go under it. A name given twice collects more than five fields, which the
            // size check below rejects.
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            std::string name, field;
            fields >> name;
            while (fields >> field)
                reference[name].push_back(field);
        }
    }
    std::ostringstream written;
    written << "# name input-hash contours-hash progress-hash contours points\n";
    std::vector<std::string> skipped;
    int compared = 0;
    // Cases are read one at a time, and each image is freed at the end of its iteration.
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TTraceImage> image = c.Input();
        if (!image) {
            skipped.push_back(c.Name + " (font not installed)");
            continue;
        }
        const TResult r = TraceCase(c, *image);
        // In write mode nothing is compared; dumps are written only for cases marked FullDump.
        if (write) {
            written << c.Name << " " << r.InputHash << " " << r.ContoursHash << " "
                    << r.ProgressHash << " " << r.Contours << " " << r.Points << "\n";
            if (c.FullDump)
                std::ofstream(DumpFile(c.Name), std::ios::binary) << r.Dump;
            continue;
        }
        const auto it = reference.find(c.Name);
        // A fatal assertion: one case missing from the reference file ends the whole test.
        ASSERT_NE(it, reference.end()) << "no reference for " << c.Name;
        const std::vector<std::string>& ref = it->second;
        // Five fields: input hash, contours hash, progress hash, contour count and point count.
        ASSERT_EQ(ref.size(), 5u);
        // A different input cannot be compared, so it is skipped rather than failed.
        if (ref[0] != r.InputHash) {
            skipped.push_back(c.Name + " (input differs from the recorded one)");
            continue;
        }
        ++compared;
        // Only the hash decides; the counts in the message are there to help read a failure.
        EXPECT_EQ(r.ContoursHash, ref[1])
            << c.Name << ": " << r.Contours << " contours, " << r.Points << " points; recorded "
            << ref[3] << " contours, " << ref[4] << " points";
        EXPECT_EQ(r.ProgressHash, ref[2]) << c.Name << ": progress reports differ";
        if (c.FullDump) {
            const std::string expected = ReadAll(DumpFile(c.Name));
            // Byte-for-byte comparison; on a difference the new dump is written to the output
            // directory so that the two files can be compared.
            if (expected != r.Dump) {
                const std::string actual =
                    qlrtest::OutputPath("trace_reference_" + c.Name + ".txt");
                std::ofstream(actual, std::ios::binary) << r.Dump;
                ADD_FAILURE() << c.Name << " differs from its dump at "
                              << FirstDifference(expected, r.Dump) << " (written to " << actual
                              << ")";
            }
        }
    }
    // The reference file is written once, after every case has run.
    if (write) {
        std::ofstream(ReferenceFile(), std::ios::binary) << written.str();
        return;
    }
    for (const std::string& s : skipped)
        std::printf("skipped: %s\n", s.c_str());
    // Drawn cases need no font, so at least one case is compared unless every input hash differs
    // from its recorded one.
    EXPECT_GT(compared, 0);
}

} // namespace
} // namespace qlr
