// Glyph > Insert: empty glyphs at the top, after the last glyph, or before or
// after each selected glyph.
#include "font/glyph_ops_internal.h"
#include "font/glyph_undo_blocks.h"
#include "font/layout_tables.h"
#include "font/table_tags.h"
#include "font/vertical_metrics.h"
#include "platform/user_messages.h"

#include <algorithm>

namespace qlr {

namespace {

constexpr uint32_t kTagVhea = MakeTag('v', 'h', 'e', 'a');
constexpr uint32_t kTagVmtx = MakeTag('v', 'm', 't', 'x');
constexpr size_t kMaxGlyphs = 65535;

// Positions of existing glyphs or just after the last one, ascending.
bool PositionsFit(const std::vector<int32_t>& positions, size_t glyphCount) {
    for (size_t i = 0; i < positions.size(); ++i)
        if (positions[i] < 1 || size_t(positions[i]) > glyphCount + 1 ||
            (i > 0 && positions[i] < positions[i - 1]))
            return false;
    return !positions.empty();
}

} // namespace

bool TFTfont::InsertGlyphs(int mode, int count) {
    batch_->Flush();
    if (!TGlyphOps::CanEditGlyphs(*this) || mode < 1 || mode > 4 || count < 1 || count > 256)
        return false;
    std::vector<int32_t> positions;
    switch (mode) {
    case 1:
        positions = {1};
        break;
    case 2:
        positions = {int32_t(Glyf->GetGlyphCount()) + 1};
        break;
    default:
        for (int glyph : Glyf->GetSelection())
            positions.push_back(mode == 3 ? glyph : glyph + 1);
        break;
    }
    // Opening the action drops the redo history and the repeat entries, so
    // everything that may refuse comes first.
    TStaleTables stale;
    if (!TGlyphOps::CheckInsert(*this, positions, count, stale))
        return false;
    bool open = true;
    UndoStore.BeginUpdate("Insert Glyphs");
    TUpdateCloser closer(*this, open);
    return TGlyphOps::InsertGlyphsAt(*this, positions, count, &stale);
}

bool TGlyphOps::CheckInsert(const TFTfont& font, const std::vector<int32_t>& positions,
                            int32_t count, TStaleTables& stale) {
    const size_t glyphsBefore = size_t(font.Glyf->GetGlyphCount());
    if (!PositionsFit(positions, glyphsBefore) || !MetricsAllowCountChange(font))
        return false;
    const size_t added = positions.size() * size_t(count);
    if (glyphsBefore + added > kMaxGlyphs) {
        Messages().Information("Cannot insert " + std::to_string(added) + " glyphs: the font has " +
                               std::to_string(glyphsBefore) +
                               " glyphs and a TrueType font can hold at most 65535.");
        return false;
    }
    const bool renumbers = size_t(positions.front()) <= glyphsBefore;
    if (!renumbers) {
        stale = FindStaleTables(font, TGlyphChange::Append);
    } else {
        // Where the new glyphs end up, as InsertGlyphsAt places them.
        std::vector<uint16_t> inserted;
        inserted.reserve(added);
        for (size_t i = 0; i < positions.size(); ++i)
            for (int32_t k = 0; k < count; ++k)
                inserted.push_back(uint16_t(positions[i] + int32_t(i) * count + k - 1));
        const TGlyphRenumbering renumbering = TGlyphRenumbering::ForInsertion(inserted);
        stale = FindStaleTables(font, TGlyphChange::Renumber, &renumbering);
    }
    return ConfirmStaleTableRemoval(stale);
}

bool TGlyphOps::InsertGlyphsAt(TFTfont& font, const std::vector<int32_t>& positions, int32_t count,
                               const TStaleTables* checked) {
    TGlyphBatch& batch = *font.batch_;
    batch.Flush();
    if (!CanEditGlyphs(font) || count < 1 || count > 0xFFFF)
        return false;
    const size_t glyphsBefore = size_t(font.Glyf->GetGlyphCount());
    if (!PositionsFit(positions, glyphsBefore))
        return false;
    const size_t added = positions.size() * size_t(count);
    // A redo repeats exactly what was done: its checks, questions, table
    // changes and vertical metrics are entries of the action already.
    const bool redo = font.UndoStore.Redoing();
    if (!redo) {
        // Repeat comes here without the checks.
        TStaleTables own;
        if (!checked) {
            if (!CheckInsert(font, positions, count, own))
                return false;
            checked = &own;
        }
        font.Call(&TFTfont::ClearSelection);
        font.UndoStore.AddRepeat(
            [&font](std::span<const uint8_t> a, std::span<const uint8_t> b,
                    std::span<const uint8_t> c) {
                font.InsertGlyphsAt({a, b, c});
            },
            EncodeInts(positions), EncodeInt(count));
        PrepareGlyphCountChange(font, *checked);
    } else {
        font.Glyf->SetSelection({});
    }

    // Each position moves up by the glyphs inserted before it. Inserting the
    // count glyphs of one position one by one at that position leaves them at
    // the position and the count - 1 after it, so they are queued there in
    // ascending order.
    std::vector<int32_t> adjusted(positions.size());
    std::vector<uint16_t> inserted;
    inserted.reserve(added);
    for (size_t i = 0; i < positions.size(); ++i) {
        adjusted[i] = positions[i] + int32_t(i) * count;
        for (int32_t k = 0; k < count; ++k) {
            batch.QueueInsert(adjusted[i] + k, kGlyphEmpty);
            inserted.push_back(uint16_t(adjusted[i] + k - 1));
        }
    }
    batch.Flush();
    // One by one, the glyph inserted last at a position is the first there
    // and carries the highest of the fresh name indices.
    if (font.HasPost && font.Post->Version == TFTpost::kFormat2 && count > 1) {
        std::vector<TNameFormat2> names = font.Post->Entries();
        for (int32_t first : adjusted)
            if (size_t(first - 1 + count) <= names.size())
                std::reverse(names.begin() + (first - 1), names.begin() + (first - 1 + count));
        font.Post->ReplaceEntries(std::move(names));
    }
    font.Record(&TFTfont::RemoveInsertedGlyphs, EncodeInts(adjusted), EncodeInt(count));
    if (!redo)
        RenumberVerticalMetrics(font, uint16_t(glyphsBefore), inserted, {});
    return true;
}

void TGlyphOps::RenumberVerticalMetrics(TFTfont& font, uint16_t glyphsBefore,
                                        const std::vector<uint16_t>& inserted,
                                        const std::vector<uint16_t>& deleted) {
    const int vhea = FindKeptTable(font, kTagVhea), vmtx = FindKeptTable(font, kTagVmtx);
    if (vhea < 0 || vmtx < 0)
        return;
    std::vector<uint32_t> entries;
    if (!TVerticalMetrics::Read(font.UnknownTables[size_t(vhea)].Data,
                                font.UnknownTables[size_t(vmtx)].Data, glyphsBefore, entries) ||
        entries.empty())
        return;
    EraseAtPositions(entries, deleted);
    if (!inserted.empty()) {
        // New glyphs take the metric of glyph 1, as in the horizontal metrics.
        const uint32_t metric = entries.front();
        InsertAtPositions(entries, inserted, std::vector<uint32_t>(inserted.size(), metric));
    }
    std::vector<uint8_t> newVhea, newVmtx;
    TVerticalMetrics::Write(entries, font.UnknownTables[size_t(vhea)].Data, newVhea, newVmtx);
    ReplaceTableData(font, size_t(vhea), std::move(newVhea));
    ReplaceTableData(font, size_t(vmtx), std::move(newVmtx));
}

} // namespace qlr
