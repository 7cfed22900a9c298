#pragma once

#include <QImage>

namespace qlr {
class TGlyphEditModel;
class TEditInteraction;
} // namespace qlr

// The editor's drawing area, painted from the model's state.
//
// The glyph layer (white background, the design-space shading, the dot grid
// and the filled glyph) is painted in device pixels without antialiasing: at
// a device pixel ratio above 1 the glyph is filled at the device's resolution
// instead of scaling up the polygons of the model's (logical) hit tests.
//
// The overlays (selection frame or point marks, metric lines, guide lines,
// drag feedback, the contour being built) are painted in logical pixels. The
// inverting ones look as the inverting pen of old did (black shows white over
// the filled glyph), but nothing is erased by drawing it twice: each paint
// starts again from the glyph layer.

// The glyph layer for the model's current view. The image is made at the
// view's size times devicePixelRatio and carries that ratio.
void PaintGlyphLayer(QImage& image, const qlr::TGlyphEditModel& model, int gridDistance,
                     qreal devicePixelRatio);

// What the overlays show besides the model and the mouse state.
struct TOverlayOptions {
    bool ShowBearings = true;
    // While the mouse is over the "New Contour" buttons the contour being
    // built shows closed back to its first point.
    bool NewContourClosed = false;
};

// Paints the overlays onto a picture of the glyph layer (an RGB32 image
// carrying the device pixel ratio).
void PaintOverlays(QImage& frame, const qlr::TGlyphEditModel& model,
                   const qlr::TEditInteraction& interaction, const TOverlayOptions& options);
