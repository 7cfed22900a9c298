#pragma once

#include "raster/device_geometry.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace qlr {

// The pixels a closed polygon covers under the even-odd (alternate) rule:
// pixel (x, y) belongs to it when its centre (x + 0.5, y + 0.5) does. The
// editor's contour hit tests and rubber-band selection work on these regions.
// Holds a view of the polygon's points, which must outlive it.
class TEvenOddRegion {
public:
    explicit TEvenOddRegion(std::span<const TDevicePoint> polygon);

    bool Contains(int32_t x, int32_t y) const;
    bool Empty() const;
    // Pixel bounds (right and bottom exclusive); all 0 when empty.
    TIntRect Bounds() const;
    // True when every pixel of this region is a pixel of outer.
    bool IsInside(const TEvenOddRegion& outer) const;

private:
    using Spans = std::vector<std::pair<int32_t, int32_t>>; // pixel runs [first, end)
    // The covered pixel runs of row y, ascending and merged.
    void RowSpans(int32_t y, std::vector<double>& crossings, Spans& spans) const;

    std::span<const TDevicePoint> polygon_;
    int32_t top_ = 0, bottom_ = 0; // rows that can hold pixels: top_ ... bottom_ - 1
};

} // namespace qlr
