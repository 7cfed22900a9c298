/*
 * Answers what lies under a window pixel or inside a dragged rectangle: points, contour polygons,
 * selection-frame handles, guide lines and metric lines. Font positions go through TViewMapping to
 * pixels before any comparison, and polygons become TEvenOddRegion objects that give containment
 * and bounds. A single-hit test returns a 1-based number or a code, with 0 for nothing, and a
 * rectangle test returns a list of 1-based numbers.
 */
#include "glyphedit/model/hit_tests.h"

#include "glyphedit/model/even_odd_region.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qlr {

int PointAt(std::span<const TGlyphPoint> points, const TViewMapping& view, int32_t x, int32_t y) {
    // The loop runs backwards so the highest-numbered point within reach wins, and the int64 casts
    // keep the subtraction from overflowing.
    for (size_t i = points.size(); i-- > 0;) {
        const TDevicePoint p = view.FontToPixel(points[i].X, points[i].Y);
        if (std::abs(int64_t(p.X) - x) <= 3 && std::abs(int64_t(p.Y) - y) <= 3)
            return int(i + 1);
    }
    return 0;
}

namespace {

// One region per polygon, in polygon order.
std::vector<TEvenOddRegion> RegionsOf(const TPolygons& polygons) {
    std::vector<TEvenOddRegion> regions;
    regions.reserve(polygons.Count());
    size_t first = 0;
    // Each length takes the next run of Points, so a polygon starts where the one before it ended;
    // for example, lengths {4, 3} give points 0-3 and then 4-6.
    for (const int32_t length : polygons.Lengths) {
        regions.emplace_back(polygons.Points.subspan(first, size_t(length)));
        first += size_t(length);
    }
    return regions;
}

} // namespace

int ContourAt(const TPolygons& polygons, std::span<const uint16_t> polygonContours, int32_t x,
              int32_t y) {
    const std::vector<TEvenOddRegion> regions = RegionsOf(polygons);
    // A polygon with no entry in polygonContours is ignored.
    const size_t count = std::min(regions.size(), polygonContours.size());
    size_t candidate = count;
    for (size_t k = 0; k < count; ++k) {
        if (!regions[k].Contains(x, y))
            continue;
        // A later polygon that contains the position replaces the candidate unless the candidate
        // IsInside it, so a nested polygon keeps priority over the one enclosing it.
        if (candidate == count || !regions[candidate].IsInside(regions[k]))
            candidate = k;
    }
    return candidate == count ? 0 : polygonContours[candidate];
}

int HandleAt(const TSelectionFrame& frame, int32_t x, int32_t y) {
    if (!frame.Visible)
        return kHandleNone;
    const TIntRect& r = frame.Rect;
    const int32_t mx = frame.Centre.X, my = frame.Centre.Y;
    enum { kNone, kLow, kHigh, kMiddle };
    int column = kNone, row = kNone;
    // The bounds are strict, so with Left = 100 the left column is x = 92 ... 98, and the middle
    // band is 3 pixels either side of the centre. Where bands overlap, the earlier test wins.
    if (r.Left - 9 < x && x < r.Left - 1)
        column = kLow;
    else if (r.Right + 1 < x && x < r.Right + 9)
        column = kHigh;
    else if (mx - 4 < x && x < mx + 4)
        column = kMiddle;
    if (r.Top - 9 < y && y < r.Top - 1)
        row = kLow;
    else if (r.Bottom + 1 < y && y < r.Bottom + 9)
        row = kHigh;
    else if (my - 4 < y && y < my + 4)
        row = kMiddle;
    // Both axes must land in a band, and the middle-middle cell, which is the centre, maps to
    // kHandleNone.
    if (column == kNone || row == kNone)
        return kHandleNone;
    static constexpr int kCodes[3][3] = {
        // row:   top              bottom              middle
        {kHandleTopLeft, kHandleBottomLeft, kHandleLeft},    // left column
        {kHandleTopRight, kHandleBottomRight, kHandleRight}, // right column
        {kHandleTop, kHandleBottom, kHandleNone},            // middle column
    };
    return kCodes[column - 1][row - 1];
}

int HorizontalGuideAt(const TGuideLines& guides, const TViewMapping& view, int32_t y) {
    const std::vector<int32_t>& lines = guides.Horizontal();
    // The lowest-numbered guide within reach wins, unlike in PointAt.
    for (size_t k = 0; k < lines.size(); ++k)
        if (std::abs(int64_t(view.PixelY(lines[k])) - y) <= 2)
            return int(k + 1);
    return 0;
}

int VerticalGuideAt(const TGuideLines& guides, const TViewMapping& view, int32_t x) {
    const std::vector<int32_t>& lines = guides.Vertical();
    for (size_t k = 0; k < lines.size(); ++k)
        if (std::abs(int64_t(view.PixelX(lines[k])) - x) <= 2)
            return int(k + 1);
    return 0;
}

int MetricLineAt(const TMetricLines& lines, const TViewMapping& view, int32_t x) {
    // The origin is tested first, so it wins when both lines are within 2 pixels.
    if (std::abs(int64_t(view.PixelX(lines.OriginX)) - x) <= 2)
        return kMetricOrigin;
    if (std::abs(int64_t(view.PixelX(lines.AdvanceX)) - x) <= 2)
        return kMetricAdvance;
    return 0;
}

namespace {

TIntRect Normalised(TDevicePoint a, TDevicePoint b) {
    // For example, corners (50, 10) and (20, 40) give {20, 10, 50, 40}.
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

} // namespace

std::vector<uint16_t> ContoursInRectangle(const TPolygons& polygons,
                                          std::span<const uint16_t> polygonContours,
                                          TDevicePoint corner1, TDevicePoint corner2) {
    const TIntRect rect = Normalised(corner1, corner2);
    const std::vector<TEvenOddRegion> regions = RegionsOf(polygons);
    std::vector<uint16_t> hits;
    for (size_t k = 0; k < std::min(regions.size(), polygonContours.size()); ++k) {
        const TIntRect b = regions[k].Bounds();
        if (b.Right <= b.Left)
            continue; // covers no pixel
        // The rectangle's pixels: left ... right - 1, top ... bottom - 1.
        if (b.Left < rect.Left || b.Top < rect.Top || b.Right > rect.Right ||
            b.Bottom > rect.Bottom)
            continue;
        // Several polygons can share one contour, so the linear search keeps each number once, in
        // the place of its first polygon.
        if (std::find(hits.begin(), hits.end(), polygonContours[k]) == hits.end())
            hits.push_back(polygonContours[k]);
    }
    return hits;
}

std::vector<uint16_t> PointsInRectangle(std::span<const TGlyphPoint> points,
                                        const TViewMapping& view, TDevicePoint corner1,
                                        TDevicePoint corner2) {
    const TIntRect rect = Normalised(corner1, corner2);
    std::vector<uint16_t> hits;
    // Stopping at 65535 keeps i + 1 within uint16_t.
    for (size_t i = 0; i < points.size() && i < 65535; ++i) {
        const TDevicePoint p = view.FontToPixel(points[i].X, points[i].Y);
        // The right and bottom edges stay exclusive after widening, so Left = 10 and Right = 20
        // accept x = 7 ... 22.
        if (p.X >= rect.Left - 3 && p.X < rect.Right + 3 && p.Y >= rect.Top - 3 &&
            p.Y < rect.Bottom + 3)
            hits.push_back(uint16_t(i + 1));
    }
    return hits;
}

} // namespace qlr
