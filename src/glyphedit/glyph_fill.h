#pragma once

#include "raster/polygon_builder.h"

#include <cstddef>
#include <cstdint>

// The editor's filled glyph on 32-bit pixels: closed polygons in device
// pixels filled under the winding rule, their edges drawn one pixel wide on
// top. The editor repaints a glyph of thousands of points on every step of a
// live drag; a plain scanline fill of the polygons the model already clipped
// costs a fraction of a general path fill.

struct TPixelBuffer {
    uint32_t* Bits = nullptr;
    int32_t Width = 0, Height = 0;
    ptrdiff_t Stride = 0; // pixels from one row to the next
};

// Every pixel whose centre has a non-zero winding number takes the colour.
void FillWinding(const TPixelBuffer& buffer, const qlr::TPolygons& polygons, uint32_t colour);

// Each polygon's edges, one pixel wide: from each corner to the next, the
// next corner left to the following edge.
void DrawPolygonEdges(const TPixelBuffer& buffer, const qlr::TPolygons& polygons, uint32_t colour);
