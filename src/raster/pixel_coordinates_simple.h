#pragma once

#include "font/glyph_data.h"
#include "raster/device_geometry.h"
#include "raster/polygon_builder.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The outline editor's variant of TPixelCoordinates: one simple glyph without
// a transform, and for every polygon the contour it came from and for every
// contour its device rectangle, so that the editor can hit-test and select
// contours. Contours of one or two points are expanded too, curves are cut into
// as many pieces as their size asks for, and every corner of the clip polygon
// lies 5 units outside the clip rectangle.
class TPixelCoordinatesGlyphSimple {
public:
    TPixelCoordinatesGlyphSimple();

    double ScaleX = 1.0, ScaleY = 1.0;
    int32_t Height = 0;
    int32_t OriginX = 0, OriginY = 0;
    TIntRect ClipRect;

    // Running box of the rounded font-unit coordinates added (Left/Right the x
    // range, Top/Bottom the y range); starts empty as (1234567, 1234567,
    // -1234567, -1234567).
    TIntRect FontBounds{1234567, 1234567, -1234567, -1234567};
    // After BuildPolygons: the contour (1-based) of each polygon, in polygon order.
    std::vector<uint16_t> PolygonContours;
    // After BuildPolygons: the device rectangle of each contour, index 0 for
    // contour 1; all 0 for a contour without points.
    std::vector<TIntRect> ContourRects;

    // Appends the glyph's contours (as TPixelCoordinates::AddGlyphPoints without
    // a transform) and widens FontBounds.
    void AddGlyphPoints(std::span<const TGlyphPoint> points, std::span<const uint16_t> endPoints);

    TPolygons BuildPolygons();

private:
    void ComputeContourRects();

    TPolygonBuilder builder_;
};

} // namespace qlr
