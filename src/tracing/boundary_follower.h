#pragma once

#include "tracing/dynamic_array.h"
#include "tracing/tracer_points.h"

#include <atomic>

namespace qlr {

// Follows every boundary of a classified grid (see ClassifyCorners) along the
// pixel corners into closed polygons of lattice points, consuming the corner
// and inner bits it visits. Polygons with fewer than minimumPoints points are
// dropped; the others are appended to contours. Each walk is a loop over the
// grid, so its length is bounded by the number of bits set.
void FollowBoundaries(TDynamicArray& grid, bool includeDiagonals, int minimumPoints,
                      TContourList& contours);

} // namespace qlr
