// Edit > Copy and Paste of whole glyphs through the "QLR Glyph Selection"
// block. The shell moves the block through the clipboard.
#include "font/glyph_clipboard.h"
#include "font/glyph_ops_internal.h"
#include "font/glyph_undo_blocks.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <cmath>

namespace qlr {

std::vector<uint8_t> TFTfont::CopyGlyphs() const {
    if (!HasGlyf)
        return {};
    TGlyphSelection selection;
    selection.UnitsPerEm = HasHead ? Head->UnitsPerEm : 0;
    for (int glyph : Glyf->GetSelection()) {
        TGlyphSelectionRecord& record = selection.Records.emplace_back();
        record.SourceGlyph = uint16_t(glyph);
        const TGlyphEntry& e = *Glyf->Entry(glyph);
        // A composite glyph, and an outline no font file could hold, travel
        // as empty glyphs.
        if (e.GlyphType != kGlyphSimple || !e.Simple ||
            !IsTransferableOutline(e.Simple->Points, e.Simple->EndPoints,
                                   e.Simple->Instructions.size()))
            continue;
        record.Type = kGlyphSimple;
        record.Header = HeaderOf(*e.Simple);
        record.Points = e.Simple->Points;
        record.EndPoints = e.Simple->EndPoints;
        record.Instructions = e.Simple->Instructions;
    }
    return WriteGlyphSelection(selection);
}

bool TFTfont::PasteGlyphs(std::span<const uint8_t> block) {
    batch_->Flush();
    if (!TGlyphOps::CanEditGlyphs(*this))
        return false;
    TGlyphSelection pasted;
    if (!ReadGlyphSelection(block, pasted))
        return false;
    const double scale =
        HasHead && Head->UnitsPerEm > 0 ? double(Head->UnitsPerEm) / pasted.UnitsPerEm : 1.0;
    // Scaled to this font's units, every coordinate must still be a number.
    for (TGlyphSelectionRecord& record : pasted.Records) {
        for (TGlyphPoint& p : record.Points) {
            p.X *= scale;
            p.Y *= scale;
            if (!std::isfinite(p.X) || !std::isfinite(p.Y))
                return false;
        }
    }
    const std::vector<int> selection = Glyf->GetSelection();
    std::vector<uint32_t> pointTables;
    if (!TGlyphOps::ConfirmPointTablesRemoval(*this, !pasted.Records.empty(),
                                              "the glyphs pasted over", pointTables))
        return false;

    bool open = true;
    UndoStore.BeginUpdate("Paste Glyphs");
    TUpdateCloser closer(*this, open);
    TGlyphOps::RecordSelectionBefore(*this, selection);
    TGlyphOps::RemovePointTables(*this, pointTables);

    const bool toSelection = pasted.Records.size() == selection.size();
    const int last = Glyf->GetGlyphCount();
    for (size_t k = 0; k < pasted.Records.size(); ++k) {
        TGlyphSelectionRecord& record = pasted.Records[k];
        const int target = toSelection ? selection[k] : std::min<int>(record.SourceGlyph, last);
        // The pasted outline sits on the target's line where the source put it
        // on its own: the target's origin stays, its bearing follows the new
        // box. Undo puts the old bearing back last, after the old outline.
        const int32_t origin = GlyphOrigin(target);
        RecordMetric(EncodeInt(target));
        // The glyph pasted over comes back on Undo, instructions included.
        TGlyphOps::ClearOutline(*this, target);
        Glyf->RemoveInstructions(target);
        Glyf->SetGlyphType(target, record.Type);
        if (record.Type == kGlyphSimple) {
            Record(&TFTfont::ClearSimpleGlyph, EncodeInt(target));
            if (record.Header.NumberOfContours == 0)
                Messages().Beep();
            Glyf->SetGlyphOutline(target,
                                  {std::move(record.Points), std::move(record.EndPoints), {}});
            // Measured now rather than taken in the source font's units.
            Glyf->RecomputeGlyphBounds(target);
        }
        SetGlyphOrigin(target, origin);
    }
    Call(&TFTfont::RecordClearSelection);
    return true;
}

} // namespace qlr
