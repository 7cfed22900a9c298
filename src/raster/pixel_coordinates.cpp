#include "raster/pixel_coordinates.h"

#include "raster/raster_math.h"

#include <algorithm>

namespace qlr {

namespace rm = raster_math;

namespace {

constexpr TPolygonBuilderOptions kFontOptions{
    .MinContourPoints = 3, .MaxCurveSteps = 1000, .ChosenCornerMargin = 0};

} // namespace

TPixelCoordinates::TPixelCoordinates() : builder_(kFontOptions) {}

void TPixelCoordinates::AddGlyphPoints(std::span<const TGlyphPoint> points,
                                       std::span<const uint16_t> endPoints,
                                       const TAffine& transform) {
    if (endPoints.empty())
        return;
    builder_.ReserveInput(points.size(), endPoints.size());
    const int64_t halfHeight = Height / 2;
    size_t next = 0; // first point of the next contour
    for (const uint16_t end : endPoints) {
        const size_t stop = std::min<size_t>(size_t(end) + 1, points.size());
        const size_t first = next;
        for (; next < stop; ++next) {
            const TGlyphPoint& p = points[next];
            const int32_t sx = rm::RoundToInt32(transform.MapX(p.X, p.Y) * ScaleX);
            const int32_t sy = rm::RoundToInt32(transform.MapY(p.X, p.Y) * ScaleY);
            builder_.AddPoint(
                {rm::ToInt32(int64_t(sx) + OriginX), rm::ToInt32(halfHeight - sy + OriginY)},
                p.OnCurve != 0);
        }
        builder_.AddContour(int32_t(next - first));
    }
}

void TPixelCoordinates::Clear() {
    builder_.ClearInput();
}

TPolygons TPixelCoordinates::BuildPolygons() {
    return builder_.Build(ClipRect);
}

TIntBox TPixelCoordinates::GetBounds() const {
    const std::span<const TDevicePoint> points = builder_.InputPoints();
    if (points.empty())
        return {};
    int32_t xMin = points[0].X, xMax = xMin, yMin = points[0].Y, yMax = yMin;
    for (const TDevicePoint& p : points) {
        xMin = std::min(xMin, p.X);
        xMax = std::max(xMax, p.X);
        yMin = std::min(yMin, p.Y);
        yMax = std::max(yMax, p.Y);
    }
    return {xMin, rm::ToInt32(-int64_t(yMax)), xMax, rm::ToInt32(-int64_t(yMin))};
}

} // namespace qlr
