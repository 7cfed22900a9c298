/*
 * Converts between font units and drawing-area pixels for the editor and keeps its two scroll bars
 * consistent. FontToScreen and ScreenToFont are exact inverses in doubles, while FontToPixel and
 * MouseFontUnits round through RoundToInt. Both conversions read HPos and VPos, and
 * UpdateScrollRanges clamps those positions into ranges recomputed from Zoom, Width and Height.
 */
#include "glyphedit/model/view_mapping.h"

#include <algorithm>
#include <cmath>

namespace qlr {

int32_t RoundToInt(double v) {
    constexpr double kLimit = 1e9;
    if (std::isnan(v))
        return 0;
    // The clamp comes before the cast, so 3e12 becomes 1e9 and the conversion cannot overflow.
    return int32_t(std::nearbyint(std::clamp(v, -kLimit, kLimit)));
}

void TScrollBarState::SetRange(int32_t min, int32_t max) {
    if (min < max) {
        Min = min;
        Max = max;
        Position = std::clamp(Position, Min, Max);
    } else {
        // An empty or reversed range, e.g. SetRange(5, 5), pins the bar at 0 and disables it.
        Min = Max = Position = 0;
    }
    Enabled = Max != Min;
}

void TScrollBarState::SetPosition(int32_t position) {
    Position = std::clamp(position, Min, Max);
}

TScreenPoint TViewMapping::FontToScreen(double x, double y) const {
    return {x * Zoom / 1000.0 - HPos() + Width / 2.0, -y * Zoom / 1000.0 - VPos() + Height / 2.0};
}

TFontPoint TViewMapping::ScreenToFont(double sx, double sy) const {
    return {(HPos() + sx - Width / 2.0) * 1000.0 / Zoom,
            -(VPos() + sy - Height / 2.0) * 1000.0 / Zoom};
}

TDevicePoint TViewMapping::FontToPixel(double x, double y) const {
    const TScreenPoint s = FontToScreen(x, y);
    return {RoundToInt(s.X), RoundToInt(s.Y)};
}

TDevicePoint TViewMapping::MouseFontUnits(int32_t sx, int32_t sy) const {
    const TFontPoint f = ScreenToFont(sx, sy);
    return {RoundToInt(f.X), RoundToInt(f.Y)};
}

void TViewMapping::UpdateScrollRanges() {
    const auto range = [this](TScrollBarState& bar, int32_t extent) {
        // Three eighths of the extent, e.g. 300 for an 800-pixel window. At the minimum position
        // the design space's left edge then sits W/8 pixels in from the window's left. At Zoom 1
        // the result is min = -16 + 300 and max = 16 - 300, so the range collapses and the bar is
        // disabled.
        const int32_t quarter = 3 * extent / 8;
        const int32_t min = RoundToInt(Zoom * kDesignMin / 1000.0 + quarter);
        const int32_t max = RoundToInt(Zoom * kDesignMax / 1000.0 - quarter);
        bar.SetRange(min, max);
    };
    range(Vertical, Height);
    range(Horizontal, Width);
}

int32_t TViewMapping::RasterOriginX() const {
    // Integer division, so for an odd Width this is half a pixel off FontToScreen(0, 0).
    return Width / 2 - HPos();
}

int32_t TViewMapping::RasterOriginY() const {
    return Height / 2 - VPos();
}

TIntRect TViewMapping::DesignSpaceRect() const {
    // For example, at Zoom 100, s = 0.1 and the rectangle reaches from about -1638 to 1638 pixels
    // around the raster origin.
    const double s = Zoom / 1000.0;
    return {
        RoundToInt(RasterOriginX() + kDesignMin * s), RoundToInt(RasterOriginY() + kDesignMin * s),
        RoundToInt(RasterOriginX() + kDesignMax * s), RoundToInt(RasterOriginY() + kDesignMax * s)};
}

} // namespace qlr
