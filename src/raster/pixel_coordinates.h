#pragma once

#include "font/glyph_data.h"
#include "font/glyph_outline.h"
#include "raster/device_geometry.h"
#include "raster/polygon_builder.h"

#include <cstdint>
#include <span>

namespace qlr {

// Turns glyph outlines in font units into clipped device polygons for drawing,
// and measures them. Any number of simple outlines can be added, each placed by
// its own transform, so a composite glyph is drawn by adding its components.
//
// Font-unit x = 0 maps to device x = OriginX, font-unit y = 0 to device
// y = (Height div 2) + OriginY; device y grows downwards. Every computation is
// checked: a coordinate outside the 32-bit range raises TRasterError.
class TPixelCoordinates {
public:
    TPixelCoordinates();

    double ScaleX = 1.0, ScaleY = 1.0; // device units per font unit
    int32_t Height = 0;
    int32_t OriginX = 0, OriginY = 0;
    TIntRect ClipRect;

    // Appends one simple outline placed by transform (font units to font units).
    // Contour k covers the points after contour k - 1 up to endPoints[k]; points
    // beyond the last end point and end points beyond the points are ignored.
    // Nothing is added without end points.
    void AddGlyphPoints(std::span<const TGlyphPoint> points, std::span<const uint16_t> endPoints,
                        const TAffine& transform = {});
    // Drops everything added; the arrays keep their room for the next glyph.
    void Clear();

    // Expansion, flattening and clipping of everything added so far. The views
    // stay valid until the next call, Clear or destruction.
    TPolygons BuildPolygons();

    // The box in font units of every point of every contour added, on- and
    // off-curve, in the device coordinates above with the vertical axis turned
    // back: (xMin, -largest device y, xMax, -smallest device y). All 0 without
    // points.
    TIntBox GetBounds() const;

private:
    TPolygonBuilder builder_;
};

} // namespace qlr
