#pragma once

#include "app/document_window.h"

// A simple-glyph editor window as the main window reaches it: through the
// document window interface, which this class implements in terms of the
// editor's own operations below. An editor window derives from QWidget and
// TGlyphEditor, implements these operations plus Widget() and
// FontFileNameChanged(), and is added with TQLRMainForm::AddEditorWindow.
// It may override any document window operation it wants to do differently.
class TGlyphEditor : public TDocumentWindow {
public:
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

    // The outline tools, as the document window interface names them.
    void RunCommand(TEditorCommand command) override = 0;
    void SetZoom(double zoom) override = 0;
    void SetEditMode(bool contourMode) override = 0;
    void SetShowAllPoints(bool showAll) override = 0;

    // Asks the window to close (it may run its own close handling); true when it closed.
    virtual bool CloseEditor() = 0;

    // The document window interface over the operations above.
    int EditedGlyph() const override { return GlyphIndex(); }
    TDocumentState State() const override;
    // Undo, Redo, Repeat, Cut, Copy, Paste and Delete; the glyph-only
    // commands (Clear, Insert, Select All, Clear Selection) do nothing.
    bool RunEditCommand(TEditCommand command) override;
    qlr::TtwkUndoRedoRepeat* UndoStore() override { return &UndoOption(); }
    void BeginRedrawLock() override { LockRedraw(); }
    void EndRedrawLock() override { UnlockRedraw(); }
    void ApplyUndoLimits(const qlr::Settings& settings) override;
    void Redraw() override { RedrawGlyph(); }
    bool CloseWindow() override { return CloseEditor(); }
};
