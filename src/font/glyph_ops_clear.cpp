// Glyph > Clear: the selected glyphs lose their outlines but stay in the font.
#include "font/glyph_ops_internal.h"

#include <algorithm>

namespace qlr {

bool TFTfont::ClearGlyphs() {
    batch_->Flush();
    if (!HasGlyf)
        return false;
    const std::vector<int> selection = Glyf->GetSelection();
    if (selection.empty())
        return false;
    const bool changesPoints = std::any_of(selection.begin(), selection.end(), [this](int g) {
        return Glyf->GetGlyphType(g) != kGlyphEmpty;
    });
    std::vector<uint32_t> pointTables;
    if (!TGlyphOps::ConfirmPointTablesRemoval(*this, changesPoints, "the selected glyphs",
                                              pointTables))
        return false;
    bool open = true;
    UndoStore.BeginUpdate("Clear Glyphs");
    TUpdateCloser closer(*this, open);
    TGlyphOps::RecordSelectionBefore(*this, selection);
    TGlyphOps::RemovePointTables(*this, pointTables);
    // Both kinds come back on Undo.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it)
        TGlyphOps::ClearOutline(*this, *it);
    Call(&TFTfont::RecordClearSelection);
    return true;
}

} // namespace qlr
