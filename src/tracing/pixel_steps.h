#pragma once

#include "tracing/dynamic_array.h"
#include "tracing/trace_image.h"

#include <cstdint>

namespace qlr {

// The tracer's steps on the pixel grid, in pipeline order.

// Ink (1) where brightness = sqrt((R² + G² + B²) / 3) <= threshold, else 0;
// the other way round when negative.
void Binarise(const TTraceImage& image, uint8_t threshold, bool negative, TDynamicArray& grid);

// Empties the first and last row and column, so no shape touches the edge.
void ClearBorder(TDynamicArray& grid);

// passes > 0 grow passes: a cell with an ink neighbour becomes ink.
// passes < 0 shrink passes: a cell becomes ink exactly when none of its
// neighbours is empty (the cell itself does not count), so ink beside the
// background disappears and a lone background cell inside ink fills.
// Neighbours are the up to eight cells around that lie inside the image.
void ErodeDilate(TDynamicArray& grid, int passes);

// Rewrites each ink cell into its pixel code (ink plus the corners that lie on
// the boundary, plus inner corners when includeDiagonals) and each other cell to 0.
void ClassifyCorners(TDynamicArray& grid, bool includeDiagonals);

} // namespace qlr
