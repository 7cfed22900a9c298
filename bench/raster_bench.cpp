// Every glyph of a font drawn at 35 pixels per em: our polygons alone, our
// bitmaps (polygons filled by QPainter into an image, as the overview's cells
// are), and FreeType's monochrome bitmaps without hinting, from the same font.
#include "font/byte_order.h"
#include "font/glyf.h"
#include "platform/qtgui/qpainter_canvas.h"
#include "raster/glyph_feed.h"
#include "raster/pixel_coordinates.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPixelsPerEm = 35;
constexpr double kPointSize = kPixelsPerEm * 72.0 / 96.0; // at 96 dpi

std::span<const uint8_t> Table(std::span<const uint8_t> font, const char* tag) {
    qlr::BinaryReader r(font);
    r.Skip(4);
    const uint16_t count = r.U16();
    r.Skip(6);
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

struct LoadedFont {
    std::vector<uint8_t> file;
    qlr::TFTglyf glyf;
    uint16_t unitsPerEm = 0;
    bool ok = false;
};

const LoadedFont& Font(const std::string& path) {
    static std::map<std::string, std::unique_ptr<LoadedFont>> cache;
    std::unique_ptr<LoadedFont>& slot = cache[path];
    if (slot)
        return *slot;
    slot = std::make_unique<LoadedFont>();
    LoadedFont& f = *slot;
    std::ifstream in(path, std::ios::binary);
    f.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto head = Table(f.file, "head");
    const auto maxp = Table(f.file, "maxp");
    if (head.size() < 54 || maxp.size() < 6)
        return f;
    f.unitsPerEm = qlr::ReadU16(&head[18]);
    f.ok = f.glyf.LoadFromBuffer(Table(f.file, "glyf"), Table(f.file, "loca"),
                                 qlr::ReadS16(&head[50]), qlr::ReadU16(&maxp[4]));
    return f;
}

// Outline to clipped device polygons, the platform's fill left out.
void BM_RasterPolygons(benchmark::State& state, const char* path) {
    const LoadedFont& f = Font(path);
    if (!f.ok) {
        state.SkipWithError("font not installed");
        return;
    }
    const double scale = double(kPixelsPerEm) / f.unitsPerEm;
    const int count = f.glyf.GetGlyphCount();
    for (auto _ : state) {
        for (int g = 1; g <= count; ++g) {
            qlr::TPixelCoordinates pc;
            pc.ScaleX = pc.ScaleY = scale;
            pc.Height = 96;
            pc.OriginX = 16;
            pc.OriginY = 22;
            pc.ClipRect = {-1, -1, 96, 96};
            qlr::AddGlyphOutlines(pc, f.glyf.Entries(), uint32_t(g - 1));
            benchmark::DoNotOptimize(pc.BuildPolygons().Points.data());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

// DrawGlyphBitmap into an overview cell: 52 x 52 pixels under a 15-pixel
// caption, cleared for every glyph, the glyph placed as the overview places it
// (35 pixels per em is the overview's default glyph size at 96 dpi). One
// painter for the run.
void BM_RasterDrawGlyphBitmap(benchmark::State& state, const char* path) {
    const LoadedFont& f = Font(path);
    if (!f.ok) {
        state.SkipWithError("font not installed");
        return;
    }
    constexpr int kCellWidth = 52, kCaptionHeight = 15, kCellHeight = 52 + kCaptionHeight;
    const int size = int(std::nearbyint(kPointSize));
    const int originX = (kCellWidth - size) / 2 - 4;
    const int originY = kCaptionHeight + (int(std::nearbyint(kPointSize * 0.5)) - 52 / 5) / 2 + 8;
    // Of the 32-bit formats the one whose single-pixel spans (the outline pen's
    // lines of negative slope) QPainter writes fastest, about four times faster
    // than ARGB32.
    QImage image(kCellWidth, kCellHeight, QImage::Format_RGBA8888_Premultiplied);
    QPainter painter(&image);
    qlr::TQPainterCanvas canvas(painter);
    const int count = f.glyf.GetGlyphCount();
    int failed = 0;
    for (auto _ : state) {
        for (int g = 1; g <= count; ++g) {
            painter.fillRect(0, 0, kCellWidth, kCellHeight, Qt::white);
            failed += !f.glyf.DrawGlyphBitmap(g, canvas, originX, originY, kCaptionHeight - 1,
                                              kPointSize, f.unitsPerEm);
        }
    }
    if (failed)
        state.SkipWithError("a glyph could not be drawn");
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

// FreeType: load and render every glyph as a monochrome bitmap, no hinting.
void BM_FreeTypeMono(benchmark::State& state, const char* path) {
    const LoadedFont& f = Font(path);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (!f.ok || FT_Init_FreeType(&library) != 0 ||
        FT_New_Memory_Face(library, f.file.data(), FT_Long(f.file.size()), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, kPixelsPerEm) != 0) {
        if (library)
            FT_Done_FreeType(library);
        state.SkipWithError("font not installed");
        return;
    }
    for (auto _ : state) {
        for (FT_Long g = 0; g < face->num_glyphs; ++g) {
            FT_Error error =
                FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
            if (!error)
                error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
            benchmark::DoNotOptimize(error);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * face->num_glyphs);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDroid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

} // namespace

BENCHMARK_CAPTURE(BM_RasterPolygons, DejaVuSans, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterPolygons, DroidSansFallbackFull, kDroid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterDrawGlyphBitmap, DejaVuSans, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterDrawGlyphBitmap, DroidSansFallbackFull, kDroid)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreeTypeMono, DejaVuSans, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreeTypeMono, DroidSansFallbackFull, kDroid)->Unit(benchmark::kMillisecond);
