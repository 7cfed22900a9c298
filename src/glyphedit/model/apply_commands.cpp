// Commands that transform the selection: the Apply buttons of the Transform
// tool window and the releases of the mouse drags. Each is one undo action.
#include "glyphedit/model/gestures.h"
#include "glyphedit/model/glyph_edit_model.h"

#include <numbers>
#include <optional>

namespace qlr {

// The frame centre is in drawing-area pixels. Converted to font units, it becomes the anchor for
// rotating, stretching and skewing.
TFontPoint TGlyphEditModel::FrameCentreInFont(const TSelectionFrame& frame) const {
    return view_.ScreenToFont(frame.Centre.X, frame.Centre.Y);
}

// The frame the contour commands work from. The last redraw may have had no
// rectangles to measure (coordinates beyond the drawing range at this zoom):
// then there is no frame, and the commands do nothing rather than work from
// an empty one.
std::optional<TSelectionFrame> TGlyphEditModel::ContourCommandFrame() const {
    // Point mode, or an empty contour selection, has no frame.
    if (!contourMode_ || selectedContours_.Empty())
        return std::nullopt;
    TSelectionFrame frame = SelectionFrame();
    if (!frame.Visible)
        return std::nullopt;
    return frame;
}

void TGlyphEditModel::ApplyPosition(std::optional<int32_t> x, std::optional<int32_t> y,
                                    TCheckState onCurve) {
    if (contourMode_) {
        const std::optional<TSelectionFrame> frame = ContourCommandFrame();
        if (!frame)
            return;
        // The lower-left corner of the frame lands on (X, Y); an empty box leaves its axis.
        const TFontPoint p = view_.ScreenToFont(frame->Rect.Left, frame->Rect.Bottom);
        // Example: with the frame's lower-left corner at font (100, 50), X = 300 and Y = 0 give
        // the offset (200, 50). The y component is p.Y - Y, so it counts opposite to font y.
        const TOffsetRecord offset{x ? *x - p.X : 0.0, y ? p.Y - *y : 0.0};
        const std::vector<uint16_t> contours = selectedContours_.ToVector();
        RunAction("Move contours", [&] { MoveContours(offset, contours); });
        return;
    }
    if (selectedPoints_.Empty())
        return;
    const std::vector<uint16_t> points = selectedPoints_.ToVector();
    // Redraws stay locked through all the single-point moves and the flag change, and the lock is
    // released when the function returns.
    const TScopedRedrawLock lock(*this);
    // Each move changes only its own point, so the positions read once stay current.
    const TGlyphOutline outline = Outline();
    RunAction("Change points", [&] {
        for (const uint16_t n : points) {
            // Point numbers are 1-based, and numbers outside the outline are skipped.
            if (n < 1 || n > outline.Points.size())
                continue;
            const TGlyphPoint& p = outline.Points[n - 1];
            // Each point gets its own offset, so all of them land on the same X or Y. For example,
            // a point at x 40 with X = 100 moves by 60.
            const TOffsetRecord offset{x ? *x - p.X : 0.0, y ? p.Y - *y : 0.0};
            const uint16_t one[] = {n};
            MovePoints(offset, one);
        }
        // Grayed leaves the on-curve flags as they are. Checked passes the single value 1 and
        // Unchecked passes 0 for the listed points.
        if (onCurve != TCheckState::Grayed) {
            const uint8_t flag[] = {uint8_t(onCurve == TCheckState::Checked ? 1 : 0)};
            ChangePointFlags(points, flag);
        }
    });
}

void TGlyphEditModel::ApplyRotation(double degrees) {
    const std::optional<TSelectionFrame> frame = ContourCommandFrame();
    if (!frame)
        return;
    const TFontPoint c = FrameCentreInFont(*frame);
    // Degrees become radians: 90 gives π/2, about 1.5708, turning about the frame centre.
    const TRotationRecord rotation{degrees / 360.0 * 2 * std::numbers::pi, c.X, c.Y};
    const std::vector<uint16_t> contours = selectedContours_.ToVector();
    RunAction("Rotate contours", [&] { RotateContours(rotation, contours); });
}

void TGlyphEditModel::StretchSelectedAboutCentre(const char* action, const TSelectionFrame& frame,
                                                 double scaleX, double scaleY) {
    const TFontPoint c = FrameCentreInFont(frame);
    TStretchRecord stretch;
    // The record holds the frame in pixels, and the scales and the anchor in font units.
    stretch.Frame = frame.Rect;
    stretch.ScaleX = scaleX;
    stretch.ScaleY = scaleY;
    stretch.AnchorX = c.X;
    stretch.AnchorY = c.Y;
    const std::vector<uint16_t> contours = selectedContours_.ToVector();
    RunAction(action, [&] { StretchContours(stretch, contours); });
}

void TGlyphEditModel::ApplyScale(double horizontalPercent, double verticalPercent) {
    // Percent becomes a factor: 150 and 100 give 1.5 and 1, widening the selection by half.
    if (const std::optional<TSelectionFrame> frame = ContourCommandFrame())
        StretchSelectedAboutCentre("Stretch contours", *frame, horizontalPercent / 100.0,
                                   verticalPercent / 100.0);
}

void TGlyphEditModel::ApplyMirror(bool horizontal, bool vertical) {
    // A mirror is a stretch by -1 on each flipped axis, about the same centre.
    if (const std::optional<TSelectionFrame> frame = ContourCommandFrame())
        StretchSelectedAboutCentre("Mirror contours", *frame, horizontal ? -1 : 1,
                                   vertical ? -1 : 1);
}

void TGlyphEditModel::ApplySize(int32_t width, int32_t height) {
    const std::optional<TSelectionFrame> frame = ContourCommandFrame();
    if (!frame)
        return;
    const TFontPoint topLeft = view_.ScreenToFont(frame->Rect.Left, frame->Rect.Top);
    const TFontPoint bottomRight = view_.ScreenToFont(frame->Rect.Right, frame->Rect.Bottom);
    // The frame's size in font units. The height is top minus bottom because font y grows upwards.
    // For example, a frame 200 units wide with width 300 gives a factor of 1.5; a zero extent
    // leaves its axis at 1.
    const double w = bottomRight.X - topLeft.X;
    const double h = topLeft.Y - bottomRight.Y;
    StretchSelectedAboutCentre("Resize contours", *frame, w != 0 ? width / w : 1,
                               h != 0 ? height / h : 1);
}

void TGlyphEditModel::ApplySkew(double horizontal, double vertical) {
    const std::optional<TSelectionFrame> frame = ContourCommandFrame();
    // Zero skew on both axes returns before any undo action is recorded.
    if (!frame || (horizontal == 0 && vertical == 0))
        return;
    const TFontPoint c = FrameCentreInFont(*frame);
    const std::vector<uint16_t> contours = selectedContours_.ToVector();
    // When both skews are given, they form one action under one lock: horizontal first, then
    // vertical, both about the same centre.
    const TScopedRedrawLock lock(*this);
    RunAction("Skew contours", [&] {
        if (horizontal != 0)
            SkewContours({horizontal, 0, c.X, c.Y}, contours);
        if (vertical != 0)
            SkewContours({0, vertical, c.X, c.Y}, contours);
    });
}

// ---------------------------------------------------------------------------
// Releases of mouse drags

void TGlyphEditModel::FinishContourMove(int32_t dx, int32_t dy) {
    const std::optional<TSelectionFrame> frame = ContourCommandFrame();
    if (!frame)
        return;
    // dx and dy are the drag in pixels. ContourMoveOffset turns them into an offset record from
    // the view and the frame rectangle.
    const TOffsetRecord offset = ContourMoveOffset(view_, frame->Rect, dx, dy);
    const std::vector<uint16_t> contours = selectedContours_.ToVector();
    RunAction("Move contours", [&] { MoveContours(offset, contours); });
}

void TGlyphEditModel::FinishPointMove(int32_t dx, int32_t dy) {
    // Only point mode moves points; contour moves go through the frame.
    if (contourMode_ || selectedPoints_.Empty())
        return;
    const TOffsetRecord offset = PointMoveOffset(view_, dx, dy);
    const std::vector<uint16_t> points = selectedPoints_.ToVector();
    RunAction("Move points", [&] { MovePoints(offset, points); });
}

void TGlyphEditModel::FinishHandleDrag(int handle, TDevicePoint press, TDevicePoint drag) {
    const std::optional<TSelectionFrame> found = ContourCommandFrame();
    // Handle numbers outside kHandleTopLeft ... kHandleLeft are ignored.
    if (!found || handle < kHandleTopLeft || handle > kHandleLeft)
        return;
    const TSelectionFrame& frame = *found;
    const int32_t dx = drag.X - press.X, dy = drag.Y - press.Y;
    const std::vector<uint16_t> contours = selectedContours_.ToVector();
    // In a stretch frame every handle stretches. In any other frame type, odd handles (corners)
    // rotate and even handles (edges) skew.
    if (frameType_ == kFrameStretch) {
        const TStretchRecord stretch = StretchFromHandle(handle, frame.Rect, dx, dy, view_);
        RunAction("Stretch contours", [&] { StretchContours(stretch, contours); });
    } else if (handle % 2 == 1) { // a corner turns
        // The rotation uses the press and drag positions about the frame centre, not dx and dy.
        const TRotationRecord rotation = RotationFromDrag(frame.Centre, press, drag, view_);
        RunAction("Rotate contours", [&] { RotateContours(rotation, contours); });
    } else { // an edge skews
        const TSkewRecord skew = SkewFromHandle(handle, frame.Rect, dx, dy, view_);
        RunAction("Skew contours", [&] { SkewContours(skew, contours); });
    }
}

} // namespace qlr
