#pragma once

#include <cstdint>

class QWidget;

// The editor operations the menus, the drawing toolbar and the tool windows start.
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
};

namespace qlr {
class TtwkUndoRedoRepeat;
}

// What the main window needs from a simple-glyph editor window: its tool
// states for the menus, its undo store, whether it can paste, and a way to
// ask it to close or repaint. The editor window implements it; the main window
// finds it on an MDI child with dynamic_cast.
class TGlyphEditor {
public:
    virtual ~TGlyphEditor() = default;

    virtual bool ContourMode() const = 0;
    virtual bool ShowAllPoints() const = 0;
    // Window pixels per 1000 font units.
    virtual double Zoom() const = 0;
    virtual int SelectedContourCount() const = 0;
    virtual int SelectedPointCount() const = 0;
    virtual qlr::TtwkUndoRedoRepeat& UndoOption() = 0;
    // The clipboard holds contours or a bitmap the editor can take.
    virtual bool CanPasteContours() const = 0;
    // 1-based glyph being edited.
    virtual int GlyphIndex() const = 0;
    virtual void RedrawGlyph() = 0;
    // No repaint between LockRedraw and UnlockRedraw, which repaints once.
    virtual void LockRedraw() = 0;
    virtual void UnlockRedraw() = 0;

    // The Edit commands when the editor is active.
    virtual void UndoEdit() = 0;
    virtual void RedoEdit() = 0;
    virtual void RepeatEdit() = 0;
    virtual void CutContours() = 0;
    virtual void CopyContours() = 0;
    virtual void PasteContours() = 0;
    virtual void DeleteContours() = 0;

    virtual void RunCommand(TEditorCommand command) = 0;
    virtual void SetZoom(double zoom) = 0;
    virtual void SetEditMode(bool contourMode) = 0;
    virtual void SetShowAllPoints(bool showAll) = 0;

    // Asks the window to close (it may run its own close handling); true when it closed.
    virtual bool CloseEditor() = 0;
};
