/*
 * Fills built polygons on a canvas under the winding rule, then puts the canvas's previous rule
 * back.
 */
#include "raster/polygon_fill.h"

namespace qlr {

bool FillPolygons(TCanvas& canvas, const TPolygons& polygons, TColor brush) {
    if (polygons.Count() == 0)
        return false;
    const TPolyFillMode previous = canvas.SetPolyFillMode(TPolyFillMode::Winding);
    canvas.SetBrushColor(brush);
    const bool ok = polygons.Count() == 1 ? canvas.Polygon(polygons.Points)
                                          : canvas.PolyPolygon(polygons.Points, polygons.Lengths);
    // The rule is restored before the result is returned, so a failed fill leaves the caller's
    // rule in place too.
    canvas.SetPolyFillMode(previous);
    return ok;
}

} // namespace qlr
