#pragma once

#include "glyphedit/model/outline_points.h"
#include "glyphedit/model/view_mapping.h"
#include "raster/device_geometry.h"

#include <vector>

namespace qlr {

// What the window draws (black, inverting) while a contour is built by clicking.
struct TNewContourPreview {
    struct TMark {
        TDevicePoint Position;
        bool OnCurve = true; // a square, else a circle
        bool First = false;  // 4 x 4 pixels, the others 6 x 6
    };
    std::vector<TMark> Marks;
    // The path so far as one polyline: straight between on-curve points,
    // flattened quadratic curves where off-curve points lie between, and a
    // last segment to the mouse (or, closed, back to the first point).
    std::vector<TDevicePoint> Path;
    TDevicePoint Mouse; // a 6 x 6 square
};

// `closed` while the mouse is over the buttons of the "New Contour" window:
// the preview shows the contour as Apply would close it. Off-curve points after
// the last on-curve one are joined by straight lines until an end point comes.
TNewContourPreview BuildNewContourPreview(const TTrueTypeContour& contour, const TViewMapping& view,
                                          TDevicePoint mouse, bool closed);

} // namespace qlr
