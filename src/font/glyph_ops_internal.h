#pragma once

#include "font/font.h"
#include "font/glyph_batch.h"
#include "font/layout_tables.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qlr {

// Closes an open undo update when it goes out of scope (also when an error
// interrupts the operation), after applying the glyphs gathered so far.
class TUpdateCloser {
public:
    TUpdateCloser(TFTfont& font, const bool& open) : font_(font), open_(open) {}
    ~TUpdateCloser() {
        font_.FlushGlyphChanges();
        if (open_)
            font_.UndoStore.EndUpdate();
    }
    TUpdateCloser(const TUpdateCloser&) = delete;
    TUpdateCloser& operator=(const TUpdateCloser&) = delete;

private:
    TFTfont& font_;
    const bool& open_;
};

// What the glyph operations share behind TFTfont's interface.
struct TGlyphOps {
    static TGlyphBatch& Batch(TFTfont& font) { return *font.batch_; }
    static void Record(TFTfont& font, TFTfont::TFontAction action,
                       std::span<const uint8_t> block1 = {}, std::span<const uint8_t> block2 = {},
                       std::span<const uint8_t> block3 = {}) {
        font.Record(action, block1, block2, block3);
    }

    // Glyphs can be inserted, deleted and pasted only with a glyph table and a
    // maximum profile that agree on the glyph count.
    static bool CanEditGlyphs(const TFTfont& font);

    // The entry an undo step restores data into: a glyph the batch is putting
    // back, or (after applying the batch) the font's own.
    static TGlyphEntry* EntryForRestore(TFTfont& font, int glyph);

    // In a freshly opened action: Undo selects these glyphs again.
    static void RecordSelectionBefore(TFTfont& font, const std::vector<int>& selection);
    // Takes the outline of a simple or composite glyph, with the undo entry
    // that brings it back; an empty glyph stays as it is.
    static void ClearOutline(TFTfont& font, int glyph);

    // Deletes one glyph with the undo entries that bring it back.
    static void DeleteGlyph(TFTfont& font, int glyph);
    // Removes every component of composite glyph `composite` that refers to
    // glyph index `index`, with an undo entry that puts them back.
    static void RemoveComponentReferences(TFTfont& font, int composite, uint16_t index);

    // What must hold before count empty glyphs go in at each position, asked
    // and checked before the action opens so that a refusal leaves the undo
    // history as it was: positions that exist in ascending order, metrics the
    // model can renumber, the glyph limit, and the user's consent to the
    // removal of tables that would go stale (listed in `stale`). False after a
    // message or a Cancel.
    static bool CheckInsert(const TFTfont& font, const std::vector<int32_t>& positions,
                            int32_t count, TStaleTables& stale);
    // Inserts count empty glyphs at each position (1-based, as they are
    // before the insertion). A fresh action (not a redo) first runs
    // CheckInsert unless the caller did (`checked`), clears the selection,
    // takes out the stale tables and renumbers the vertical metrics; false
    // when refused.
    static bool InsertGlyphsAt(TFTfont& font, const std::vector<int32_t>& positions, int32_t count,
                               const TStaleTables* checked = nullptr);

    // False, after telling the user, when the font's horizontal metrics are
    // kept as read: the model cannot give new glyphs a metric or take one away.
    static bool MetricsAllowCountChange(const TFTfont& font);
    // Before the first glyph of an action is inserted or deleted, recorded:
    // the stale tables go, a post kept as read becomes format 3.0 and one of
    // format 1.0 becomes format 2.0.
    static void PrepareGlyphCountChange(TFTfont& font, const TStaleTables& stale);
    // Gives a kept table new bytes, with an undo entry that puts the old ones back.
    static void ReplaceTableData(TFTfont& font, size_t slot, std::vector<uint8_t> bytes);

    // The variation tables that address glyph points by number, asked about
    // once before an action changes the points of `glyphs` (`changesPoints`
    // false: there is nothing to ask); false when the user cancels. `tags`
    // receives them.
    static bool ConfirmPointTablesRemoval(const TFTfont& font, bool changesPoints,
                                          std::string_view glyphs, std::vector<uint32_t>& tags);
    // Takes them out inside the open action, recorded.
    static void RemovePointTables(TFTfont& font, const std::vector<uint32_t>& tags);

    // After glyphs were inserted (0-based indices where they ended up,
    // ascending) or deleted (0-based indices they had, ascending): new
    // vertical metrics, with an undo entry that puts the old ones back.
    static void RenumberVerticalMetrics(TFTfont& font, uint16_t glyphsBefore,
                                        const std::vector<uint16_t>& inserted,
                                        const std::vector<uint16_t>& deleted);
};

} // namespace qlr
