/*
 * Maps a glyph editor's own pure virtual operations onto the document window interface. State
 * gathers the editor's mode, zoom, selection counts, paste ability and undo state into one
 * snapshot. RunEditCommand routes the shared Edit commands to the editor's operations.
 * ApplyUndoLimits feeds the simple-edit limits from the settings into the editor's undo store.
 */
#include "app/glyph_editor.h"

#include "platform/settings.h"
#include "undo/undo_limits.h"
#include "undo/undo_store.h"

TDocumentState TGlyphEditor::State() const {
    // The editor's operations are not const; reading them changes nothing.
    auto& editor = const_cast<TGlyphEditor&>(*this);
    TDocumentState state;
    state.kind = TActiveChild::Editor;
    // An editor window always reports its document as loaded.
    state.loaded = true;
    state.canPaste = CanPasteContours();
    state.undo = TUndoState::Of(editor.UndoOption());
    state.editor.contourMode = ContourMode();
    state.editor.showAllPoints = ShowAllPoints();
    state.editor.zoom = Zoom();
    state.editor.selectedContours = SelectedContourCount();
    state.editor.selectedPoints = SelectedPointCount();
    return state;
}

bool TGlyphEditor::RunEditCommand(TEditCommand command) {
    // Each command the editor handles returns true once it has run. The four glyph-only commands
    // return false, so the caller sees them as not handled here.
    switch (command) {
    case TEditCommand::Undo:
        UndoEdit();
        return true;
    case TEditCommand::Redo:
        RedoEdit();
        return true;
    case TEditCommand::Repeat:
        RepeatEdit();
        return true;
    case TEditCommand::Cut:
        CutContours();
        return true;
    case TEditCommand::Copy:
        CopyContours();
        return true;
    case TEditCommand::Paste:
        PasteContours();
        return true;
    case TEditCommand::Delete:
        DeleteContours();
        return true;
    case TEditCommand::Clear:
    case TEditCommand::Insert:
    case TEditCommand::SelectAll:
    case TEditCommand::ClearSelection:
        return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

void TGlyphEditor::ApplyUndoLimits(const qlr::Settings& settings) {
    // A glyph editor's undo store takes only the simple-edit count and size limits from the
    // settings.
    qlr::ApplyUndoLimits(UndoOption(), settings.UndoOptionSimpleEditMaxCount,
                         settings.UndoOptionSimpleEditMaxSize);
}
