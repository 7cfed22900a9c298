/*
 * Rasterizes one glyph of the glyf table. The font-unit outlines are scaled to pixels for the
 * point size and resolution, and AddGlyphOutlines gathers them into a scratch coordinate set. The
 * coordinates become polygons, which are then filled. DrawGlyph paints black onto a general canvas
 * inside a caller's clip, and DrawGlyphBitmap paints in the bitmap's pen color, clipped to the
 * bitmap from clipTop down.
 */
#include "font/glyf.h"
#include "raster/canvas.h"
#include "raster/glyph_feed.h"
#include "raster/pixel_coordinates.h"
#include "raster/polygon_fill.h"
#include "raster/raster_math.h"
#include "raster/scratch_coordinates.h"

namespace qlr {

namespace {

// Pixels per font unit, since a point is 1/72 inch: at 12 pt, 96 dpi and 2048 units per em the
// scale is 12*96/(72*2048) = 0.0078125.
void SetScales(TPixelCoordinates& pc, double pointSize, uint16_t unitsPerEm, TDpi dpi) {
    pc.ScaleX = pointSize * dpi.X / (72.0 * unitsPerEm);
    pc.ScaleY = pointSize * dpi.Y / (72.0 * unitsPerEm);
}

} // namespace

bool TFTglyf::DrawGlyph(int glyph, TCanvas& canvas, const TIntRect& clip, int32_t originX,
                        int32_t originY, double pointSize, uint16_t unitsPerEm, TDpi dpi) const {
    // Glyph numbers are one-based here, while the outline walk below takes the zero-based index
    // glyph - 1.
    if (!Entry(glyph))
        return false;
    TScratchCoordinates scratch;
    TPixelCoordinates& pc = *scratch;
    TPolygons polygons;
    try {
        SetScales(pc, pointSize, unitsPerEm, dpi);
        pc.Height = raster_math::RoundToInt32(2.0 * pointSize);
        pc.OriginX = originX;
        pc.OriginY = originY;
        pc.ClipRect = clip;
        AddGlyphOutlines(pc, entries_, uint32_t(glyph - 1));
        polygons = pc.BuildPolygons();
    } catch (const TRasterError&) {
        return false;
    }
    return FillPolygons(canvas, polygons, kColorBlack);
}

bool TFTglyf::DrawGlyphBitmap(int glyph, TBitmapCanvas& bitmap, int32_t originX, int32_t originY,
                              int32_t clipTop, double pointSize, uint16_t unitsPerEm,
                              TDpi dpi) const noexcept {
    try {
        // A glyph with no entry counts as drawn, since there is nothing to paint.
        if (!Entry(glyph))
            return true;
        TScratchCoordinates scratch;
        TPixelCoordinates& pc = *scratch;
        SetScales(pc, pointSize, unitsPerEm, dpi);
        pc.Height = bitmap.Height();
        pc.OriginX = originX;
        pc.OriginY = originY;
        pc.ClipRect = {-1, clipTop, bitmap.Width(), bitmap.Height()};
        AddGlyphOutlines(pc, entries_, uint32_t(glyph - 1));
        const TPolygons polygons = pc.BuildPolygons();
        if (polygons.Count() == 0)
            return true;
        return FillPolygons(bitmap, polygons, bitmap.PenColor());
    } catch (...) {
        return false;
    }
}

} // namespace qlr
