/*
 * Connects glyph editors to the main window. Editors ask for the grid distance and the bearing
 * setting, which are read from the main window, and their notifications update the status bar, the
 * menus, the Zoom in button and the two tool windows. Menu, zoom and transform updates happen only
 * for the active editor. building_ holds the editor that is building a contour: tool state changes
 * set and clear it, closing clears it, and an event filter on the New Contour buttons uses it to
 * show that contour closed while the mouse is over a button.
 */
#include "app/main_editor_host.h"

#include "app/main_window.h"
#include "app/transform_tool_window.h"
#include "glyphedit/glyph_edit_form.h"
#include "glyphedit/model/glyph_edit_model.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace ts = qlr::tool_state;

TMainEditorHost::TMainEditorHost(TQLRMainForm& mainForm) : QObject(&mainForm), mainForm_(mainForm) {
    // Only the buttons present when the host is built are watched.
    for (QPushButton* b : mainForm_.NewContourToolWindow()->findChildren<QPushButton*>())
        b->installEventFilter(this);
}

TMainEditorHost::~TMainEditorHost() = default;

TGlyphEditForm* TMainEditorHost::BuildingEditor() const {
    return building_;
}

bool TMainEditorHost::IsActive(const TGlyphEditForm& editor) const {
    return mainForm_.ActiveChild() == &editor;
}

int TMainEditorHost::GridDistance() const {
    return mainForm_.GridDistance();
}

bool TMainEditorHost::ShowBearings() const {
    const QAction* bearings = mainForm_.Item(QStringLiteral("TBShowBearings"));
    // When there is no TBShowBearings action, the bearings are shown.
    return !bearings || bearings->isChecked();
}

void TMainEditorHost::ShowStatus(const QString& position, const QString& text) {
    mainForm_.StatusPanel(0)->setText(position);
    mainForm_.StatusPanel(1)->setText(text);
}

void TMainEditorHost::EditorCommandsChanged(TGlyphEditForm& editor) {
    if (IsActive(editor))
        mainForm_.UpdateMenuItems();
}

void TMainEditorHost::EditorToolStateChanged(TGlyphEditForm& editor, uint8_t from, uint8_t to) {
    QDockWidget* newContour = mainForm_.NewContourToolWindow();
    // Only a change into or out of the new-contour state acts here; a change between two other
    // states leaves building_ and the window alone.
    if (to == ts::kNewContour && from != ts::kNewContour) {
        building_ = &editor;
        // Shown beside the editor without taking the keyboard from it.
        newContour->setAttribute(Qt::WA_ShowWithoutActivating);
        newContour->show();
    } else if (from == ts::kNewContour && to != ts::kNewContour) {
        // Another editor may have started building since then, so building_ is cleared only while
        // it still points at this editor. The closed preview is reset and the window is hidden
        // either way.
        if (building_ == &editor)
            building_ = nullptr;
        editor.SetNewContourClosed(false);
        newContour->hide();
    }
    // Leaving the two zoom states on the active editor while Zoom in is still checked resets the
    // button. For example, a change from zoom rectangle to any other tool does this.
    if (to != ts::kZoomArmed && to != ts::kZoomRectangle && IsActive(editor) &&
        mainForm_.Item(QStringLiteral("TBZoomIn"))->isChecked())
        mainForm_.ResetZoomInButton();
}

void TMainEditorHost::EditorZoomChanged(TGlyphEditForm& editor) {
    if (IsActive(editor))
        mainForm_.UpdateMenuItems();
}

TTransformInputs TMainEditorHost::TransformInputs() const {
    return mainForm_.TransformToolWindow()->Inputs();
}

void TMainEditorHost::ShowTransformState(TGlyphEditForm& editor,
                                         const qlr::TTransformToolbarState& state) {
    if (IsActive(editor))
        mainForm_.TransformToolWindow()->ShowState(state);
}

void TMainEditorHost::EditorClosing(TGlyphEditForm& editor, bool) {
    // An editor that closes while it is building gets no state change out of building, so the
    // window is hidden here.
    if (building_ == &editor) {
        building_ = nullptr;
        mainForm_.NewContourToolWindow()->hide();
    }
}

bool TMainEditorHost::eventFilter(QObject* watched, QEvent* event) {
    // Entering a watched button turns the closed preview on and leaving turns it off; the event
    // still goes on to the button.
    if (building_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        building_->SetNewContourClosed(event->type() == QEvent::Enter);
    return QObject::eventFilter(watched, event);
}
