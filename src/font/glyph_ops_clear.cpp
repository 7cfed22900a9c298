// Glyph > Clear: the selected glyphs lose their outlines but stay in the font.
#include "font/glyph_ops_internal.h"
#include "font/glyph_undo_blocks.h"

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
    const std::vector<int32_t> selected(selection.begin(), selection.end());
    UndoStore.AddPrecedingUndo(
        [this](std::span<const uint8_t> a, std::span<const uint8_t> b, std::span<const uint8_t> c) {
            RecordRestoreSelection({a, b, c});
        },
        EncodeInts(selected));
    TGlyphOps::RemovePointTables(*this, pointTables);
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        const std::vector<uint8_t> glyph = EncodeInt(*it);
        // Both kinds come back on Undo; an empty glyph stays as it is.
        switch (Glyf->GetGlyphType(*it)) {
        case kGlyphSimple:
            Call(&TFTfont::ClearSimpleGlyph, glyph);
            break;
        case kGlyphComposite:
            Call(&TFTfont::ClearCompositeGlyph, glyph);
            break;
        default:
            break;
        }
    }
    Call(&TFTfont::RecordClearSelection);
    return true;
}

} // namespace qlr
