/*
 * Decides which tables, kept as raw bytes, would point at the wrong glyphs after a glyph change.
 * FindStaleTables sorts each kept table by its tag into removals, rewrites or kept names, then
 * checks the vertical metrics, raw cmap encodings and raw kern subtables. ConfirmStaleTableRemoval
 * asks the user once about the named entries. ApplyLayoutRemoval marks tables as removed but keeps
 * their bytes, and deletes the listed encodings and subtables from the back. UndoLayoutRemoval
 * takes the same removal and puts everything back at its recorded place.
 */
#include "font/layout_tables.h"

#include "font/byte_order.h"
#include "font/font.h"
#include "font/vertical_metrics.h"
#include "layout/layout_renumber.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qlr {

namespace {

constexpr uint32_t kTagVhea = MakeTag('v', 'h', 'e', 'a');
constexpr uint32_t kTagVmtx = MakeTag('v', 'm', 't', 'x');

// Rebuilt from the glyphs by the tools that need them.
constexpr std::array<std::string_view, 3> kDeviceCaches = {"hdmx", "LTSH", "VDMX"};

// An entry per glyph, or counts that must equal the glyph count.
// (An hmtx kept as read stops glyph count changes before they start.)
constexpr std::array<std::string_view, 22> kCountBound = {
    "gvar", "sbix", "HVAR", "VVAR", "CFF ", "CFF2", "Zapf", "morx", "mort", "kerx", "prop",
    "lcar", "opbd", "bsln", "just", "ankr", "fmtx", "acnt", "Gloc", "Glat", "Silf", "Sill"};

// Glyph numbers inside.
constexpr std::array<std::string_view, 30> kGlyphReferences = {
    "GSUB", "GPOS", "GDEF", "JSTF", "MATH", "BASE", "EBLC", "EBDT", "EBSC", "CBLC",
    "CBDT", "bloc", "bdat", "COLR", "SVG ", "VORG", "MERG", "kern", "PfEd", "TSI0",
    "TSI1", "TSI2", "TSI3", "TSI5", "TSIB", "TSID", "TSIJ", "TSIP", "TSIS", "TSIV"};

template <size_t N>
bool Listed(const std::array<std::string_view, N>& list, const std::string& tag) {
    // Tags are compared as four-character strings, trailing spaces included, as in "CFF ".
    return std::find(list.begin(), list.end(), tag) != list.end();
}

void Name(TStaleTables& stale, const std::string& what) {
    // The question lists each entry once, even if several slots hold the same tag.
    if (std::find(stale.Named.begin(), stale.Named.end(), what) == stale.Named.end())
        stale.Named.push_back(what);
}

std::string TrimmedTag(uint32_t tag) {
    std::string text = TagToString(tag);
    // A tag padded with spaces is shown without them.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

void Take(TStaleTables& stale, const TFTunknown& table, size_t slot) {
    // The slot and tag are recorded together so that applying the removal can check that the slot
    // still holds this table.
    stale.Removal.Tables.push_back({uint32_t(slot), table.Tag});
}

bool VerticalMetricsReadable(const TFTfont& font, int vheaSlot, int vmtxSlot) {
    // A vmtx without a vhea counts as unreadable.
    if (vheaSlot < 0)
        return false;
    std::vector<uint32_t> entries;
    // The entries are thrown away; only whether the read succeeds matters.
    return TVerticalMetrics::Read(font.UnknownTables[size_t(vheaSlot)].Data,
                                  font.UnknownTables[size_t(vmtxSlot)].Data, font.GetNumGlyphs(),
                                  entries);
}

} // namespace

int FindKeptTable(const TFTfont& font, uint32_t tag) {
    for (size_t i = 0; i < font.UnknownTables.size(); ++i)
        if (font.UnknownTables[i].Tag == tag)
            return int(i);
    return -1;
}

TStaleTables FindStaleTables(const TFTfont& font, TGlyphChange change,
                             const TGlyphRenumbering* renumbering) {
    TStaleTables stale;
    const bool renumbers = change == TGlyphChange::Renumber;
    for (size_t slot = 0; slot < font.UnknownTables.size(); ++slot) {
        const TFTunknown& table = font.UnknownTables[slot];
        // Removed slots keep their bytes only for undo, so they are not examined again.
        if (table.IsRemoved())
            continue;
        const std::string tag = TagToString(table.Tag);
        if (tag == "post") {
            // Only the first post table that has glyph names is recorded; a nameless one loses
            // nothing.
            if (stale.KeptPost < 0 && !TFTpost::IsNameless(table.Data)) {
                stale.KeptPost = int(slot);
                Name(stale, "post glyph names");
            }
        } else if (renumbers && renumbering && IsRenumberableTable(table.Tag)) {
            TRenumberResult result = RenumberGlyphTable(table.Tag, table.Data, *renumbering);
            // Both a rewritten table and a table left unchanged count as kept for the question.
            if (result.State != TRenumberResult::Failed)
                stale.Kept.push_back(TrimmedTag(table.Tag));
            if (result.State == TRenumberResult::Rewritten) {
                stale.Rewrites.push_back({uint32_t(slot), table.Tag, std::move(result.Bytes)});
            } else if (result.State == TRenumberResult::Failed) {
                // A table that cannot be rewritten is removed, and the question names it with the
                // reason.
                Take(stale, table, slot);
                Name(stale, tag + " (" + result.Reason + ")");
            }
        } else if (!renumbers && IsRenumberableTable(table.Tag)) {
            // Glyphs added after the last one leave them as they are.
            stale.Kept.push_back(TrimmedTag(table.Tag));
        } else if (Listed(kDeviceCaches, tag)) {
            // Device caches are taken out without being named, so they alone raise no question.
            Take(stale, table, slot);
        } else if (Listed(kCountBound, tag) || (renumbers && Listed(kGlyphReferences, tag))) {
            Take(stale, table, slot);
            Name(stale, tag);
        }
    }
    // Vertical metrics the model cannot read cannot be renumbered either.
    const int vhea = FindKeptTable(font, kTagVhea), vmtx = FindKeptTable(font, kTagVmtx);
    // Checked for both kinds of change; an unreadable vmtx takes its vhea with it.
    if (vmtx >= 0 && !VerticalMetricsReadable(font, vhea, vmtx)) {
        if (vhea >= 0)
            Take(stale, font.UnknownTables[size_t(vhea)], size_t(vhea));
        Take(stale, font.UnknownTables[size_t(vmtx)], size_t(vmtx));
        Name(stale, "vmtx");
    }
    if (renumbers && font.HasCmap) {
        // cmap encoding positions are 1-based.
        for (int position = 1; position <= font.Cmap->GetEncodingCount(); ++position) {
            const TCmapEncoding& enc = *font.Cmap->GetEncoding(position);
            if (!enc.IsKeptRaw())
                continue;
            stale.Removal.Encodings.push_back({uint32_t(position), enc});
            Name(stale, "cmap subtable (format " + std::to_string(enc.Format) + ")");
        }
    }
    if (renumbers && font.HasKern) {
        // Format 0 subtables stay, because TFTkern renumbers them itself.
        for (int index = 0; index < font.Kern->GetSubTableCount(); ++index) {
            const TKerningSubTable& sub = *font.Kern->GetSubTable(index);
            if (sub.SubtableFormat == 0)
                continue;
            stale.Removal.KernSubtables.push_back(
                {uint32_t(index), sub.Version, sub.Coverage(), sub.RawBytes});
            Name(stale, "kern subtable (format " + std::to_string(sub.SubtableFormat) + ")");
        }
    }
    // The vhea and vmtx added after the loop can have lower slots than tables found in it.
    std::sort(stale.Removal.Tables.begin(), stale.Removal.Tables.end(),
              [](const auto& a, const auto& b) { return a.Slot < b.Slot; });
    return stale;
}

bool ConfirmStaleTableRemoval(const TStaleTables& stale) {
    // With nothing named there is no question, even when device caches are removed.
    if (stale.Named.empty())
        return true;
    std::string list;
    for (const std::string& name : stale.Named)
        list += (list.empty() ? "" : ", ") + name;
    std::string text =
        "These tables refer to glyphs by number, which Quillara cannot update: " + list +
        ".\nThey will be removed from the font to keep it valid.";
    // Saying what stays keeps the user from thinking the kerning and shaping go too.
    std::string kept;
    for (const std::string& tag : stale.Kept)
        kept += (kept.empty() ? "" : ", ") + tag;
    if (!kept.empty())
        text += "\nThese tables are renumbered and kept: " + kept + ".";
    return Messages().Show(MessageIcon::Warning, text, MessageButtons::OkCancel) ==
           MessageAnswer::Ok;
}

void ApplyLayoutRemoval(TFTfont& font, const TLayoutRemoval& removal) {
    for (const auto& t : removal.Tables) {
        // A slot that no longer holds this tag is skipped, so a second apply changes nothing.
        if (t.Slot >= font.UnknownTables.size() || font.UnknownTables[t.Slot].Tag != t.Tag)
            continue;
        // The bytes stay with the slot, so that an undo only has to name it again.
        font.UnknownTables[t.Slot].Tag = TFTunknown::kRemovedTag;
        // Keeps the count from wrapping below zero.
        if (font.NumTables > 0)
            --font.NumTables;
    }
    if (font.HasCmap) {
        // Positions were gathered in ascending order; deleting from the highest down keeps the
        // lower positions valid.
        for (auto it = removal.Encodings.rbegin(); it != removal.Encodings.rend(); ++it) {
            const TCmapEncoding* enc = font.Cmap->GetEncoding(int(it->Position));
            if (enc && enc->PlatformID == it->Encoding.PlatformID &&
                enc->EncodingID == it->Encoding.EncodingID)
                font.Cmap->DeleteEncoding(int(it->Position));
        }
    }
    if (font.HasKern) {
        // Deleted from the back for the same reason, and only when the raw bytes still match.
        for (auto it = removal.KernSubtables.rbegin(); it != removal.KernSubtables.rend(); ++it) {
            const TKerningSubTable* sub = font.Kern->GetSubTable(int(it->Index));
            if (sub && sub->SubtableFormat != 0 && sub->RawBytes == it->Bytes)
                font.Kern->DeleteSubTable(int(it->Index));
        }
    }
}

void UndoLayoutRemoval(TFTfont& font, const TLayoutRemoval& removal) {
    for (const auto& t : removal.Tables) {
        // Only slots still marked as removed get their tag back.
        if (t.Slot >= font.UnknownTables.size() || !font.UnknownTables[t.Slot].IsRemoved())
            continue;
        font.UnknownTables[t.Slot].Tag = t.Tag;
        font.AddTable(TagToString(t.Tag));
    }
    if (font.HasCmap)
        for (const auto& e : removal.Encodings)
            font.Cmap->RestoreEncoding(int(e.Position), e.Encoding);
    if (font.HasKern) {
        // Ascending order rebuilds the original positions. The index is clamped to the current
        // count so that InsertSubTable accepts it.
        for (const auto& k : removal.KernSubtables) {
            auto sub = std::make_unique<TKerningSubTable>();
            sub->Version = k.Version;
            sub->SetCoverage(k.Coverage);
            sub->RawBytes = k.Bytes;
            font.Kern->InsertSubTable(
                std::min(int(std::min<uint32_t>(k.Index, 0xFFFF)), font.Kern->GetSubTableCount()),
                std::move(sub));
        }
    }
}

} // namespace qlr
