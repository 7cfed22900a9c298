#pragma once

#include "raster/device_geometry.h"

#include <cstdint>
#include <span>

namespace qlr {

// A colour as 0x00RRGGBB.
using TColor = uint32_t;
constexpr TColor kColorBlack = 0x000000;
constexpr TColor kColorWhite = 0xFFFFFF;

// How overlapping polygons fill: alternate (even-odd) or winding (non-zero).
enum class TPolyFillMode { Alternate, Winding };

// The surface glyphs are filled on. The core hands it device polygons, the fill
// rule and the brush colour; the pixels, and the outline drawn with the pen the
// caller chose, are the platform's.
class TCanvas {
public:
    virtual ~TCanvas() = default;
    // Sets the fill rule of the following fills; returns the previous one.
    virtual TPolyFillMode SetPolyFillMode(TPolyFillMode mode) = 0;
    virtual void SetBrushColor(TColor color) = 0;
    virtual TColor PenColor() const = 0;
    // Fills one closed polygon with the brush and outlines it with the pen.
    virtual bool Polygon(std::span<const TDevicePoint> points) = 0;
    // Fills several closed polygons as one shape (the fill rule applies to all
    // of them together) and outlines each with the pen. counts[k] points of
    // points belong to polygon k.
    virtual bool PolyPolygon(std::span<const TDevicePoint> points,
                             std::span<const int32_t> counts) = 0;
};

// A canvas over a bitmap of known size.
class TBitmapCanvas : public TCanvas {
public:
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
};

} // namespace qlr
