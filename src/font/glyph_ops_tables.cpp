// Tables the glyph operations keep in step with the glyphs beyond the ones
// they renumber: metrics they cannot renumber, post formats whose names
// cannot follow moved glyphs, and variation tables that address points.
#include "font/glyph_ops_internal.h"
#include "font/glyph_undo_blocks.h"
#include "font/little_endian.h"
#include "font/stale_point_tables.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

namespace qlr {

bool TGlyphOps::MetricsAllowCountChange(const TFTfont& font) {
    if (FindKeptTable(font, kTagHmtx) < 0)
        return true;
    Messages().Information("Quillara cannot read the horizontal metrics (hmtx) of this font, so "
                           "it cannot insert or delete glyphs.");
    return false;
}

void TGlyphOps::PrepareGlyphCountChange(TFTfont& font, const TStaleTables& stale) {
    if (!stale.Removal.Empty())
        font.Call(&TFTfont::RemoveLayoutTables, EncodeLayoutRemoval(stale.Removal));
    // Tables renumbered for the new glyph numbers; Undo puts their bytes back.
    for (const TTableRewrite& rewrite : stale.Rewrites)
        if (rewrite.Slot < font.UnknownTables.size() &&
            font.UnknownTables[rewrite.Slot].Tag == rewrite.Tag)
            ReplaceTableData(font, rewrite.Slot, rewrite.Bytes);
    if (stale.KeptPost >= 0 && size_t(stale.KeptPost) < font.UnknownTables.size() &&
        font.UnknownTables[size_t(stale.KeptPost)].Tag == kTagPost) {
        const size_t slot = size_t(stale.KeptPost);
        ReplaceTableData(font, slot, TFTpost::NamelessCopy(font.UnknownTables[slot].Data));
    }
    if (font.HasPost && font.Post->Version == TFTpost::kFormat1)
        font.Call(&TFTfont::ConvertPostToFormat2);
}

void TGlyphOps::ReplaceTableData(TFTfont& font, size_t slot, std::vector<uint8_t> bytes) {
    TFTunknown& table = font.UnknownTables[slot];
    TLEWriter where;
    where.U32(uint32_t(slot));
    where.U32(table.Tag);
    font.Record(&TFTfont::UndoRestoreTableData, where.Take(), table.Data);
    table.Data = std::move(bytes);
}

bool TGlyphOps::ConfirmPointTablesRemoval(const TFTfont& font, bool changesPoints,
                                          std::string_view glyphs, std::vector<uint32_t>& tags) {
    tags.clear();
    if (!changesPoints)
        return true;
    tags = StalePointTables(font);
    return tags.empty() ||
           Messages().Confirm(MessageIcon::Warning, StalePointTablesQuestion(tags, glyphs));
}

void TGlyphOps::RemovePointTables(TFTfont& font, const std::vector<uint32_t>& tags) {
    for (const uint32_t tag : tags)
        RemoveTableUndoable(font, font.UndoStore, tag);
}

} // namespace qlr
