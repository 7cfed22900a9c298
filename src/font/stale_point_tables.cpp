/*
 * Removes variation tables and hinting instructions that address glyph points by number, recording
 * each removal in the undo store. Every undo closure captures the font and the store by reference,
 * so both must outlive the entries. When an entry runs, it performs the reverse step and registers
 * the opposite closure. RemoveTableAt and RestoreTable thus hand off to each other across repeated
 * undo and redo, as do DropInstructionsUndoable and RestoreInstructions.
 */
#include "font/stale_point_tables.h"

#include "font/byte_order.h"
#include "font/little_endian.h"
#include "undo/undo_store.h"

#include <algorithm>
#include <array>

namespace qlr {

namespace {

constexpr std::array<uint32_t, 4> kPointTables = {
    MakeTag('g', 'v', 'a', 'r'), MakeTag('c', 'v', 'a', 'r'), MakeTag('H', 'V', 'A', 'R'),
    MakeTag('V', 'V', 'A', 'R')};

void RestoreTable(TFTfont& font, TtwkUndoRedoRepeat& undo, std::span<const uint8_t> where,
                  std::span<const uint8_t> data);

// Removes the first record with the tag; false when there is none.
bool RemoveTableAt(TFTfont& font, TtwkUndoRedoRepeat& undo, uint32_t tag) {
    for (size_t i = 0; i < font.UnknownTables.size(); ++i) {
        TFTunknown& table = font.UnknownTables[i];
        if (table.Tag != tag)
            continue;
        // The undo block holds the slot index and the tag, so RestoreTable can put the bytes back
        // into that same slot.
        TLEWriter where(8);
        where.U32(uint32_t(i));
        where.U32(tag);
        undo.AddUndo([&font, &undo](std::span<const uint8_t> w, std::span<const uint8_t> d,
                                    std::span<const uint8_t>) { RestoreTable(font, undo, w, d); },
                     where.Take(), table.Data);
        font.RemoveTable(TagToString(tag));
        return true;
    }
    return false;
}

void RestoreTable(TFTfont& font, TtwkUndoRedoRepeat& undo, std::span<const uint8_t> where,
                  std::span<const uint8_t> data) {
    TLEReader in(where);
    const uint32_t index = in.U32();
    const uint32_t tag = in.U32();
    // A block that is not exactly 8 bytes, or one naming the removed marker, restores nothing.
    if (!in.Done() || tag == TFTunknown::kRemovedTag)
        return;
    // Back into its own slot while that is still free: a font may hold two
    // records with the same tag, and each comes back.
    if (index < font.UnknownTables.size() && font.UnknownTables[index].IsRemoved()) {
        font.UnknownTables[index] = TFTunknown(tag, data);
    } else {
        // If the slot is taken, an existing record with this tag stops the restore; otherwise the
        // table is appended at the end.
        for (const TFTunknown& t : font.UnknownTables)
            if (t.Tag == tag)
                return; // already there
        font.UnknownTables.emplace_back(tag, data);
    }
    font.AddTable(TagToString(tag));
    TLEWriter tagBlock(4);
    tagBlock.U32(tag);
    // The redo entry carries only the tag; when run, it removes the first record bearing that tag
    // and records a new undo in turn.
    undo.AddUndo(
        [&font, &undo](std::span<const uint8_t> t, std::span<const uint8_t>,
                       std::span<const uint8_t>) {
            TLEReader r(t);
            const uint32_t which = r.U32();
            if (r.Done())
                RemoveTableAt(font, undo, which);
        },
        tagBlock.Take());
}

void RestoreInstructions(TFTfont& font, TtwkUndoRedoRepeat& undo, int glyph,
                         std::span<const uint8_t> instructions) {
    TGlyphOutline outline;
    // With no glyph table, or a glyph outline that cannot be read, the instructions are not put
    // back and no redo is recorded.
    if (!font.Glyf || !font.Glyf->GetGlyphOutline(glyph, outline))
        return;
    outline.Instructions.assign(instructions.begin(), instructions.end());
    font.Glyf->SetGlyphOutline(glyph, std::move(outline));
    // Redo drops the instructions again through DropInstructionsUndoable, which records the next
    // undo.
    undo.AddUndo([&font, &undo, glyph](std::span<const uint8_t>, std::span<const uint8_t>,
                                       std::span<const uint8_t>) {
        DropInstructionsUndoable(font, undo, glyph);
    });
}

} // namespace

std::vector<uint32_t> StalePointTables(const TFTfont& font) {
    std::vector<uint32_t> tags;
    // Each tag is kept once, at its first occurrence in the font's table order; records cvar,
    // gvar, cvar give cvar, gvar.
    for (const TFTunknown& t : font.UnknownTables)
        for (const uint32_t tag : kPointTables)
            if (t.Tag == tag && std::find(tags.begin(), tags.end(), tag) == tags.end())
                tags.push_back(tag);
    return tags;
}

std::string StalePointTablesQuestion(const std::vector<uint32_t>& tags, std::string_view glyphs) {
    std::string list;
    for (const uint32_t tag : tags) {
        std::string name = TagToString(tag);
        // Trailing blanks are trimmed from each tag's text before the tags are joined with commas,
        // so gvar and cvar read "(gvar, cvar)".
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        list += (list.empty() ? "" : ", ") + name;
    }
    return "The variation tables of this font (" + list +
           ") refer to the points of its glyphs by number. Changing the points of " +
           std::string(glyphs) +
           " leaves them wrong, so they will be removed from the font.\nDo you want to go on?";
}

void RemoveTableUndoable(TFTfont& font, TtwkUndoRedoRepeat& undo, uint32_t tag) {
    // Repeats while RemoveTableAt still finds a record with the tag, so duplicate records each get
    // their own undo entry.
    while (RemoveTableAt(font, undo, tag)) {
    }
}

bool DropInstructionsUndoable(TFTfont& font, TtwkUndoRedoRepeat& undo, int glyph) {
    TGlyphOutline outline;
    // Returns false with no undo entry when there is no glyph table, the outline cannot be read,
    // or there are no instructions.
    if (!font.Glyf || !font.Glyf->GetGlyphOutline(glyph, outline) || outline.Instructions.empty())
        return false;
    undo.AddUndo(
        [&font, &undo, glyph](std::span<const uint8_t> instructions, std::span<const uint8_t>,
                              std::span<const uint8_t>) {
            RestoreInstructions(font, undo, glyph, instructions);
        },
        outline.Instructions);
    font.Glyf->RemoveInstructions(glyph);
    return true;
}

} // namespace qlr
