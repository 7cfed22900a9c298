/*
 * Computes the contour-mode selection frame and the shapes drawn for its two handle styles.
 * ComputeSelectionFrame takes the union of the selected contours' rectangles and keeps its centre
 * and a drawing copy near the window. StretchFrameShape and RotateSkewFrameShape then lay out
 * handle squares, quarter arcs and edge bars around that drawing copy and centre, so they expect a
 * frame that ComputeSelectionFrame has filled. In each handle array, index k belongs to handle
 * code k + 1.
 */
#include "glyphedit/model/selection_frame.h"

#include <algorithm>

namespace qlr {

TSelectionFrame ComputeSelectionFrame(std::span<const TIntRect> contourRects,
                                      std::span<const uint16_t> selected, int32_t width,
                                      int32_t height) {
    TSelectionFrame f;
    // The rectangle starts inverted, so the first valid contour rectangle replaces every edge
    // through the min and max below.
    TIntRect r{123456, 123456, -123456, -123456};
    for (const uint16_t c : selected) {
        // Contour numbers are 1-based; 0 and numbers past the list are skipped, and Visible is set
        // only by a number that was used.
        if (c < 1 || c > contourRects.size())
            continue;
        const TIntRect& cr = contourRects[c - 1];
        r.Left = std::min(r.Left, cr.Left);
        r.Top = std::min(r.Top, cr.Top);
        r.Right = std::max(r.Right, cr.Right);
        r.Bottom = std::max(r.Bottom, cr.Bottom);
        f.Visible = true;
    }
    // With nothing usable selected, the frame comes back invisible and its rectangles keep their
    // defaults.
    if (!f.Visible)
        return f;
    f.Rect = r;
    // The bounds reach two window sizes past each side, plus one pixel. For example, width 400
    // allows x from -801 to 1201.
    const int32_t loX = -2 * width - 1, hiX = 3 * width + 1;
    const int32_t loY = -2 * height - 1, hiY = 3 * height + 1;
    // The centre is taken from the unclamped union and clamped afterwards. For example, Left
    // -5000, Right 100 and width 400 give (-4900)/2 = -2450, which is held at -801.
    f.Centre = {std::clamp((r.Left + r.Right) / 2, loX, hiX),
                std::clamp((r.Top + r.Bottom) / 2, loY, hiY)};
    f.DrawRect = {std::clamp(r.Left, loX, hiX), std::clamp(r.Top, loY, hiY),
                  std::clamp(r.Right, loX, hiX), std::clamp(r.Bottom, loY, hiY)};
    return f;
}

TStretchFrameShape StretchFrameShape(const TSelectionFrame& frame) {
    const int32_t l = frame.DrawRect.Left, t = frame.DrawRect.Top;
    const int32_t r = frame.DrawRect.Right, b = frame.DrawRect.Bottom;
    const int32_t mx = frame.Centre.X, my = frame.Centre.Y;
    TStretchFrameShape s;
    // The right and bottom edges are exclusive, so the +1 makes the dashed frame include pixel
    // column r and row b.
    s.Dashed = {l, t, r + 1, b + 1};
    // Each square spans 7 exclusive units, for example l-8 up to l-1 covers columns l-8 to l-2.
    // This leaves one free pixel between a handle and the frame line on every side. The top,
    // bottom, left and right handles are centred on the clamped centre, mx-3 to mx+3.
    s.Handles = {{
        {l - 8, t - 8, l - 1, t - 1},   // top-left
        {mx - 3, t - 8, mx + 4, t - 1}, // top
        {r + 2, t - 8, r + 9, t - 1},   // top-right
        {r + 2, my - 3, r + 9, my + 4}, // right
        {r + 2, b + 2, r + 9, b + 9},   // bottom-right
        {mx - 3, b + 2, mx + 4, b + 9}, // bottom
        {l - 8, b + 2, l - 1, b + 9},   // bottom-left
        {l - 8, my - 3, l - 1, my + 4}, // left
    }};
    return s;
}

TRotateSkewFrameShape RotateSkewFrameShape(const TSelectionFrame& frame) {
    const int32_t l = frame.DrawRect.Left, t = frame.DrawRect.Top;
    const int32_t r = frame.DrawRect.Right, b = frame.DrawRect.Bottom;
    const int32_t mx = frame.Centre.X, my = frame.Centre.Y;
    TRotateSkewFrameShape s;
    // Each arc box is 9 by 9, reaching 5 pixels outside the frame corner and 4 inside on the left
    // or top, and 3 outside and 6 inside on the right or bottom. Each arc spans 90 degrees
    // starting at 90, 0, 270 or 180.
    s.Corners = {{
        {{l - 5, t - 5, l + 4, t + 4}, 90, 90},  // top-left: up and to the left
        {{r - 3, t - 5, r + 6, t + 4}, 0, 90},   // top-right
        {{r - 3, b - 3, r + 6, b + 6}, 270, 90}, // bottom-right
        {{l - 5, b - 3, l + 4, b + 6}, 180, 90}, // bottom-left
    }};
    // Each bar is 7 pixels long and 1 thick, sitting 4 pixels outside the left or top edge, or 5
    // outside the right or bottom edge.
    s.EdgeBars = {{
        {mx - 3, t - 4, mx + 4, t - 3}, // top
        {r + 5, my - 3, r + 6, my + 4}, // right
        {mx - 3, b + 5, mx + 4, b + 6}, // bottom
        {l - 4, my - 3, l - 3, my + 4}, // left
    }};
    return s;
}

} // namespace qlr
