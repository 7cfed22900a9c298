// Glyphs from arbitrary bytes drawn and measured: every computation of the
// rasterizer on outlines nobody checked, clipped to rectangles of every kind.
//
// Input as the glyph table fuzzer's: byte 0 bit 0 the loca format (0 short,
// 1 long), bytes 1-2 numGlyphs (big-endian), then loca for numGlyphs + 1
// offsets, then glyf. Bits 1-7 of byte 0 choose the size and the clip rectangle.
#include "font/glyf.h"
#include "raster/canvas.h"
#include "raster/pixel_coordinates_simple.h"
#include "raster/raster_error.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

// Checks what the core hands to the platform: closed polygons whose counts add
// up and whose points stay within 5 units of the clip rectangle.
class CheckingCanvas final : public qlr::TBitmapCanvas {
public:
    CheckingCanvas(int32_t width, int32_t height, int32_t clipTop)
        : width_(width), height_(height), top_(clipTop) {}
    qlr::TPolyFillMode SetPolyFillMode(qlr::TPolyFillMode m) override {
        std::swap(m, mode_);
        return m;
    }
    void SetBrushColor(qlr::TColor) override {}
    qlr::TColor PenColor() const override { return 0; }
    bool Polygon(std::span<const qlr::TDevicePoint> points) override {
        const int32_t count[] = {int32_t(points.size())};
        return PolyPolygon(points, count);
    }
    bool PolyPolygon(std::span<const qlr::TDevicePoint> points,
                     std::span<const int32_t> counts) override {
        size_t total = 0;
        for (const int32_t c : counts) {
            if (c < 3)
                std::abort();
            total += size_t(c);
        }
        if (total != points.size())
            std::abort();
        for (const qlr::TDevicePoint& p : points)
            if (p.X < -6 || p.X > width_ + 5 || p.Y < top_ - 5 || p.Y > height_ + 5)
                std::abort();
        return true;
    }
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }

private:
    int32_t width_, height_, top_;
    qlr::TPolyFillMode mode_ = qlr::TPolyFillMode::Alternate;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const std::span<const uint8_t> input(data, size);
    const int16_t format = int16_t(data[0] & 1);
    const int choice = data[0] >> 1;
    const uint16_t numGlyphs = uint16_t((data[1] << 8) | data[2]);
    const std::span<const uint8_t> rest = input.subspan(3);
    const size_t locaSize = std::min(rest.size(), (size_t(numGlyphs) + 1) * (format ? 4 : 2));
    qlr::TFTglyf table;
    if (!table.LoadFromBuffer(rest.subspan(locaSize), rest.first(locaSize), format, numGlyphs))
        return 0;

    // Cells small and large, a point size from tiny to absurd.
    const int32_t width = 8 + (choice & 7) * 40, height = 8 + ((choice >> 3) & 3) * 60;
    const int32_t clipTop = (choice & 1) ? height / 3 : -1;
    const double pointSizes[] = {0.5, 12, 200, 1e9};
    const double pointSize = pointSizes[(choice >> 5) & 3];
    const int glyphs = std::min(table.GetGlyphCount(), 64);
    for (int g = 1; g <= glyphs; ++g) {
        CheckingCanvas canvas(width, height, clipTop);
        (void)table.DrawGlyphBitmap(g, canvas, width / 3, (choice & 2) ? -height : 4, clipTop,
                                    pointSize, 1000);
        (void)table.DrawGlyph(g, canvas, {-1, clipTop, width, height}, 2, 2, pointSize / 3, 2048);
        table.RecomputeGlyphBounds(g);

        // The editor's variant, uncapped, at a zoom that keeps curves short.
        const qlr::TGlyphEntry& e = *table.Entry(g);
        if (e.GlyphType != qlr::kGlyphSimple || !e.Simple)
            continue;
        try {
            qlr::TPixelCoordinatesGlyphSimple editor;
            editor.ScaleX = editor.ScaleY = 1.0 / 16;
            editor.Height = height;
            editor.ClipRect = {0, clipTop, width, height};
            editor.AddGlyphPoints(e.Simple->Points, e.Simple->EndPoints);
            const qlr::TPolygons p = editor.BuildPolygons();
            if (editor.PolygonContours.size() != p.Count() ||
                editor.ContourRects.size() != e.Simple->EndPoints.size())
                std::abort();
        } catch (const qlr::TRasterError&) {
        }
    }
    return 0;
}
