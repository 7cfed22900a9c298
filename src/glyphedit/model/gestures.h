#pragma once

#include "glyphedit/model/edit_records.h"
#include "glyphedit/model/guide_lines.h"
#include "glyphedit/model/view_mapping.h"
#include "raster/device_geometry.h"

#include <array>
#include <cstdint>
#include <span>

namespace qlr {

// The arithmetic of the editor's mouse gestures: plain functions of the press
// point, the current point and the view. Window positions are pixels.

// A press turns into a drag when the mouse has moved more than 4 pixels
// horizontally or at least 5 vertically.
bool BeyondDragThreshold(TDevicePoint press, TDevicePoint current);

// Moving contours by (dx, dy) pixels: the offset (font units, y downwards)
// that puts the frame's top-left corner on whole font units.
TOffsetRecord ContourMoveOffset(const TViewMapping& view, const TIntRect& frame, int32_t dx,
                                int32_t dy);
// Moving points by (dx, dy) pixels: the exact offset in font units, y downwards.
TOffsetRecord PointMoveOffset(const TViewMapping& view, int32_t dx, int32_t dy);
// The preview of a contour move: the frame shifted, held within 5 pixels of the window.
TIntRect MovedFramePreview(const TIntRect& frame, int32_t dx, int32_t dy, int32_t width,
                           int32_t height);

// The stretch a frame handle (0 ... 8) dragged by (dx, dy) pixels asks for:
// scales of at least 0.01 in magnitude, equal magnitudes at a corner, the
// anchor (the opposite corner or edge) in font units, and the new frame
// snapped to whole font units for the preview.
TStretchRecord StretchFromHandle(int handle, const TIntRect& frame, int32_t dx, int32_t dy,
                                 const TViewMapping& view);

// The angle of a window position seen from the centre, in radians from the
// downward vertical towards the right (-pi/2 ... 3 pi/2), 0 at the centre itself.
double AngleAt(TDevicePoint centre, double x, double y);
// The preview angle: current minus start, brought into (-pi, pi].
double RotationDragAngle(double startAngle, double currentAngle);
// A rotation released with the last drag point: angle = start angle - drag
// angle, about the frame centre in font units.
TRotationRecord RotationFromDrag(TDevicePoint centre, TDevicePoint press, TDevicePoint drag,
                                 const TViewMapping& view);
// The frame's corners (top-left, top-right, bottom-right, bottom-left) turned
// about the centre as a rotation by the preview angle shows them.
std::array<TScreenPoint, 4> RotatedFramePreview(const TIntRect& frame, TDevicePoint centre,
                                                double previewAngle);

// The skew an edge handle (2, 4, 6, 8) dragged by (dx, dy) pixels asks for.
TSkewRecord SkewFromHandle(int handle, const TIntRect& frame, int32_t dx, int32_t dy,
                           const TViewMapping& view);
// The frame's corners with the dragged edge shifted along itself.
std::array<TDevicePoint, 4> SkewedFramePreview(int handle, const TIntRect& frame, int32_t dx,
                                               int32_t dy);
// How far the dragged edge moves: dx for the top and bottom handles, dy for the sides.
double SkewShift(int handle, int32_t dx, int32_t dy);

// Snapping to guide lines. Of the guides in order, the first that has a
// position within 10 pixels wins, and of its positions the nearest: the
// result is what to add to the mouse coordinate so that position lands on
// the guide (0 when no guide is near).
int32_t SnapAdjustment(std::span<const int32_t> positions, std::span<const int32_t> guides);
// The guides' window rows and columns.
std::vector<int32_t> HorizontalGuidePixels(const TGuideLines& guides, const TViewMapping& view);
std::vector<int32_t> VerticalGuidePixels(const TGuideLines& guides, const TViewMapping& view);
// The mouse of a contour move, snapped so a moved frame edge lies on a guide.
TDevicePoint SnapContourDrag(const TIntRect& frame, TDevicePoint press, TDevicePoint mouse,
                             const TGuideLines& guides, const TViewMapping& view);
// The mouse of a point move: the selected points' window positions (before
// the move) against the guides.
TDevicePoint SnapPointDrag(std::span<const TDevicePoint> points, TDevicePoint press,
                           TDevicePoint mouse, const TGuideLines& guides, const TViewMapping& view);
// The mouse of a stretch: the edges the handle drags against the guides.
TDevicePoint SnapStretchDrag(int handle, const TIntRect& frame, TDevicePoint press,
                             TDevicePoint mouse, const TGuideLines& guides,
                             const TViewMapping& view);

// The zoom tool released: a click (or a small rectangle) doubles the zoom, a
// rectangle fills the window with its larger relative extent; the middle of
// the rectangle comes to the window centre.
struct TZoomChange {
    double Zoom = 100;
    int32_t HPos = 0, VPos = 0;
};
TZoomChange ZoomToolResult(const TViewMapping& view, bool rectangle, TDevicePoint press,
                           TDevicePoint release);

// A line dragged at a window position follows whole font units: the
// position converted to font units, rounded and converted back.
int32_t SnapRowToFontUnits(const TViewMapping& view, int32_t y);
int32_t SnapColumnToFontUnits(const TViewMapping& view, int32_t x);
// The font coordinate (rounded) of a window row or column.
int32_t FontYAt(const TViewMapping& view, int32_t y);
int32_t FontXAt(const TViewMapping& view, int32_t x);

} // namespace qlr
