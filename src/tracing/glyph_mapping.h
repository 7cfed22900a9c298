#pragma once

#include "tracing/trace_settings.h"
#include "tracing/traced_contour.h"
#include "tracing/tracer_points.h"

namespace qlr {

// The point of the anchor box that lands on the position, in pixel units with
// y upwards. The box is the contour bounds turned upside down when
// settings.UseContourBounds, else the whole image.
struct TAnchorPoint {
    long long X = 0, Y = 0;
};
TAnchorPoint AnchorPoint(const TTraceBounds& contourBounds, int imageWidth, int imageHeight,
                         const TTraceSettings& settings);

// Maps pixel contours (x right, y down) to font units: y turned upwards, the
// anchor moved to the position, scaled by the multiplier. Point type 1 becomes
// on-curve, anything else off-curve.
TTracedContours MapToGlyph(const TContourList& contours, const TTraceBounds& contourBounds,
                           int imageWidth, int imageHeight, const TTraceSettings& settings);

} // namespace qlr
