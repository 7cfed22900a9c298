/*
 * Snapshots a chosen set of font tables into one byte block, so a table edit can be committed as a
 * single undoable step or reverted. TTableEdit captures the tables when constructed, compares a
 * fresh capture at Commit, and pushes the earlier state into the undo store. From then on
 * SwapState flips between states on each undo or redo, capturing the state it replaces before
 * restoring the other. Parsed tables are stored as their saved bytes, hmtx as its expanded
 * entries, and tables kept as read as the numbers of the slots carrying the tag. NumTables is
 * adjusted by the net change in how many of the tags are present.
 */
#include "font/table_edit.h"

#include "font/font.h"
#include "font/little_endian.h"
#include "font/table_tags.h"

#include <algorithm>
#include <exception>

namespace qlr {

namespace {

enum class TKind : uint8_t { Parsed, Metrics, KeptAsRead };

// A parsed table: its object and presence flag in the font.
template <typename Table>
struct TParsedSlot {
    // Member pointers let one template reach any parsed table's object and flag in the font.
    std::unique_ptr<Table> TFTfont::*table;
    bool TFTfont::*present;
};

template <typename Table>
void SaveParsed(const TFTfont& font, TParsedSlot<Table> slot, TLEWriter& out) {
    // A table counts as present only when its flag is set and its object exists; an absent one
    // records a 0 byte and an empty byte run.
    const bool present = font.*slot.present && font.*slot.table;
    std::vector<uint8_t> bytes;
    if (present)
        bytes = (font.*slot.table)->SaveToBuffer();
    // Record layout per tag: tag, kind byte, presence byte, 32-bit length, then the bytes. Restore
    // and TagsOf read records back in this order.
    out.U8(present ? 1 : 0);
    out.U32(uint32_t(bytes.size()));
    out.Bytes(bytes);
}

template <typename Table, typename... Args>
void RestoreParsed(TFTfont& font, TParsedSlot<Table> slot, bool present,
                   std::span<const uint8_t> bytes, Args... args) {
    const bool was = font.*slot.present;
    if (!present) {
        font.*slot.table = nullptr;
        font.*slot.present = false;
    } else {
        auto table = std::make_unique<Table>();
        bool ok = false;
        try {
            // Any extra arguments reach LoadFromBuffer; Restore passes post the maxp glyph count
            // this way.
            ok = table->LoadFromBuffer(bytes, args...);
        } catch (const std::exception&) {
            ok = false;
        }
        // Bytes this table wrote itself always read back; should they not,
        // the table stays as it is rather than vanish.
        if (!ok)
            return;
        font.*slot.table = std::move(table);
        font.*slot.present = true;
    }
    // NumTables moves only when presence flips; restoring a table that was absent adds one.
    if (was != font.*slot.present)
        font.NumTables = uint16_t(font.NumTables + (present ? 1 : -1));
}

// Runs f with the slot of a parsed table's tag; false for other tags.
template <typename F>
bool WithParsedSlot(uint32_t tag, F&& f) {
    switch (tag) {
    case kTagOS2:
        f(TParsedSlot<TFTos_2>{&TFTfont::OS2, &TFTfont::HasOS2});
        return true;
    case kTagCmap:
        f(TParsedSlot<TFTcmap>{&TFTfont::Cmap, &TFTfont::HasCmap});
        return true;
    case kTagGasp:
        f(TParsedSlot<TFTGasp>{&TFTfont::Gasp, &TFTfont::HasGasp});
        return true;
    case kTagHead:
        f(TParsedSlot<TFThead>{&TFTfont::Head, &TFTfont::HasHead});
        return true;
    case kTagHhea:
        f(TParsedSlot<TFThhea>{&TFTfont::Hhea, &TFTfont::HasHhea});
        return true;
    case kTagKern:
        f(TParsedSlot<TFTkern>{&TFTfont::Kern, &TFTfont::HasKern});
        return true;
    case kTagMaxp:
        f(TParsedSlot<TFTmaxp>{&TFTfont::Maxp, &TFTfont::HasMaxp});
        return true;
    case kTagName:
        f(TParsedSlot<TFTname>{&TFTfont::Name, &TFTfont::HasName});
        return true;
    default:
        return false;
    }
}

// The state of the tables: per tag its kind, presence and contents.
std::vector<uint8_t> Capture(const TFTfont& font, const std::vector<uint32_t>& tags) {
    TLEWriter out;
    out.U32(uint32_t(tags.size()));
    for (uint32_t tag : tags) {
        out.U32(tag);
        if (WithParsedSlot(tag, [&](auto slot) {
                out.U8(uint8_t(TKind::Parsed));
                SaveParsed(font, slot, out);
            }))
            continue;
        // post is kept out of WithParsedSlot because Restore must load it with the glyph count
        // argument.
        if (tag == kTagPost) {
            out.U8(uint8_t(TKind::Parsed));
            SaveParsed(font, TParsedSlot<TFTpost>{&TFTfont::Post, &TFTfont::HasPost}, out);
        } else if (tag == kTagHmtx) {
            // The expanded entries: exact, whatever the glyph count is by then.
            out.U8(uint8_t(TKind::Metrics));
            const bool present = font.HasHmtx && font.Hmtx;
            out.U8(present ? 1 : 0);
            // Each hmtx entry is one 32-bit value, so the length is 4 bytes per entry.
            const auto& entries = present ? font.Hmtx->Entries() : std::vector<uint32_t>{};
            out.U32(uint32_t(entries.size() * 4));
            for (uint32_t e : entries)
                out.U32(e);
        } else {
            // Tables kept as read: the slots that carry the tag. An edit only
            // removes them; a removed slot keeps its bytes.
            out.U8(uint8_t(TKind::KeptAsRead));
            std::vector<uint32_t> slots;
            for (size_t i = 0; i < font.UnknownTables.size(); ++i)
                if (font.UnknownTables[i].Tag == tag)
                    slots.push_back(uint32_t(i));
            // The presence byte is 1 when any slot carries the tag; the length counts 4 bytes per
            // slot index.
            out.U8(slots.empty() ? 0 : 1);
            out.U32(uint32_t(slots.size() * 4));
            for (uint32_t s : slots)
                out.U32(s);
        }
    }
    return out.Take();
}

void RestoreKeptAsRead(TFTfont& font, uint32_t tag, TLEReader& in, uint32_t count) {
    std::vector<uint32_t> wanted(count);
    for (uint32_t& s : wanted)
        s = in.U32();
    if (!in.ok())
        return;
    // Slots that hold the tag now and are not wanted lose it; wanted ones get it.
    for (size_t i = 0; i < font.UnknownTables.size(); ++i) {
        TFTunknown& table = font.UnknownTables[i];
        const bool want = std::find(wanted.begin(), wanted.end(), uint32_t(i)) != wanted.end();
        if (want && table.Tag != tag) {
            table.Tag = tag;
            // Each slot that gains or loses the tag moves NumTables by one, and the count never
            // goes below 0.
            ++font.NumTables;
        } else if (!want && table.Tag == tag) {
            table.Tag = TFTunknown::kRemovedTag;
            if (font.NumTables > 0)
                --font.NumTables;
        }
    }
}

void Restore(TFTfont& font, std::span<const uint8_t> state) {
    TLEReader in(state);
    const uint32_t count = in.U32();
    for (uint32_t i = 0; i < count && in.ok(); ++i) {
        const uint32_t tag = in.U32();
        const auto kind = TKind(in.U8());
        const bool present = in.U8() != 0;
        const uint32_t length = in.U32();
        // A KeptAsRead record holds slot numbers rather than table bytes; they are read straight
        // from the same reader, length/4 of them.
        if (kind == TKind::KeptAsRead) {
            RestoreKeptAsRead(font, tag, in, length / 4);
            continue;
        }
        const std::span<const uint8_t> bytes = in.View(length);
        if (!in.ok())
            return;
        if (kind == TKind::Metrics) {
            // Restoring metrics only replaces the entries of an hmtx object that already exists; a
            // record marked absent changes nothing.
            if (present && font.Hmtx) {
                std::vector<uint32_t> entries(bytes.size() / 4);
                TLEReader r(bytes);
                for (uint32_t& e : entries)
                    e = r.U32();
                font.Hmtx->ReplaceEntries(std::move(entries));
            }
            continue;
        }
        if (tag == kTagPost) {
            RestoreParsed(font, TParsedSlot<TFTpost>{&TFTfont::Post, &TFTfont::HasPost}, present,
                          bytes, font.HasMaxp && font.Maxp ? int(font.Maxp->NumGlyphs) : -1);
            continue;
        }
        WithParsedSlot(tag, [&](auto slot) { RestoreParsed(font, slot, present, bytes); });
    }
}

// Skips the kind and presence bytes and then the length-prefixed payload, yielding the tags in
// record order without decoding any content.
std::vector<uint32_t> TagsOf(std::span<const uint8_t> state) {
    std::vector<uint32_t> tags;
    TLEReader in(state);
    const uint32_t count = in.U32();
    for (uint32_t i = 0; i < count && in.ok(); ++i) {
        tags.push_back(in.U32());
        in.Skip(2);
        in.Skip(in.U32());
    }
    return tags;
}

// How many of the tags have a table in the font.
int PresentCount(const TFTfont& font, const std::vector<uint32_t>& tags) {
    int count = 0;
    for (uint32_t tag : tags) {
        bool parsed = WithParsedSlot(tag, [&](auto slot) { count += font.*slot.present ? 1 : 0; });
        if (parsed)
            continue;
        if (tag == kTagPost)
            count += font.HasPost ? 1 : 0;
        else if (tag == kTagHmtx)
            count += font.HasHmtx ? 1 : 0;
        else
            for (const TFTunknown& table : font.UnknownTables)
                count += table.Tag == tag ? 1 : 0;
    }
    return count;
}

// Undo and redo both put a recorded state back and record the state they
// replaced for the opposite direction.
void SwapState(TFTfont* font, std::span<const uint8_t> state) {
    // Pending glyph edits are flushed first, so the capture includes them.
    font->FlushGlyphChanges();
    // The replaced state covers the same tags as the state being restored, so the next swap puts
    // back exactly those tables.
    const std::vector<uint8_t> replaced = Capture(*font, TagsOf(state));
    Restore(*font, state);
    // Each swap records its own inverse, so undo and redo alternate between the two states as
    // often as they are repeated.
    font->UndoStore.AddUndo([font](std::span<const uint8_t> block, std::span<const uint8_t>,
                                   std::span<const uint8_t>) { SwapState(font, block); },
                            replaced);
}

} // namespace

TTableEdit::TTableEdit(TFTfont& font, std::vector<uint32_t> tags)
    : font_(font), tags_(std::move(tags)) {
    font_.FlushGlyphChanges();
    before_ = Capture(font_, tags_);
    // Remembered so Commit can apply the net change: with 14 tables and 2 of 3 tags present, 3
    // present after the edit gives 15.
    numTables_ = font_.NumTables;
    presentBefore_ = PresentCount(font_, tags_);
}

bool TTableEdit::Changed() const {
    // Compares whole captured blocks byte by byte, so any difference in a flag, table bytes or
    // slot list counts as a change.
    return Capture(font_, tags_) != before_;
}

bool TTableEdit::Commit(std::string_view actionName) {
    font_.FlushGlyphChanges();
    // When nothing changed, no undo entry is added and the font is not marked modified.
    if (!Changed())
        return false;
    TFTfont* font = &font_;
    // BeginUpdate and EndUpdate wrap the entry as one named action.
    font_.UndoStore.BeginUpdate(actionName);
    font_.UndoStore.AddUndo([font](std::span<const uint8_t> block, std::span<const uint8_t>,
                                   std::span<const uint8_t>) { SwapState(font, block); },
                            before_);
    font_.UndoStore.EndUpdate();
    font_.Modified = true;
    // Clamped at 0 before the cast, so a negative sum cannot wrap to a large count.
    font_.NumTables =
        uint16_t(std::max(0, numTables_ + PresentCount(font_, tags_) - presentBefore_));
    return true;
}

void TTableEdit::Revert() {
    // Puts back the captured state and the NumTables seen at construction, without recording any
    // undo entry.
    if (!Changed())
        return;
    Restore(font_, before_);
    font_.NumTables = uint16_t(numTables_);
}

std::vector<uint32_t> WithDeviceCaches(std::vector<uint32_t> tags) {
    // Appends the device cache tags so a capture also covers them; a tag already in the list is
    // not removed.
    tags.insert(tags.end(), kDeviceCacheTags.begin(), kDeviceCacheTags.end());
    return tags;
}

bool RemoveDeviceCaches(TFTfont& font) {
    bool removed = false;
    for (TFTunknown& table : font.UnknownTables) {
        if (std::find(kDeviceCacheTags.begin(), kDeviceCacheTags.end(), table.Tag) ==
            kDeviceCacheTags.end())
            continue;
        // Only the tag changes and the slot keeps its bytes, so restoring a capture can bring the
        // table back just by setting the tag again.
        table.Tag = TFTunknown::kRemovedTag;
        if (font.NumTables > 0)
            --font.NumTables;
        removed = true;
    }
    return removed;
}

} // namespace qlr
