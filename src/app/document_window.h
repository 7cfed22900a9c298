#pragma once

#include "app/menu_state.h"

class QString;
class QWidget;

namespace qlr {
class TtwkUndoRedoRepeat;
struct Settings;
} // namespace qlr

// The Edit and Glyph menu commands (and their toolbar buttons, popup items and
// keys) that the main window hands to the active window. Contours > "&Delete"
// is Delete as well.
enum class TEditCommand {
    Undo,
    Redo,
    Repeat,
    Cut,
    Copy,
    Paste,
    Delete,
    Clear,
    Insert,
    SelectAll,
    ClearSelection,
};

// The outline tools that the Contours and Points menus, the drawing toolbar
// and the tool windows ("Transform", "New Contour") start in an outline editor.
enum class TEditorCommand {
    NewUserDefinedContour,
    ChangeDirection,
    AddPoints,
    DeletePoints,
    PointsOnCurve,
    PointsOffCurve,
    ApplyPosition,
    ApplyRotation,
    ApplyScale,
    ApplyMirror,
    ApplySize,
    ApplySkew,
    NewContourApply,
    NewContourBack,
    NewContourCancel,
    ArmZoomTool,
    ZoomToFit,
    ImportImage,
};

// One MDI child of the main window, as the main window sees it: the font
// overview (TMDIChild) and the glyph editor (through TGlyphEditor) implement
// it, and so does any later kind of document window.
//
// How the main window uses it:
// - It keeps the interface of every child it adds (CreateOverviewWindow,
//   AddEditorWindow) and finds the active one by the MDI area's current
//   sub window (TQLRMainForm::ActiveDocument). It never asks a child for
//   its class or looks it up by name.
// - Every Edit, Glyph, Mode, Contours and Points command, toolbar button and
//   tool-window button goes to the active child: RunEditCommand for the
//   Edit/Glyph commands, RunCommand/SetEditMode/SetShowAllPoints/SetZoom for
//   the outline tools. A window that has no such command does nothing.
// - UpdateMenuItems reads State() and lets the menu rules (menu_state.h)
//   decide every item's enabled state, caption and check mark. A window calls
//   the main window's UpdateMenuItems after anything that changes its state
//   (selection, clipboard, undo store, mode).
// - The undo drop-downs and UndoMultiple/RedoMultiple work on UndoStore()
//   between BeginRedrawLock and EndRedrawLock, after ConfirmHistoryAccess.
//
// The window numbers (tags) still decide which font a child belongs to: an
// overview has 100 * k, each of its editors 100 * k + 1.
class TDocumentWindow {
public:
    virtual ~TDocumentWindow() = default;

    // --- The window itself

    // The widget the MDI area holds (usually the object itself).
    virtual QWidget* Widget() = 0;
    // The 1-based glyph the window edits; 0 for a window of the whole font.
    // The overview uses it to bring an open editor forward instead of opening
    // a second one.
    virtual int EditedGlyph() const { return 0; }
    // The font's file name changed (Save As, or the first save of a new
    // font): the caption follows (an editor shows the name and its glyph).
    virtual void FontFileNameChanged(const QString& fileName) = 0;

    // --- What the menus show

    // The window's kind for the menu rules (overview or outline editor), its
    // tool state, its selection, what it could paste and its undo store's
    // offer. Cheap: it is read on every UpdateMenuItems.
    virtual TDocumentState State() const = 0;

    // --- Commands

    // Runs an Edit or Glyph command. True when it ran (the main window then
    // updates the menus); false when the window has no such command, the user
    // declined, or nothing changed that the menus show.
    virtual bool RunEditCommand(TEditCommand command) = 0;
    // Outline tools; windows without outlines ignore them.
    virtual void RunCommand(TEditorCommand) {}
    // Window pixels per 1000 font units (the zoom box shows a tenth of it).
    virtual void SetZoom(double) {}
    virtual void SetEditMode(bool /*contourMode*/) {}
    virtual void SetShowAllPoints(bool) {}

    // --- Undo store

    // The store the Undo/Redo/Repeat items and the undo lists follow; null
    // while the window has none (an overview before its font arrives).
    virtual qlr::TtwkUndoRedoRepeat* UndoStore() = 0;
    // Asked before the undo lists are shown: an overview first offers to
    // close the font's glyph editors. False: the list stays empty.
    virtual bool ConfirmHistoryAccess() { return true; }
    // No repaint between the two; EndRedrawLock repaints once. Used around
    // several undo or redo steps taken together.
    virtual void BeginRedrawLock() = 0;
    virtual void EndRedrawLock() = 0;
    // Pushes the undo limits of the settings into the store: an overview
    // takes the "Overview" pair, an outline editor the "SimpleEdit" pair
    // (qlr::ApplyUndoLimits holds the kilobytes inside the store's budget).
    virtual void ApplyUndoLimits(const qlr::Settings& settings) = 0;

    // --- Life

    // The window became the active MDI child (after the menus were updated).
    virtual void Activated() {}
    // Repaints from the current settings and font (Refresh, grid and bearing
    // buttons, the settings dialogs).
    virtual void Redraw() = 0;
    // Asks the window to close through its own close rules (an overview asks
    // to save its font and closes its editors first). True when it closed.
    virtual bool CloseWindow() = 0;
};
