// The editor window's mouse, wheel and keyboard: each event becomes a call on
// the interaction object (or, for what the interaction leaves to the window,
// on the model's view), followed by the status texts and a repaint.
#include "glyphedit/editor_canvas.h"
#include "glyphedit/editor_context_menus.h"
#include "glyphedit/editor_ruler.h"
#include "glyphedit/glyph_edit_form.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "glyphedit/model/interaction.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <cmath>

namespace {

namespace ts = qlr::tool_state;

// Copies the Qt position into the model's device point unchanged; both count in drawing-area
// pixels.
qlr::TDevicePoint Device(QPoint p) {
    return {p.x(), p.y()};
}

// Maps the interaction's cursor kinds to Qt shapes. Default, and any value not listed here, leaves
// the switch and gets the arrow.
Qt::CursorShape Shape(qlr::TEditCursor cursor) {
    switch (cursor) {
    case qlr::TEditCursor::Cross:
        return Qt::CrossCursor;
    case qlr::TEditCursor::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case qlr::TEditCursor::SizeNS:
        return Qt::SizeVerCursor;
    case qlr::TEditCursor::SizeNESW:
        return Qt::SizeBDiagCursor;
    case qlr::TEditCursor::SizeWE:
        return Qt::SizeHorCursor;
    case qlr::TEditCursor::HorizontalSplit:
        return Qt::SplitHCursor;
    case qlr::TEditCursor::VerticalSplit:
        return Qt::SplitVCursor;
    case qlr::TEditCursor::Default:
        break;
    }
    return Qt::ArrowCursor;
}

// Only these six keys are translated for the interaction. Every other key becomes Other, and
// keyPressEvent then hands it to QWidget's own handling.
qlr::TEditKey EditKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        return qlr::TEditKey::Escape;
    case Qt::Key_Delete:
        return qlr::TEditKey::Delete;
    case Qt::Key_Insert:
        return qlr::TEditKey::Insert;
    case Qt::Key_C:
        return qlr::TEditKey::C;
    case Qt::Key_N:
        return qlr::TEditKey::N;
    case Qt::Key_F:
        return qlr::TEditKey::F;
    default:
        return qlr::TEditKey::Other;
    }
}

} // namespace

// A middle-button pan shows the closed hand whatever the tool state is. The two zoom states force
// the cross over whatever cursor the interaction reports.
void TGlyphEditForm::UpdateCursor() {
    if (panning_) {
        canvas_->setCursor(Qt::ClosedHandCursor);
        return;
    }
    const uint8_t state = model_->ToolState();
    const qlr::TEditCursor cursor = state == ts::kZoomArmed || state == ts::kZoomRectangle
                                        ? qlr::TEditCursor::Cross
                                        : interaction_->Cursor();
    canvas_->setCursor(Shape(cursor));
}

// Storing the position and setting mouseKnown_ gives MousePositionText a point to show. Both ruler
// markers follow the mouse's pixel before the cursor, the status and the repaint are updated.
void TGlyphEditForm::AfterMouse(QPoint p) {
    mouse_ = p;
    mouseKnown_ = true;
    horizontalRuler_->SetMarker(p.x());
    verticalRuler_->SetMarker(p.y());
    UpdateCursor();
    ShowStatus();
    canvas_->update();
}

void TGlyphEditForm::DrawingAreaResized(int width, int height) {
    // The model takes the new size first, so the fit and the redraw both work in it.
    model_->SetViewSize(width, height);
    // The first view of a new editor shows the whole glyph.
    if (fitPending_ && width > 0 && height > 0) {
        // A zero width or height skips the fit and leaves fitPending_ set, so the first non-empty
        // size still fits the glyph.
        model_->ZoomToFit();
        return;
    }
    model_->RedrawGlyph();
}

void TGlyphEditForm::DrawingAreaPress(QPoint p, Qt::MouseButton button,
                                      Qt::KeyboardModifiers modifiers) {
    // Any press counts as work in the window, so later resizes no longer refit the glyph.
    EndFitting();
    if (button == Qt::MiddleButton) {
        // A middle press while the left or right button is held is ignored, so a pan never starts
        // inside an edit drag.
        if (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton))
            return;
        panning_ = true;
        panStart_ = p;
        // The scroll offsets at the press. Each move scrolls relative to these, not step by step,
        // so rounding errors never add up.
        panH_ = model_->View().HPos();
        panV_ = model_->View().VPos();
        UpdateCursor();
        return;
    }
    // Other buttons, and left or right presses during a pan, never reach the interaction.
    if ((button != Qt::LeftButton && button != Qt::RightButton) || panning_)
        return;
    // Taking focus here sends the arrow and edit keys to keyPressEvent.
    setFocus(Qt::MouseFocusReason);
    const auto result = interaction_->MouseDown(Device(p), button == Qt::LeftButton,
                                                modifiers.testFlag(Qt::ShiftModifier));
    AfterMouse(p);
    // Any result other than None asks for a menu: ContourMenu picks the contour menu, and any
    // other result picks the point menu.
    if (result != qlr::TEditInteraction::TPressResult::None)
        ShowContextMenu(result == qlr::TEditInteraction::TPressResult::ContourMenu,
                        canvas_->mapToGlobal(p));
}

void TGlyphEditForm::DrawingAreaMove(QPoint p, Qt::MouseButtons buttons) {
    // During a pan the view follows the mouse. For example, dragging 20 px to the right scrolls to
    // panH_ - 20. Only mouse_ is updated; the rulers, cursor and status are left as they are.
    if (panning_) {
        mouse_ = p;
        model_->ScrollTo(panH_ - (p.x() - panStart_.x()), panV_ - (p.y() - panStart_.y()));
        model_->RedrawGlyph();
        return;
    }
    // The interaction counts the move as a drag only while the left button is held.
    interaction_->MouseMove(Device(p), buttons.testFlag(Qt::LeftButton));
    AfterMouse(p);
}

void TGlyphEditForm::DrawingAreaRelease(QPoint p, Qt::MouseButton button) {
    if (button == Qt::MiddleButton) {
        if (panning_) {
            panning_ = false;
            UpdateCursor();
        }
        return;
    }
    // Only a left release reaches the interaction. A right release does nothing, even after a
    // press that opened a menu.
    if (button != Qt::LeftButton || panning_)
        return;
    interaction_->MouseUp(Device(p));
    AfterMouse(p);
}

void TGlyphEditForm::DrawingAreaDoubleClick(QPoint p, Qt::MouseButton button,
                                            Qt::KeyboardModifiers modifiers) {
    // The second press of a double click toggles the mode, then counts as a
    // press in the new mode.
    if (button == Qt::LeftButton)
        interaction_->DoubleClick();
    // The press takes the whole DrawingAreaPress path, so a middle double click still starts a
    // pan.
    DrawingAreaPress(p, button, modifiers);
}

void TGlyphEditForm::DrawingAreaLeft() {
    // -1000 places both markers far before the first pixel of either ruler.
    horizontalRuler_->SetMarker(-1000);
    verticalRuler_->SetMarker(-1000);
}

void TGlyphEditForm::ShowContextMenu(bool contourMenu, QPoint globalPosition) {
    // The menus are brought up to date from the model first. popup returns at once, and the chosen
    // action runs later from the event loop.
    menus_->Update(*model_);
    QMenu* menu = contourMenu ? menus_->ContourMenu() : menus_->PointMenu();
    menu->popup(globalPosition);
}

// ---------------------------------------------------------------------------
// Rulers: presses pull out new guide lines.

void TGlyphEditForm::RulerPress(bool horizontalRuler, QPoint p, Qt::MouseButton button) {
    // Guides are pulled out only while no tool is active. RulerMove and RulerRelease make no such
    // check, so they always reach the interaction.
    if (model_->ToolState() != ts::kIdle)
        return;
    EndFitting();
    setFocus(Qt::MouseFocusReason);
    interaction_->RulerMouseDown(horizontalRuler, Device(p), button == Qt::LeftButton);
    AfterMouse(p);
}

void TGlyphEditForm::RulerMove(QPoint p, Qt::MouseButtons) {
    interaction_->RulerMouseMove(Device(p));
    AfterMouse(p);
}

void TGlyphEditForm::RulerRelease(QPoint p, Qt::MouseButton button) {
    // Only a left release ends the guide drag, but the markers and the status follow every
    // release.
    if (button == Qt::LeftButton)
        interaction_->RulerMouseUp(Device(p));
    AfterMouse(p);
}

// ---------------------------------------------------------------------------
// The wheel: scrolls, Shift scrolls sideways, Ctrl zooms about the mouse.

void TGlyphEditForm::ScrollBy(int dx, int dy) {
    const qlr::TViewMapping& view = model_->View();
    // A positive dx raises the horizontal offset, and a negative dx lowers it.
    model_->ScrollTo(view.HPos() + dx, view.VPos() + dy);
    model_->RedrawGlyph();
}

void TGlyphEditForm::ZoomAbout(QPoint p, double factor) {
    const qlr::TViewMapping& view = model_->View();
    // For example, zoom 100 times one notch (√2) gives about 141.4. The result is kept within the
    // view's minimum and maximum zoom.
    const double zoom =
        std::clamp(view.Zoom * factor, qlr::TViewMapping::kMinZoom, qlr::TViewMapping::kMaxZoom);
    // At a limit the clamped zoom equals the current one, and the wheel changes nothing.
    if (!(zoom != view.Zoom))
        return;
    // The font position under the mouse stays under the mouse.
    const qlr::TFontPoint f = view.ScreenToFont(p.x(), p.y());
    // Worked example: with f.X = 500, zoom 200, width 800 and mouse x 300, the offset is
    // 500*200/1000 + 400 - 300 = 200, which puts f back at pixel 300. For v, f.Y is negated
    // because font y grows upwards while pixels grow downwards.
    const int32_t h = qlr::RoundToInt(f.X * zoom / 1000.0 + view.Width / 2.0 - p.x());
    const int32_t v = qlr::RoundToInt(-f.Y * zoom / 1000.0 + view.Height / 2.0 - p.y());
    // Like any zoom change this ends a tool state, except a contour being built.
    if (model_->ToolState() != ts::kNewContour)
        model_->SetToolState(ts::kIdle);
    // The new zoom and both offsets go to the model in one call.
    model_->ApplyZoomChange(zoom, h, v);
}

bool TGlyphEditForm::DrawingAreaWheel(QPoint p, QPoint angleDelta,
                                      Qt::KeyboardModifiers modifiers) {
    // Not in the middle of a drag: its feedback is measured in the old view.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return true;
    EndFitting();
    // 120 angle units make one notch. A high-resolution wheel sends fractions; for example, 60 is
    // half a notch.
    const double notchesY = angleDelta.y() / 120.0;
    const double notchesX = angleDelta.x() / 120.0;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Vertical notches zoom, and a sideways-only wheel zooms by its horizontal ones. One notch
        // gives √2, two give 2, and one notch down gives 1/√2.
        const double notches = notchesY != 0 ? notchesY : notchesX;
        if (notches != 0)
            ZoomAbout(p, std::pow(kWheelZoomFactor, notches));
        AfterMouse(p);
        return true;
    }
    double dx = notchesX, dy = notchesY;
    // Shift turns vertical scrolling sideways, unless the device already reported horizontal
    // movement.
    if (modifiers.testFlag(Qt::ShiftModifier) && dx == 0)
        std::swap(dx, dy);
    if (dx == 0 && dy == 0)
        return false;
    // The values are negated, so positive notches lower the offset. One notch is 30 pixels and
    // half a notch is 15.
    ScrollBy(-qlr::RoundToInt(dx * kWheelScrollPixels), -qlr::RoundToInt(dy * kWheelScrollPixels));
    AfterMouse(p);
    return true;
}

// ---------------------------------------------------------------------------
// Keys (the window sees them before its children)

void TGlyphEditForm::keyPressEvent(QKeyEvent* event) {
    EndFitting();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1; // the offset counts downwards
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        break;
    }
    if (dx != 0 || dy != 0) {
        // Arrows nudge only without Ctrl or Alt and with no tool active, and Shift makes the step
        // 10. Every arrow is accepted even when nothing moves, so arrows never reach QWidget.
        if (!control && !alt && model_->ToolState() == ts::kIdle) {
            const int step = shift ? 10 : 1;
            model_->NudgeSelection(dx * step, dy * step);
            SelectionStatusChanged();
        }
        event->accept();
        return;
    }
    const qlr::TEditKey key = EditKey(event->key());
    // Keys the interaction declines fall through to QWidget, together with the unmapped ones.
    if (key != qlr::TEditKey::Other && interaction_->KeyDown(key, shift, control, alt)) {
        SelectionStatusChanged();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
