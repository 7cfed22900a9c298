/*
 * Turns mouse, ruler and key events in a glyph editor into tool-state changes on model_, cursor
 * choices and a drag preview. MouseDown records press_ and either grabs a line to drag or sets a
 * pending press state. MouseMove and UpdateDrag promote that pending state to a drag once the
 * pointer passes the threshold, and rebuild preview_ on each move. MouseUp commits the result and
 * returns the tool to idle. A press on a ruler runs a separate new-guide drag marked by
 * lineDragState_ 1, while dragging an existing line uses 3, and while a new contour is being
 * drawn, mouse events only feed that contour.
 */
#include "glyphedit/model/interaction.h"

#include "glyphedit/model/gestures.h"
#include "glyphedit/model/status_texts.h"
#include "platform/settings.h"

#include <cstdlib>

namespace qlr {

namespace ts = tool_state;

void TEditInteraction::HandleCursor(int handle) {
    if (handle == kHandleNone) {
        cursor_ = TEditCursor::Default;
        return;
    }
    if (model_.FrameType() == kFrameStretch) {
        static constexpr TEditCursor kStretch[] = {
            TEditCursor::SizeNWSE, TEditCursor::SizeNS, TEditCursor::SizeNESW, TEditCursor::SizeWE,
            TEditCursor::SizeNWSE, TEditCursor::SizeNS, TEditCursor::SizeNESW, TEditCursor::SizeWE};
        // Handle codes run 1 ... 8 here, since kHandleNone returned above, so handle - 1 indexes
        // the eight-entry table.
        cursor_ = kStretch[handle - 1];
        return;
    }
    // On a rotate/skew frame, odd handles are the ones UpdateDrag rotates with, so they get the
    // cross. Of the even handles, top and bottom skew sideways (SizeWE) and the others skew
    // vertically (SizeNS).
    if (handle % 2 == 1)
        cursor_ = TEditCursor::Cross;
    else
        cursor_ = handle == kHandleTop || handle == kHandleBottom ? TEditCursor::SizeWE
                                                                  : TEditCursor::SizeNS;
}

TEditInteraction::TPressResult TEditInteraction::MouseDown(TDevicePoint p, bool leftButton,
                                                           bool shift) {
    // A click while drawing a new contour only adds a point and records no press, so the later
    // move and release are ignored as well.
    if (model_.ToolState() == ts::kNewContour) {
        model_.NewContourAddPoint(p.X, p.Y, leftButton);
        newContourMouse_ = p;
        return TPressResult::None;
    }
    // drag_ starts at the press point, so a release without movement commits a zero offset.
    press_ = drag_ = p;
    leftButtonDown_ = leftButton;
    draggedHorizontalGuide_ = draggedVerticalGuide_ = draggedMetricLine_ = 0;
    lineDragState_ = 0;
    ClearPreview();
    const TViewMapping& view = model_.View();

    // Lines are tried in a fixed order: horizontal guide, then vertical guide, then metric line.
    // Only the first hit is dragged.
    if (!model_.Guides().Horizontal().empty())
        draggedHorizontalGuide_ = model_.HorizontalGuideAt(p.Y);
    if (draggedHorizontalGuide_ == 0)
        draggedVerticalGuide_ = model_.VerticalGuideAt(p.X);
    if (draggedHorizontalGuide_ == 0 && draggedVerticalGuide_ == 0)
        draggedMetricLine_ = model_.MetricLineAt(p.X);

    // lineReference_ holds the grabbed line's window position, and MouseMove measures its start
    // threshold from it.
    if (draggedHorizontalGuide_ != 0) {
        const int32_t y = model_.Guides().Horizontal()[size_t(draggedHorizontalGuide_) - 1];
        lineReference_ = {view.PixelX(0), view.PixelY(y)};
    } else if (draggedVerticalGuide_ != 0) {
        const int32_t x = model_.Guides().Vertical()[size_t(draggedVerticalGuide_) - 1];
        lineReference_ = {view.PixelX(x), view.PixelY(0)};
    } else if (draggedMetricLine_ != 0) {
        const TMetricLines lines = model_.MetricLines();
        lineReference_ = {
            view.PixelX(draggedMetricLine_ == kMetricOrigin ? lines.OriginX : lines.AdvanceX), 0};
    } else if (model_.ToolState() == ts::kIdle) {
        if (model_.ContourMode()) {
            const int handle = model_.HandleAt(p.X, p.Y);
            // A frame handle wins over a contour under it, so ContourAt runs only when no handle
            // is hit.
            const int contour = handle == kHandleNone ? model_.ContourAt(p.X, p.Y) : 0;
            if (handle != kHandleNone) {
                HandleCursor(handle);
                activeHandle_ = handle;
                model_.SetToolState(ts::kPressedHandle);
            } else if (shift && leftButton) {
                // Shift-click toggles the contour in or out of the selection and switches to the
                // stretch frame. Shift on empty space prepares a rubber band, which toggles what
                // it encloses.
                if (contour != 0) {
                    model_.SetFrameType(kFrameStretch);
                    model_.ToggleContour(uint16_t(contour));
                } else {
                    model_.SetToolState(ts::kPressedEmpty);
                }
            } else if (contour != 0) {
                // clickedSelected_ lets MouseUp tell a click on an already selected contour, which
                // flips the frame type, from a click that has just selected it.
                clickedSelected_ = model_.IsContourSelected(uint16_t(contour));
                if (!clickedSelected_) {
                    const uint16_t one[] = {uint16_t(contour)};
                    model_.SetContourSelection(one);
                    model_.SetFrameType(kFrameStretch);
                }
                contourPressed_ = true;
                // The live redraw of the drag displaces the frame's rectangles,
                // so the drag measures from the frame as it is now.
                pressFrame_ = model_.SelectionFrame();
                model_.SetToolState(ts::kPressedContour);
            } else {
                model_.ClearContourSelection();
                model_.SetToolState(ts::kPressedEmpty);
            }
        } else {
            const int point = model_.PointAt(p.X, p.Y);
            if (shift && leftButton) {
                if (point != 0)
                    model_.TogglePoint(uint16_t(point));
                else
                    model_.SetToolState(ts::kPressedEmpty);
            } else if (point != 0) {
                // Pressing a point that is already in a multiple selection keeps the whole
                // selection, so the group moves together.
                if (!model_.IsPointSelected(uint16_t(point))) {
                    const uint16_t one[] = {uint16_t(point)};
                    model_.SetPointSelection(one);
                }
                model_.SetToolState(ts::kPressedPoint);
            } else {
                model_.ClearPointSelection();
                model_.SetToolState(ts::kPressedEmpty);
            }
        }
    }
    model_.CommandsChanged(); // the selection may have changed
    // A right press still applies its selection change, then drops back to idle and tells the
    // caller which context menu fits the current mode.
    if (!leftButton) {
        model_.SetToolState(ts::kIdle);
        return model_.ContourMode() ? TPressResult::ContourMenu : TPressResult::PointMenu;
    }
    return TPressResult::None;
}

void TEditInteraction::MouseMove(TDevicePoint p, bool leftButtonHeld) {
    const uint8_t state = model_.ToolState();
    // While a new contour is being drawn, a move only tracks the pointer.
    if (state == ts::kNewContour) {
        newContourMouse_ = p;
        return;
    }
    cursor_ = state == ts::kZoomArmed || state == ts::kZoomRectangle ? TEditCursor::Cross
                                                                     : TEditCursor::Default;
    // When hovering with no button held, the handle cursor is set first, and a guide or metric
    // line under the pointer then overrides it.
    if (!leftButtonHeld) {
        if (model_.ContourMode())
            HandleCursor(model_.HandleAt(p.X, p.Y));
        if (model_.HorizontalGuideAt(p.Y) != 0)
            cursor_ = TEditCursor::VerticalSplit;
        else if (model_.VerticalGuideAt(p.X) != 0 || model_.MetricLineAt(p.X) != 0)
            cursor_ = TEditCursor::HorizontalSplit;
        return;
    }
    if (draggedHorizontalGuide_ || draggedVerticalGuide_ || draggedMetricLine_) {
        // Until lineDragState_ is 3, the pointer must be more than 3 pixels from lineReference_ on
        // both axes. For example, with reference (100, 200), pointer (105, 202) does not start the
        // drag but (105, 205) does.
        if (lineDragState_ != 3 &&
            !(std::abs(p.X - lineReference_.X) > 3 && std::abs(p.Y - lineReference_.Y) > 3))
            return;
        lineDragState_ = 3;
        const TViewMapping& view = model_.View();
        preview_ = {};
        if (draggedHorizontalGuide_) {
            preview_.Shape = TDragPreview::Kind::GuideLine;
            preview_.Horizontal = true;
            // The snapped position is written back to lineReference_ as well as into the preview.
            preview_.LinePosition = lineReference_.Y = SnapRowToFontUnits(view, p.Y);
        } else {
            preview_.Shape = draggedVerticalGuide_ ? TDragPreview::Kind::GuideLine
                                                   : TDragPreview::Kind::MetricLine;
            preview_.LinePosition = lineReference_.X = SnapColumnToFontUnits(view, p.X);
        }
        return;
    }
    // Every other held-button move goes to the selection, handle or zoom drag.
    UpdateDrag(p);
}

// Numbers outside the outline are skipped, and the point marks in UpdateDrag skip the same
// numbers, so its index k stays in step with this list.
std::vector<TDevicePoint> TEditInteraction::SelectedPointPixels() const {
    const TGlyphOutline outline = model_.Outline();
    std::vector<TDevicePoint> pixels;
    for (const uint16_t n : model_.SelectedPoints().Numbers())
        if (n >= 1 && n <= outline.Points.size())
            pixels.push_back(
                model_.View().FontToPixel(outline.Points[n - 1].X, outline.Points[n - 1].Y));
    return pixels;
}

void TEditInteraction::UpdateDrag(TDevicePoint p) {
    const Settings& settings = CurrentSettings();
    const TViewMapping& view = model_.View();
    uint8_t state = model_.ToolState();
    // Pending press states become drags only once the pointer passes the drag threshold from
    // press_. Until then they fall through to the default case, and nothing is previewed.
    const bool beyond = BeyondDragThreshold(press_, p);
    // Pending states turn into their drags.
    if (beyond) {
        if (state == ts::kZoomArmed)
            state = ts::kZoomRectangle;
        else if (state == ts::kPressedEmpty)
            state = ts::kRubberBand;
        else if (state == ts::kPressedContour)
            state = ts::kMovingContours;
        else if (state == ts::kPressedHandle)
            state = ts::kDraggingHandle;
        else if (state == ts::kPressedPoint)
            state = ts::kMovingPoints;
        // This runs only on a state change, so startAngle_ is taken once, from the press position,
        // and later angles are measured relative to it.
        if (state != model_.ToolState()) {
            model_.SetToolState(state);
            if (state == ts::kDraggingHandle)
                startAngle_ = AngleAt(model_.SelectionFrame().Centre, press_.X, press_.Y);
        }
    }
    const TSelectionFrame frame = model_.SelectionFrame();
    switch (state) {
    case ts::kZoomRectangle:
    case ts::kRubberBand:
        drag_ = p;
        preview_ = {};
        preview_.Shape = TDragPreview::Kind::RubberBand;
        preview_.Rect = {press_.X, press_.Y, p.X, p.Y};
        break;
    case ts::kMovingContours: {
        cursor_ = TEditCursor::Cross;
        // Snapping and the offset both work from pressFrame_, the frame saved at the press.
        drag_ = settings.SnapToGridlines
                    ? SnapContourDrag(pressFrame_.Rect, press_, p, model_.Guides(), view)
                    : p;
        const int32_t dx = drag_.X - press_.X, dy = drag_.Y - press_.Y;
        preview_ = {};
        // With live redraw, the model is shifted by a live offset; otherwise only an outline of
        // the moved frame is previewed, built with the view size.
        if (settings.RedrawWhileMoving) {
            model_.SetLiveOffset(ContourMoveOffset(view, pressFrame_.Rect, dx, dy));
        } else {
            preview_.Shape = TDragPreview::Kind::MovedFrame;
            preview_.Rect = MovedFramePreview(pressFrame_.Rect, dx, dy, view.Width, view.Height);
        }
        break;
    }
    case ts::kMovingPoints: {
        cursor_ = TEditCursor::Cross;
        const std::vector<TDevicePoint> pixels = SelectedPointPixels();
        drag_ =
            settings.SnapToGridlines ? SnapPointDrag(pixels, press_, p, model_.Guides(), view) : p;
        // dx and dy come from the drag_ position, which may be snapped, and MouseUp commits these
        // same values.
        const int32_t dx = drag_.X - press_.X, dy = drag_.Y - press_.Y;
        preview_ = {};
        if (settings.RedrawWhileMoving) {
            model_.SetLiveOffset(PointMoveOffset(view, dx, dy));
        } else {
            preview_.Shape = TDragPreview::Kind::PointMarks;
            const TGlyphOutline outline = model_.Outline();
            size_t k = 0;
            for (const uint16_t n : model_.SelectedPoints().Numbers()) {
                if (n < 1 || n > outline.Points.size())
                    continue;
                preview_.Marks.push_back(
                    {{pixels[k].X + dx, pixels[k].Y + dy}, outline.Points[n - 1].OnCurve != 0});
                ++k;
            }
        }
        break;
    }
    case ts::kDraggingHandle: {
        drag_ = p;
        preview_ = {};
        // On a stretch frame every handle stretches, and the status line shows the two scale
        // factors.
        if (model_.FrameType() == kFrameStretch) {
            if (settings.SnapToGridlines)
                drag_ =
                    SnapStretchDrag(activeHandle_, frame.Rect, press_, p, model_.Guides(), view);
            const TStretchRecord s = StretchFromHandle(
                activeHandle_, frame.Rect, drag_.X - press_.X, drag_.Y - press_.Y, view);
            preview_.Shape = TDragPreview::Kind::StretchedFrame;
            preview_.Rect = s.Frame;
            model_.StatusText = ScaleStatusText(s.ScaleX, s.ScaleY);
        } else if (activeHandle_ % 2 == 1) {
            currentAngle_ = RotationDragAngle(startAngle_, AngleAt(frame.Centre, drag_.X, drag_.Y));
            preview_.Shape = TDragPreview::Kind::Quadrilateral;
            preview_.Corners = RotatedFramePreview(frame.Rect, frame.Centre, currentAngle_);
            model_.StatusText = RotationStatusText(currentAngle_);
        } else {
            const int32_t dx = drag_.X - press_.X, dy = drag_.Y - press_.Y;
            const std::array<TDevicePoint, 4> q =
                SkewedFramePreview(activeHandle_, frame.Rect, dx, dy);
            preview_.Shape = TDragPreview::Kind::Quadrilateral;
            // The skew corners are integers, while the quadrilateral preview stores doubles.
            for (size_t k = 0; k < 4; ++k)
                preview_.Corners[k] = {double(q[k].X), double(q[k].Y)};
            model_.StatusText = SkewStatusText(SkewShift(activeHandle_, dx, dy));
        }
        break;
    }
    default:
        break;
    }
}

void TEditInteraction::FinishLineDrag(TDevicePoint p) {
    const TViewMapping& view = model_.View();
    TGuideLines& guides = model_.Guides();
    // A guide released outside the window (x < 0 or x > Width) is removed; inside the window it
    // moves to the font x of the release point. A metric line is always dropped at the release
    // column.
    if (draggedVerticalGuide_) {
        if (p.X < 0 || p.X > view.Width)
            guides.RemoveVertical(size_t(draggedVerticalGuide_));
        else
            guides.MoveVertical(size_t(draggedVerticalGuide_), FontXAt(view, p.X));
    } else if (draggedHorizontalGuide_) {
        if (p.Y < 0 || p.Y > view.Height)
            guides.RemoveHorizontal(size_t(draggedHorizontalGuide_));
        else
            guides.MoveHorizontal(size_t(draggedHorizontalGuide_), FontYAt(view, p.Y));
    } else if (draggedMetricLine_) {
        model_.DropMetricLine(draggedMetricLine_, FontXAt(view, p.X));
    }
    model_.RedrawGlyph();
}

void TEditInteraction::MouseUp(TDevicePoint p) {
    const uint8_t state = model_.ToolState();
    if (state == ts::kNewContour)
        return;
    leftButtonDown_ = false;
    ClearPreview();
    // Only a line drag that passed its threshold finishes here. A press on a line that never moved
    // falls through, and the tool simply returns to idle.
    if (lineDragState_ == 3) {
        lineDragState_ = 0;
        FinishLineDrag(p);
        draggedHorizontalGuide_ = draggedVerticalGuide_ = draggedMetricLine_ = 0;
        return;
    }
    draggedHorizontalGuide_ = draggedVerticalGuide_ = draggedMetricLine_ = 0;
    // Any live offset is cleared before the commit, and the glyph is redrawn at the end only if an
    // offset was showing.
    const bool live = model_.LiveOffset().has_value();
    if (live)
        model_.SetLiveOffset(std::nullopt);
    cursor_ = TEditCursor::Default;
    // The switch uses the state saved on entry, because the model is already idle at this point.
    model_.SetToolState(ts::kIdle);
    switch (state) {
    case ts::kZoomArmed:
    case ts::kZoomRectangle: {
        // An armed zoom with no drag passes false for a click, and a drawn rectangle passes true,
        // along with the press and release points.
        const TZoomChange z = ZoomToolResult(model_.View(), state == ts::kZoomRectangle, press_, p);
        model_.ApplyZoomChange(z.Zoom, z.HPos, z.VPos);
        break;
    }
    case ts::kRubberBand:
        // Each contour or point in the rectangle is toggled, so items that were already selected
        // become deselected.
        if (model_.ContourMode()) {
            model_.SetFrameType(kFrameStretch);
            for (const uint16_t c : ContoursInRectangle(
                     model_.Polygons(), model_.Rasterizer().PolygonContours, press_, p))
                model_.ToggleContour(c);
        } else {
            const TGlyphOutline outline = model_.Outline();
            for (const uint16_t n : PointsInRectangle(outline.Points, model_.View(), press_, p))
                model_.TogglePoint(n);
        }
        break;
    case ts::kPressedContour:
        // A click without movement on a contour that was already selected switches between the
        // stretch and rotate/skew frames.
        if (clickedSelected_)
            model_.SetFrameType(model_.FrameType() == kFrameStretch ? kFrameRotateSkew
                                                                    : kFrameStretch);
        break;
    case ts::kMovingContours:
        // The offsets come from drag_, the last position UpdateDrag stored (possibly snapped), not
        // from the release point.
        model_.FinishContourMove(drag_.X - press_.X, drag_.Y - press_.Y);
        break;
    case ts::kDraggingHandle:
        model_.FinishHandleDrag(activeHandle_, press_, drag_);
        break;
    case ts::kMovingPoints:
        model_.FinishPointMove(drag_.X - press_.X, drag_.Y - press_.Y);
        break;
    default:
        break;
    }
    // Per-press state is reset, so the next press starts clean.
    clickedSelected_ = contourPressed_ = false;
    activeHandle_ = 0;
    // The status line changes back from the drag readout to the selection summary.
    model_.StatusText = model_.SelectionStatusText();
    model_.CommandsChanged();
    if (live)
        model_.RedrawGlyph();
}

void TEditInteraction::DoubleClick() {
    if (model_.ToolState() == ts::kNewContour)
        return;
    // A double-click switches between contour and point editing, except while a new contour is
    // being drawn.
    model_.SetEditMode(!model_.ContourMode());
}

void TEditInteraction::RulerMouseDown(bool horizontalRuler, TDevicePoint p, bool leftButton) {
    if (!leftButton)
        return;
    // State 1 marks a new-guide drag from a ruler, and the immediate move shows its preview at
    // once.
    lineDragState_ = 1;
    newGuideHorizontal_ = horizontalRuler;
    RulerMouseMove(p);
}

void TEditInteraction::RulerMouseMove(TDevicePoint p) {
    if (lineDragState_ != 1)
        return;
    preview_ = {};
    preview_.Shape = TDragPreview::Kind::NewGuide;
    preview_.Horizontal = newGuideHorizontal_;
    preview_.LinePosition = newGuideHorizontal_ ? SnapRowToFontUnits(model_.View(), p.Y)
                                                : SnapColumnToFontUnits(model_.View(), p.X);
}

void TEditInteraction::RulerMouseUp(TDevicePoint p) {
    if (lineDragState_ != 1)
        return;
    lineDragState_ = 0;
    ClearPreview();
    const TViewMapping& view = model_.View();
    if (newGuideHorizontal_) {
        // The guide is added only when released inside the window, with the edges included, and
        // AddHorizontal still refuses it once 100 guides exist.
        if (p.Y >= 0 && p.Y <= view.Height)
            model_.Guides().AddHorizontal(FontYAt(view, p.Y));
    } else if (p.X >= 0 && p.X <= view.Width) {
        model_.Guides().AddVertical(FontXAt(view, p.X));
    }
    model_.RedrawGlyph();
}

bool TEditInteraction::KeyDown(TEditKey key, bool shift, bool control, bool alt) {
    // Escape cancels a new contour even with modifiers held. Otherwise any modifier leaves the key
    // unhandled, and the method returns false.
    if (key == TEditKey::Escape && model_.ToolState() == ts::kNewContour) {
        model_.NewContourCancel();
        return true;
    }
    if (shift || control || alt)
        return false;
    // Contour keys need at least one selected contour: Delete removes the contours and C changes
    // their direction.
    if (model_.ContourMode()) {
        if (model_.SelectedContours().Empty())
            return false;
        if (key == TEditKey::Delete)
            model_.DeleteContours();
        else if (key == TEditKey::C)
            model_.ChangeDirection();
        else
            return false;
        return true;
    }
    // Point keys need at least one selected point: Insert adds points, Delete removes them, N
    // makes them on-curve and F makes them off-curve.
    if (model_.SelectedPoints().Empty())
        return false;
    switch (key) {
    case TEditKey::Insert:
        model_.AddPoints();
        return true;
    case TEditKey::Delete:
        model_.DeletePoints();
        return true;
    case TEditKey::N:
        model_.SetPointsOnCurve(true);
        return true;
    case TEditKey::F:
        model_.SetPointsOnCurve(false);
        return true;
    default:
        return false;
    }
}

} // namespace qlr
