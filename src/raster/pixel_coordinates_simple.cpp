#include "raster/pixel_coordinates_simple.h"

#include "raster/raster_math.h"

#include <algorithm>

namespace qlr {

namespace rm = raster_math;

namespace {

constexpr TPolygonBuilderOptions kEditorOptions{
    .MinContourPoints = 1, .MaxCurveSteps = 0, .ChosenCornerMargin = 5};

} // namespace

TPixelCoordinatesGlyphSimple::TPixelCoordinatesGlyphSimple() : builder_(kEditorOptions) {}

void TPixelCoordinatesGlyphSimple::AddGlyphPoints(std::span<const TGlyphPoint> points,
                                                  std::span<const uint16_t> endPoints) {
    if (endPoints.empty())
        return;
    builder_.ReserveInput(points.size(), endPoints.size());
    const int64_t base = int64_t(Height / 2) + OriginY;
    size_t next = 0;
    for (const uint16_t end : endPoints) {
        const size_t stop = std::min<size_t>(size_t(end) + 1, points.size());
        const size_t first = next;
        for (; next < stop; ++next) {
            const TGlyphPoint& p = points[next];
            const int32_t fx = rm::RoundToInt32(p.X), fy = rm::RoundToInt32(p.Y);
            FontBounds.Left = std::min(FontBounds.Left, fx);
            FontBounds.Top = std::min(FontBounds.Top, fy);
            FontBounds.Right = std::max(FontBounds.Right, fx);
            FontBounds.Bottom = std::max(FontBounds.Bottom, fy);
            const int32_t sx = rm::RoundToInt32(p.X * ScaleX);
            const int32_t sy = rm::RoundToInt32(p.Y * ScaleY);
            builder_.AddPoint({rm::ToInt32(int64_t(sx) + OriginX), rm::ToInt32(base - sy)},
                              p.OnCurve != 0);
        }
        builder_.AddContour(int32_t(next - first));
    }
}

TPolygons TPixelCoordinatesGlyphSimple::BuildPolygons() {
    const TPolygons polygons = builder_.Build(ClipRect);
    PolygonContours.clear();
    for (const int32_t c : builder_.PolygonContours())
        PolygonContours.push_back(uint16_t(c + 1));
    ComputeContourRects();
    return polygons;
}

// The rectangle of a contour spans its on-curve points and, for each control
// point, the curve's point midway between its neighbours.
void TPixelCoordinatesGlyphSimple::ComputeContourRects() {
    ContourRects.assign(builder_.InputContours().size(), TIntRect{});
    const std::span<const TDevicePoint> points = builder_.ExpandedPoints();
    const std::span<const uint8_t> on = builder_.ExpandedOnCurve();
    const std::span<const int32_t> lengths = builder_.ExpandedLengths();
    const std::span<const int32_t> contours = builder_.ExpandedContours();
    size_t first = 0;
    for (size_t k = 0; k < lengths.size(); ++k) {
        const size_t n = size_t(lengths[k]);
        TIntRect rect{};
        for (size_t i = 0; i < n; ++i) {
            TDevicePoint p = points[first + i];
            if (!on[first + i]) {
                const TDevicePoint prev = points[first + (i + n - 1) % n];
                const TDevicePoint next = points[first + (i + 1) % n];
                p = {
                    int32_t(rm::RoundHalfEvenUnchecked(0.25 * prev.X + 0.5 * p.X + 0.25 * next.X)),
                    int32_t(rm::RoundHalfEvenUnchecked(0.25 * prev.Y + 0.5 * p.Y + 0.25 * next.Y))};
            }
            if (i == 0) {
                rect = {p.X, p.Y, p.X, p.Y};
                continue;
            }
            rect.Left = std::min(rect.Left, p.X);
            rect.Top = std::min(rect.Top, p.Y);
            rect.Right = std::max(rect.Right, p.X);
            rect.Bottom = std::max(rect.Bottom, p.Y);
        }
        ContourRects[size_t(contours[k])] = rect;
        first += n;
    }
}

} // namespace qlr
