#pragma once

#include "raster/device_geometry.h"

#include <array>
#include <cstdint>
#include <span>

namespace qlr {

// Frame types: stretch handles, or rotation (corners) and skew (edges) handles.
constexpr int kFrameStretch = 1;
constexpr int kFrameRotateSkew = 2;

// Handle codes round the frame; 0 is none.
enum THandle : int {
    kHandleNone = 0,
    kHandleTopLeft = 1,
    kHandleTop = 2,
    kHandleTopRight = 3,
    kHandleRight = 4,
    kHandleBottomRight = 5,
    kHandleBottom = 6,
    kHandleBottomLeft = 7,
    kHandleLeft = 8,
};

// The contour-mode selection frame in window pixels.
struct TSelectionFrame {
    bool Visible = false; // a contour is selected
    TIntRect Rect;        // union of the selected contours' rectangles, as measured
    TDevicePoint Centre;  // its centre, held near the window
    TIntRect DrawRect;    // Rect with its edges held near the window, for drawing
};

// The union of the rectangles of the selected contours (1-based numbers into
// contourRects; numbers beyond it are skipped). The centre and the drawing copy
// are kept within -2 W - 1 ... 3 W + 1 horizontally and -2 H - 1 ... 3 H + 1
// vertically, so a frame far outside the window is drawn clamped.
TSelectionFrame ComputeSelectionFrame(std::span<const TIntRect> contourRects,
                                      std::span<const uint16_t> selected, int32_t width,
                                      int32_t height);

// A quarter circle: its bounding box, start angle and span in degrees
// (counter-clockwise from three o'clock).
struct TQuarterArc {
    TIntRect Box;
    int StartDegrees = 0;
    int SpanDegrees = 90;
};

// What a frame looks like, rectangles as left, top and exclusive right, bottom;
// index k of the arrays belongs to handle code k + 1.
struct TStretchFrameShape {
    TIntRect Dashed;                 // the dashed frame
    std::array<TIntRect, 8> Handles; // solid 7 x 7 squares
};
struct TRotateSkewFrameShape {
    std::array<TQuarterArc, 4> Corners; // top-left, top-right, bottom-right, bottom-left
    std::array<TIntRect, 4> EdgeBars;   // top, right, bottom, left
};

TStretchFrameShape StretchFrameShape(const TSelectionFrame& frame);
TRotateSkewFrameShape RotateSkewFrameShape(const TSelectionFrame& frame);

} // namespace qlr
