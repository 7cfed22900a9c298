#pragma once

#include <cstdint>

namespace qlr {

// A point in device units (pixels), y growing downwards.
struct TDevicePoint {
    int32_t X = 0, Y = 0;
    bool operator==(const TDevicePoint&) const = default;
};

// An integer rectangle given by its four edges. In device units the edges are
// pixel coordinates with y growing downwards; the editor's font bounds use the
// same record in font units (Top the smallest y, Bottom the largest).
struct TIntRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TIntRect&) const = default;
};

// Logical pixels per inch of the device a glyph is drawn for.
struct TDpi {
    int X = 96, Y = 96;
};

} // namespace qlr
