#pragma once

#include "font/glyph_data.h"
#include "glyphedit/model/guide_lines.h"
#include "glyphedit/model/selection_frame.h"
#include "glyphedit/model/view_mapping.h"
#include "raster/polygon_builder.h"

#include <cstdint>
#include <span>

namespace qlr {

// What lies under a window position (pixels). Every test answers 0 for "nothing".

// The point (1-based) whose rounded window position is within 3 pixels in both
// directions; of several, the highest number. Hidden off-curve points count too.
int PointAt(std::span<const TGlyphPoint> points, const TViewMapping& view, int32_t x, int32_t y);

// The contour (1-based) of the polygon under the position, polygons tested
// under the even-odd rule: of nested polygons the innermost, of overlapping
// ones the later. polygonContours names each polygon's contour.
int ContourAt(const TPolygons& polygons, std::span<const uint16_t> polygonContours, int32_t x,
              int32_t y);

// The handle code (1 ... 8) of the selection frame under the position.
int HandleAt(const TSelectionFrame& frame, int32_t x, int32_t y);

// The first guide (1-based) whose window line lies within 2 pixels.
int HorizontalGuideAt(const TGuideLines& guides, const TViewMapping& view, int32_t y);
int VerticalGuideAt(const TGuideLines& guides, const TViewMapping& view, int32_t x);

// The glyph's origin and advance lines in font x.
struct TMetricLines {
    double OriginX = 0;
    double AdvanceX = 0;
};
constexpr int kMetricOrigin = 1;
constexpr int kMetricAdvance = 2;
// 1 within 2 pixels of the origin line, else 2 within 2 pixels of the advance line.
int MetricLineAt(const TMetricLines& lines, const TViewMapping& view, int32_t x);

// The contours (1-based, in polygon order, without repeats) whose polygon
// covers at least one pixel and lies completely inside the rectangle, given by
// any two opposite corners.
std::vector<uint16_t> ContoursInRectangle(const TPolygons& polygons,
                                          std::span<const uint16_t> polygonContours,
                                          TDevicePoint corner1, TDevicePoint corner2);

// The points (1-based) whose window position lies inside the rectangle widened
// by 3 pixels on each side.
std::vector<uint16_t> PointsInRectangle(std::span<const TGlyphPoint> points,
                                        const TViewMapping& view, TDevicePoint corner1,
                                        TDevicePoint corner2);

} // namespace qlr
