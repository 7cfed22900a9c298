#pragma once

#include "raster/canvas.h"
#include "raster/polygon_builder.h"

namespace qlr {

// Fills the polygons on the canvas with the winding rule in the brush colour
// (the pen stays as the caller set it): one poly-polygon fill for two or more,
// a single polygon fill for one. The canvas's fill rule is restored afterwards.
// Returns the fill call's result; false when there is no polygon.
bool FillPolygons(TCanvas& canvas, const TPolygons& polygons, TColor brush);

} // namespace qlr
