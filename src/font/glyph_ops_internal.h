#pragma once

#include "font/font.h"
#include "font/glyph_batch.h"

#include <cstdint>
#include <span>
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

    // Deletes one glyph with the undo entries that bring it back.
    static void DeleteGlyph(TFTfont& font, int glyph);
    // Removes every component of composite glyph `composite` that refers to
    // glyph index `index`, with an undo entry that puts them back.
    static void RemoveComponentReferences(TFTfont& font, int composite, uint16_t index);

    // Inserts count empty glyphs at each position (1-based, as they are
    // before the insertion). A fresh action (not a redo) first checks the
    // glyph limit and the tables that would go stale, clears the selection
    // and renumbers the vertical metrics; false when refused.
    static bool InsertGlyphsAt(TFTfont& font, const std::vector<int32_t>& positions, int32_t count);

    // After glyphs were inserted (0-based indices where they ended up,
    // ascending) or deleted (0-based indices they had, ascending): new
    // vertical metrics, with an undo entry that puts the old ones back.
    static void RenumberVerticalMetrics(TFTfont& font, uint16_t glyphsBefore,
                                        const std::vector<uint16_t>& inserted,
                                        const std::vector<uint16_t>& deleted);
    // Takes out the stale tables, recorded.
    static void RemoveStaleTables(TFTfont& font, const TLayoutRemoval& removal);
};

} // namespace qlr
