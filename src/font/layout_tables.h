#pragma once

#include "font/glyph_undo_blocks.h"
#include "layout/glyph_renumbering.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qlr {

class TFTfont;

// Tables the font keeps as read that refer to glyphs by number. The model
// renumbers the vertical metrics itself; every other such table would point at
// the wrong glyphs after glyphs are inserted or deleted, so it is taken out
// (with the user's consent) rather than written stale:
//
// - device caches describe the old glyph set and are rebuilt by tools that
//   need them: hdmx, LTSH, VDMX go whenever the glyph count changes, without
//   a question;
// - tables with an entry per glyph or counts tied to the glyph count (gvar,
//   sbix, HVAR, VVAR, the Apple tables ...) are stale whenever the glyph
//   count changes;
// - a post table of a format kept as read loses its glyph names whenever the
//   glyph count changes: a font needs the table, so it becomes format 3.0;
// - tables that name glyphs (GSUB, GPOS, GDEF, JSTF, MATH, BASE, bitmap and
//   colour glyph tables, an unparsed kern table, cmap and kern subtables kept
//   as bytes ...) are stale when glyph numbers change or glyphs go away, not
//   when glyphs are only added after the last one. GSUB, GPOS, GDEF, VORG and
//   COLR version 0 are renumbered instead (src/layout); only one that cannot
//   be rewritten goes, and the question names it with the reason.
enum class TGlyphChange {
    Append,   // new glyphs after the last one, nothing renumbered
    Renumber, // glyphs inserted before others, or deleted
};

// New bytes for a kept table whose glyph numbers change.
struct TTableRewrite {
    uint32_t Slot;
    uint32_t Tag;
    std::vector<uint8_t> Bytes;
};

struct TStaleTables {
    TLayoutRemoval Removal;
    // Tables renumbered rather than removed.
    std::vector<TTableRewrite> Rewrites;
    // Slot of a post table kept as read that becomes format 3.0, or -1.
    int KeptPost = -1;
    // What the question names (the device caches go without one).
    std::vector<std::string> Named;
    // Renumberable tables that stay (rewritten or unchanged), for the question.
    std::vector<std::string> Kept;
};

// With `renumbering` (where the glyphs go), the tables that can be renumbered
// are rewritten into Rewrites; without it every table that names glyphs is stale.
TStaleTables FindStaleTables(const TFTfont& font, TGlyphChange change,
                             const TGlyphRenumbering* renumbering = nullptr);

// Asks once whether the named tables may be removed; true when there is
// nothing to ask or the user agrees.
bool ConfirmStaleTableRemoval(const TStaleTables& stale);

// The first kept table with the tag (not removed), or -1.
int FindKeptTable(const TFTfont& font, uint32_t tag);

// Takes out, or puts back, what a removal lists. NumTables follows.
void ApplyLayoutRemoval(TFTfont& font, const TLayoutRemoval& removal);
void UndoLayoutRemoval(TFTfont& font, const TLayoutRemoval& removal);

} // namespace qlr
