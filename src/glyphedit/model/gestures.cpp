/*
 * Turns mouse drags in the glyph editor into transform records and on-screen previews. These cover
 * move offsets, stretches and skews from frame handles, rotations from angles about a centre, and
 * the zoom tool's new zoom and scroll. Font-unit values come from the TViewMapping passed in, and
 * several results snap to whole font units by rounding in font space and mapping back. The
 * snapping helpers compare moved frame edges or points with guide lines in pixels and shift the
 * mouse by the nearest distance. The functions keep no state, so each result depends only on its
 * arguments.
 */
#include "glyphedit/model/gestures.h"

#include "glyphedit/model/selection_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace qlr {

// A drag starts only once x has moved more than 4 pixels or y 5 or more. The int64 casts keep the
// differences from overflowing.
bool BeyondDragThreshold(TDevicePoint press, TDevicePoint current) {
    return std::abs(int64_t(current.X) - press.X) > 4 ||
           std::abs(int64_t(current.Y) - press.Y) >= 5;
}

TOffsetRecord ContourMoveOffset(const TViewMapping& view, const TIntRect& frame, int32_t dx,
                                int32_t dy) {
    // The moved top-left corner is rounded to whole font units and mapped back, so the resulting
    // offset moves contours by whole units. The screen distance is then scaled by 1000 / Zoom into
    // the record's units.
    const TFontPoint p = view.ScreenToFont(double(frame.Left) + dx, double(frame.Top) + dy);
    const TScreenPoint s = view.FontToScreen(std::nearbyint(p.X), std::nearbyint(p.Y));
    return {(s.X - frame.Left) * 1000.0 / view.Zoom, (s.Y - frame.Top) * 1000.0 / view.Zoom};
}

TOffsetRecord PointMoveOffset(const TViewMapping& view, int32_t dx, int32_t dy) {
    // Unlike the contour move, point moves are not rounded to whole units.
    return {dx * 1000.0 / view.Zoom, dy * 1000.0 / view.Zoom};
}

TIntRect MovedFramePreview(const TIntRect& frame, int32_t dx, int32_t dy, int32_t width,
                           int32_t height) {
    // Preview edges are kept within 5 pixels outside the window; the int64 sum cannot overflow
    // before clamping.
    const auto x = [&](int32_t v) {
        return int32_t(std::clamp<int64_t>(int64_t(v) + dx, -5, width + 5));
    };
    const auto y = [&](int32_t v) {
        return int32_t(std::clamp<int64_t>(int64_t(v) + dy, -5, height + 5));
    };
    return {x(frame.Left), y(frame.Top), x(frame.Right), y(frame.Bottom)};
}

namespace {

// A scale of magnitude below 0.01 becomes 0.01 with its sign (+0.01 for 0).
double FloorScale(double s) {
    if (std::fabs(s) >= 0.01)
        return s;
    return s < 0 ? -0.01 : 0.01;
}

bool IsCorner(int handle) {
    return handle == kHandleTopLeft || handle == kHandleTopRight || handle == kHandleBottomRight ||
           handle == kHandleBottomLeft;
}

} // namespace

TStretchRecord StretchFromHandle(int handle, const TIntRect& frame, int32_t dx, int32_t dy,
                                 const TViewMapping& view) {
    const double l = frame.Left, t = frame.Top, r = frame.Right, b = frame.Bottom;
    // A zero width or height is treated as 1 to avoid dividing by zero.
    const double w = r - l != 0 ? r - l : 1, h = b - t != 0 ? b - t : 1;
    const double mx = (l + r) / 2, my = (t + b) / 2;
    double sx = 1, sy = 1, ax = mx, ay = my;
    switch (handle) {
    case kHandleTopLeft:
        // The corner opposite the handle is the anchor. With w = 100, dragging the top-left handle
        // right by 20 gives sx = 1 - 20/100 = 0.8.
        sx = 1 - dx / w, sy = 1 - dy / h, ax = r, ay = b;
        break;
    case kHandleTop:
        sy = 1 - dy / h, ay = b;
        break;
    case kHandleTopRight:
        sx = 1 + dx / w, sy = 1 - dy / h, ax = l, ay = b;
        break;
    case kHandleRight:
        sx = 1 + dx / w, ax = l;
        break;
    case kHandleBottomRight:
        sx = 1 + dx / w, sy = 1 + dy / h, ax = l, ay = t;
        break;
    case kHandleBottom:
        sy = 1 + dy / h, ay = t;
        break;
    case kHandleBottomLeft:
        sx = 1 - dx / w, sy = 1 + dy / h, ax = r, ay = t;
        break;
    case kHandleLeft:
        sx = 1 - dx / w, ax = r;
        break;
    default:
        break;
    }
    // Keeps scales away from zero so the contours never collapse; dragging the right handle left
    // by the full width gives sx = 0, which becomes 0.01.
    sx = FloorScale(sx);
    sy = FloorScale(sy);
    // Corner handles scale uniformly: the smaller magnitude wins and each axis keeps its sign, so
    // sx = 1.5 and sy = -0.8 become 0.8 and -0.8.
    if (IsCorner(handle)) {
        const double m = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(m, sx);
        sy = std::copysign(m, sy);
    }

    TStretchRecord rec;
    rec.ScaleX = sx;
    rec.ScaleY = sy;
    // The new frame, its corners on whole font units.
    const auto snapped = [&](double x, double y) {
        const TFontPoint f = view.ScreenToFont(x, y);
        return view.FontToPixel(std::nearbyint(f.X), std::nearbyint(f.Y));
    };
    TDevicePoint a, c;
    // With no handle the frame is only moved by dx, dy, and both scales stay 1.
    if (handle == kHandleNone) {
        a = snapped(l + dx, t + dy);
        c = snapped(r + dx, b + dy);
    } else {
        // Frame corners are scaled about the anchor and snapped. The min and max below reorder
        // them when a negative scale flips the frame.
        a = snapped(ax + (l - ax) * sx, ay + (t - ay) * sy);
        c = snapped(ax + (r - ax) * sx, ay + (b - ay) * sy);
    }
    rec.Frame = {std::min(a.X, c.X), std::min(a.Y, c.Y), std::max(a.X, c.X), std::max(a.Y, c.Y)};
    // The anchor itself is converted to font units without rounding.
    const TFontPoint anchor = view.ScreenToFont(ax, ay);
    rec.AnchorX = anchor.X;
    rec.AnchorY = anchor.Y;
    return rec;
}

// Measures the angle from the downward y axis, using atan(dx/dy) below the centre and adding pi
// above it. Straight right gives pi/2, straight left gives 3pi/2, and the centre itself gives 0,
// so results fall in (-pi/2, 3pi/2]. A point 10 right of and 10 below the centre gives pi/4.
double AngleAt(TDevicePoint centre, double x, double y) {
    const double dx = x - centre.X, dy = y - centre.Y;
    if (dy != 0) {
        const double a = std::atan(dx / dy);
        return dy < 0 ? a + std::numbers::pi : a;
    }
    if (dx > 0)
        return std::numbers::pi / 2;
    if (dx < 0)
        return 3 * std::numbers::pi / 2;
    return 0;
}

double RotationDragAngle(double startAngle, double currentAngle) {
    // Wraps the difference into (-pi, pi], so 3pi/2 - 0 becomes -pi/2 and crossing the seam does
    // not turn the long way round.
    double a = currentAngle - startAngle;
    if (a > std::numbers::pi)
        a -= 2 * std::numbers::pi;
    else if (a <= -std::numbers::pi)
        a += 2 * std::numbers::pi;
    return a;
}

TRotationRecord RotationFromDrag(TDevicePoint centre, TDevicePoint press, TDevicePoint drag,
                                 const TViewMapping& view) {
    const TFontPoint c = view.ScreenToFont(centre.X, centre.Y);
    return {AngleAt(centre, press.X, press.Y) - AngleAt(centre, drag.X, drag.Y), c.X, c.Y};
}

std::array<TScreenPoint, 4> RotatedFramePreview(const TIntRect& frame, TDevicePoint centre,
                                                double previewAngle) {
    // The drag angle grows anticlockwise on the screen (y downwards).
    const double c = std::cos(previewAngle), s = std::sin(previewAngle);
    const auto turn = [&](double x, double y) {
        const double u = x - centre.X, v = y - centre.Y;
        // Rotation with y pointing down: at angle pi/2, a point 10 right of the centre (u = 10, v
        // = 0) maps to (centre.X, centre.Y - 10), directly above.
        return TScreenPoint{centre.X + c * u + s * v, centre.Y - s * u + c * v};
    };
    return {turn(frame.Left, frame.Top), turn(frame.Right, frame.Top),
            turn(frame.Right, frame.Bottom), turn(frame.Left, frame.Bottom)};
}

TSkewRecord SkewFromHandle(int handle, const TIntRect& frame, int32_t dx, int32_t dy,
                           const TViewMapping& view) {
    // A zero-sized frame uses 1 for the divisor.
    const double w = frame.Right - frame.Left != 0 ? frame.Right - frame.Left : 1;
    const double h = frame.Bottom - frame.Top != 0 ? frame.Bottom - frame.Top : 1;
    const double mx = (frame.Left + frame.Right) / 2.0, my = (frame.Top + frame.Bottom) / 2.0;
    TSkewRecord rec;
    TFontPoint anchor = view.ScreenToFont(mx, my);
    switch (handle) {
    case kHandleTop:
        // The top handle shears horizontally about the bottom edge. Dragging it 50 pixels right on
        // a 100-pixel-tall frame gives FactorX 0.5, and the bottom handle takes the opposite sign
        // about the top edge.
        rec.FactorX = dx / h;
        anchor = view.ScreenToFont(mx, frame.Bottom);
        break;
    case kHandleBottom:
        rec.FactorX = -dx / h;
        anchor = view.ScreenToFont(mx, frame.Top);
        break;
    case kHandleRight:
        // Side handles set FactorY, with opposite signs for right and left, about the midpoint of
        // the opposite side.
        rec.FactorY = -dy / w;
        anchor = view.ScreenToFont(frame.Left, my);
        break;
    case kHandleLeft:
        rec.FactorY = dy / w;
        anchor = view.ScreenToFont(frame.Right, my);
        break;
    default:
        break;
    }
    rec.AnchorX = anchor.X;
    rec.AnchorY = anchor.Y;
    return rec;
}

std::array<TDevicePoint, 4> SkewedFramePreview(int handle, const TIntRect& frame, int32_t dx,
                                               int32_t dy) {
    // Only the two corners on the dragged edge move, giving a parallelogram preview.
    std::array<TDevicePoint, 4> q{{{frame.Left, frame.Top},
                                   {frame.Right, frame.Top},
                                   {frame.Right, frame.Bottom},
                                   {frame.Left, frame.Bottom}}};
    switch (handle) {
    case kHandleTop:
        q[0].X += dx, q[1].X += dx;
        break;
    case kHandleBottom:
        q[2].X += dx, q[3].X += dx;
        break;
    case kHandleRight:
        q[1].Y += dy, q[2].Y += dy;
        break;
    case kHandleLeft:
        q[0].Y += dy, q[3].Y += dy;
        break;
    default:
        break;
    }
    return q;
}

double SkewShift(int handle, int32_t dx, int32_t dy) {
    // The drag distance along the skew direction: horizontal for the top and bottom handles,
    // vertical for the others.
    return handle == kHandleTop || handle == kHandleBottom ? dx : dy;
}

// ---------------------------------------------------------------------------
// Snapping

int32_t SnapAdjustment(std::span<const int32_t> positions, std::span<const int32_t> guides) {
    // Guides are tried in order, and the first guide with a position within 10 pixels wins, using
    // its nearest position. The result is the signed shift guide minus position, so positions {95,
    // 200} with guide 100 give 5.
    for (const int32_t g : guides) {
        bool found = false;
        int64_t best = 0;
        for (const int32_t p : positions) {
            const int64_t d = int64_t(g) - p;
            if (std::llabs(d) <= 10 && (!found || std::llabs(d) < std::llabs(best))) {
                best = d;
                found = true;
            }
        }
        if (found)
            return int32_t(best);
    }
    return 0;
}

std::vector<int32_t> HorizontalGuidePixels(const TGuideLines& guides, const TViewMapping& view) {
    std::vector<int32_t> rows;
    for (const int32_t y : guides.Horizontal())
        rows.push_back(view.PixelY(y));
    return rows;
}

std::vector<int32_t> VerticalGuidePixels(const TGuideLines& guides, const TViewMapping& view) {
    std::vector<int32_t> columns;
    for (const int32_t x : guides.Vertical())
        columns.push_back(view.PixelX(x));
    return columns;
}

TDevicePoint SnapContourDrag(const TIntRect& frame, TDevicePoint press, TDevicePoint mouse,
                             const TGuideLines& guides, const TViewMapping& view) {
    const int32_t dx = mouse.X - press.X, dy = mouse.Y - press.Y;
    // Only the moved frame's top and bottom edges snap to horizontal guides, and its left and
    // right edges to vertical ones.
    const int32_t rows[] = {frame.Top + dy, frame.Bottom + dy};
    const int32_t columns[] = {frame.Left + dx, frame.Right + dx};
    return {mouse.X + SnapAdjustment(columns, VerticalGuidePixels(guides, view)),
            mouse.Y + SnapAdjustment(rows, HorizontalGuidePixels(guides, view))};
}

TDevicePoint SnapPointDrag(std::span<const TDevicePoint> points, TDevicePoint press,
                           TDevicePoint mouse, const TGuideLines& guides,
                           const TViewMapping& view) {
    const int32_t dx = mouse.X - press.X, dy = mouse.Y - press.Y;
    std::vector<int32_t> rows, columns;
    // Every dragged point can snap; the nearest one to the first matching guide decides the shift.
    for (const TDevicePoint& p : points) {
        columns.push_back(p.X + dx);
        rows.push_back(p.Y + dy);
    }
    return {mouse.X + SnapAdjustment(columns, VerticalGuidePixels(guides, view)),
            mouse.Y + SnapAdjustment(rows, HorizontalGuidePixels(guides, view))};
}

TDevicePoint SnapStretchDrag(int handle, const TIntRect& frame, TDevicePoint press,
                             TDevicePoint mouse, const TGuideLines& guides,
                             const TViewMapping& view) {
    const int32_t dx = mouse.X - press.X, dy = mouse.Y - press.Y;
    std::vector<int32_t> rows, columns;
    // Only the edges the handle moves can snap.
    if (handle == kHandleTopLeft || handle == kHandleTop || handle == kHandleTopRight)
        rows.push_back(frame.Top + dy);
    if (handle == kHandleBottomLeft || handle == kHandleBottom || handle == kHandleBottomRight)
        rows.push_back(frame.Bottom + dy);
    if (handle == kHandleTopLeft || handle == kHandleLeft || handle == kHandleBottomLeft)
        columns.push_back(frame.Left + dx);
    if (handle == kHandleTopRight || handle == kHandleRight || handle == kHandleBottomRight)
        columns.push_back(frame.Right + dx);
    return {mouse.X + SnapAdjustment(columns, VerticalGuidePixels(guides, view)),
            mouse.Y + SnapAdjustment(rows, HorizontalGuidePixels(guides, view))};
}

// ---------------------------------------------------------------------------
// Zoom tool and dragged lines

TZoomChange ZoomToolResult(const TViewMapping& view, bool rectangle, TDevicePoint press,
                           TDevicePoint release) {
    const double adx = std::fabs(double(release.X) - press.X);
    const double ady = std::fabs(double(release.Y) - press.Y);
    // A plain click doubles the zoom.
    double zoom = view.Zoom * 2;
    // A rectangle more than 4 pixels in both directions fits its tighter axis to the window. In an
    // 800x600 window, a 200x100 rectangle gives 200/800 > 100/600, so the zoom becomes Zoom * 800
    // / 200, four times the current zoom.
    if (rectangle && adx > 4 && ady > 4) {
        zoom = adx / view.Width < ady / view.Height ? view.Zoom * view.Height / ady
                                                    : view.Zoom * view.Width / adx;
    }
    // Kept within the view's zoom limits.
    zoom = std::max(std::min(zoom, TViewMapping::kMaxZoom), TViewMapping::kMinZoom);
    TZoomChange z;
    z.Zoom = zoom;
    // Centres the view on the midpoint of press and release: the midpoint's offset from the window
    // centre plus the current position, scaled by the zoom ratio.
    z.HPos = RoundToInt(((double(press.X) + release.X) / 2 + view.HPos() - view.Width / 2.0) *
                        zoom / view.Zoom);
    z.VPos = RoundToInt(((double(press.Y) + release.Y) / 2 + view.VPos() - view.Height / 2.0) *
                        zoom / view.Zoom);
    return z;
}

int32_t FontYAt(const TViewMapping& view, int32_t y) {
    // Only the y coordinate of the conversion matters here, rounded to a whole font unit.
    return RoundToInt(view.ScreenToFont(0, y).Y);
}

int32_t FontXAt(const TViewMapping& view, int32_t x) {
    return RoundToInt(view.ScreenToFont(x, 0).X);
}

int32_t SnapRowToFontUnits(const TViewMapping& view, int32_t y) {
    // The row moves to the pixel of the nearest whole font unit.
    return view.PixelY(FontYAt(view, y));
}

int32_t SnapColumnToFontUnits(const TViewMapping& view, int32_t x) {
    return view.PixelX(FontXAt(view, x));
}

} // namespace qlr
