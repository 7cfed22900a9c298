#pragma once

#include "font/glyph_data.h"

#include <vector>

namespace qlr {

// One traced contour in font units (y upwards), ready for the glyph editor:
// on-curve points and quadratic off-curve control points in outline order.
// X and Y are whole numbers. Outer contours run anticlockwise, holes the other
// way round; a non-zero winding fill sees them as drawn.
struct TTracedContour {
    std::vector<TGlyphPoint> Points;
};

using TTracedContours = std::vector<TTracedContour>;

} // namespace qlr
