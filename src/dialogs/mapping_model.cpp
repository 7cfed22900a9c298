/*
 * Holds a working copy of the font's cmap along with the dialog's state: the current glyph, the
 * selected subtable, the entered code and its base. lines_ caches the codes that the selected
 * subtable maps to the current glyph. FillLines rebuilds this cache whenever the glyph, the
 * subtable or the table changes, and Lines, LineText, Add and Delete index into it. Add and Delete
 * change table_ only. The font is written just in Apply, which compares the copy with the font
 * and, when they differ, assigns it within a TTableEdit committed as "Character Mapping".
 */
#include "dialogs/mapping_model.h"

#include "font/character_code.h"
#include "font/font.h"
#include "font/layout_tables.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <algorithm>

// hadTable_ needs both the flag and a non-null table. keptAsRead_ is set only when there is no
// parsed table but the cmap tag is found among the kept tables. The start glyph is clamped: 500 in
// a 300-glyph font gives 299, and any value in a font without glyphs gives 0.
TMappingModel::TMappingModel(const qlr::TFTfont& font, int startGlyph) : font_(font) {
    hadTable_ = font.HasCmap && font.Cmap;
    keptAsRead_ = !hadTable_ && qlr::FindKeptTable(font, qlr::kTagCmap) >= 0;
    if (hadTable_)
        table_ = *font.Cmap;
    glyphCount_ = font.GetNumGlyphs();
    glyph_ = std::clamp(startGlyph, 0, std::max(0, glyphCount_ - 1));
    // Without encodings the subtable stays at -1, which makes the model unusable and Selected
    // null.
    subtable_ = table_.GetEncodingCount() > 0 ? 0 : -1;
    FillLines();
}

bool TMappingModel::Usable() const {
    return subtable_ >= 0 && glyphCount_ > 0;
}

void TMappingModel::SetCurrentGlyph(int glyph) {
    glyph = std::clamp(glyph, 0, std::max(0, glyphCount_ - 1));
    // Clamping to the glyph already shown skips rebuilding the lines.
    if (glyph == glyph_)
        return;
    glyph_ = glyph;
    FillLines();
}

std::string TMappingModel::GlyphCaption() const {
    std::string name;
    qlr::TNameFormat2 entry;
    // The post table is asked with the 1-based glyph number. Without a post table or a name, the
    // name part stays empty, giving for glyph 3 " Glyph: [3]  ".
    if (font_.HasPost && font_.Post && font_.Post->GetGlyphName(glyph_ + 1, entry))
        name = entry.Text;
    return " Glyph: [" + std::to_string(glyph_) + "] " + name + " ";
}

std::vector<std::string> TMappingModel::SubtableLines() const {
    std::vector<std::string> lines;
    for (const qlr::TCmapEncoding& enc : table_.Encodings())
        lines.push_back(qlr::PlatformEncodingName(enc.PlatformID, enc.EncodingID));
    return lines;
}

void TMappingModel::SelectSubtable(int index) {
    // Out-of-range indexes, including Refresh's -1, and the subtable already selected are ignored
    // without refilling.
    if (index < 0 || index >= table_.GetEncodingCount() || index == subtable_)
        return;
    subtable_ = index;
    FillLines();
}

const qlr::TCmapEncoding* TMappingModel::Selected() const {
    // Encodings are looked up by 1-based position; callers test the result for null, as when no
    // subtable is selected.
    return table_.GetEncoding(subtable_ + 1);
}

bool TMappingModel::Editable() const {
    const qlr::TCmapEncoding* enc = Selected();
    return enc && enc->HoldsMappings() && glyphCount_ > 0;
}

std::string TMappingModel::ReadOnlyReason() const {
    // A cmap kept as read outranks the subtable's own reason. The reason is empty when the
    // subtable is editable or there is none.
    if (keptAsRead_)
        return "The font's character mapping table (cmap) could not be read and is kept unchanged: "
               "it is not edited here.";
    const qlr::TCmapEncoding* enc = Selected();
    if (!enc || enc->HoldsMappings())
        return {};
    if (enc->Format == 14)
        return "Variation sequences (format 14) are listed here but not edited.";
    return "A subtable of format " + std::to_string(enc->Format) +
           " is kept as read: its mappings are not edited here.";
}

uint32_t TMappingModel::MaxCode() const {
    const qlr::TCmapEncoding* enc = Selected();
    if (!enc)
        return 0xFFFF;
    // Macintosh subtables hold single-byte codes whatever their format.
    const uint32_t limit = qlr::MaxCodeOfCmapFormat(enc->Format);
    // For example, a Macintosh subtable whose format allows codes up to 0xFFFF still takes only 0
    // to 0xFF.
    return enc->PlatformID == 1 ? std::min<uint32_t>(limit, 0xFF) : limit;
}

void TMappingModel::FillLines() {
    lines_.clear();
    const qlr::TCmapEncoding* enc = Selected();
    if (!enc)
        return;
    // Plain mappings come first, in subtable order, followed by each selector's non-default
    // variation mappings with Selector set. Each call scans the whole subtable.
    for (const qlr::TCmapMapping& m : enc->Mappings)
        if (m.Glyph == glyph_)
            lines_.push_back({m.Code, 0});
    for (const qlr::TUvsSelector& s : enc->VariationSelectors)
        for (const qlr::TUvsMapping& m : s.NonDefaultMappings)
            if (m.Glyph == glyph_)
                lines_.push_back({m.Unicode, s.VarSelector});
}

std::string TMappingModel::LineText(size_t line) const {
    // A line past the end gives an empty text.
    if (line >= lines_.size())
        return {};
    const TMappingLine& l = lines_[line];
    std::string text = qlr::FormatCharacterCode(l.Code, hex_);
    if (l.Selector != 0)
        text += " + " + qlr::FormatCharacterCode(l.Selector, hex_);
    return text;
}

void TMappingModel::SetHexadecimal(bool hex) {
    // Only the flag changes; the caller rewrites the entry and reloads the lines.
    hex_ = hex;
}

std::string TMappingModel::CodeText() const {
    return qlr::FormatCharacterCode(code_, hex_);
}

std::string TMappingModel::EntryEdited(const std::string& text) {
    const qlr::TParsedCode parsed = qlr::ParseCharacterCode(text, hex_, MaxCode());
    // Ok stores the code and keeps the text as typed. Empty keeps the last code and shows the
    // empty text. TooLarge stores the subtable's highest code and shows it, so "1FF" in a
    // Macintosh subtable turns into its 0xFF code.
    switch (parsed.status) {
    case qlr::TCodeParse::Ok:
        code_ = parsed.code;
        return text;
    case qlr::TCodeParse::Empty:
        return text;
    case qlr::TCodeParse::TooLarge:
        code_ = MaxCode();
        return CodeText();
    case qlr::TCodeParse::NotANumber:
        break;
    }
    // The start of a "U+" prefix is typing in progress.
    if (text == "u" || text == "U")
        return text;
    return CodeText();
}

int TMappingModel::Clamp(int line) const {
    // -1 for an empty list; otherwise the line is kept within 0..size-1.
    if (lines_.empty())
        return -1;
    return std::clamp(line, 0, int(lines_.size()) - 1);
}

int TMappingModel::Add(int selectedLine) {
    const qlr::TCmapEncoding* enc = Selected();
    if (!Editable())
        return Clamp(selectedLine);
    const uint32_t code = code_;
    // The checks run in order: editable, code within range, Macintosh glyph limit, then an
    // existing mapping of the code. Each refusal keeps the selection.
    if (code > MaxCode()) {
        qlr::Messages().Warning("The code " + CodeText() +
                                " is outside the range of this subtable (" +
                                qlr::FormatCharacterCode(0, hex_) + " to " +
                                qlr::FormatCharacterCode(MaxCode(), hex_) + ").");
        return Clamp(selectedLine);
    }
    if (enc->PlatformID == 1 && glyph_ > 255) {
        qlr::Messages().Warning("A Macintosh subtable maps codes to glyphs 0 to 255 only.");
        return Clamp(selectedLine);
    }
    const int position = subtable_ + 1;
    const auto& m = enc->Mappings;
    // lower_bound relies on Mappings being sorted by ascending Code; it finds the code's entry or
    // the place where it would go.
    const auto it =
        std::lower_bound(m.begin(), m.end(), code,
                         [](const qlr::TCmapMapping& a, uint32_t c) { return a.Code < c; });
    if (it != m.end() && it->Code == code) {
        if (it->Glyph == glyph_) {
            qlr::Messages().Information("Is already mapped to this glyph.");
            return Clamp(selectedLine);
        }
        if (!qlr::Messages().Confirm(qlr::MessageIcon::Confirmation,
                                     "Already exists, remove old one ?",
                                     qlr::MessageButtons::YesNo))
            return Clamp(selectedLine);
        table_.AddMappingAt(position, code, uint16_t(glyph_)); // replaces the glyph
    } else if (!table_.AddMappingAt(position, code, uint16_t(glyph_))) {
        qlr::Messages().Warning("This subtable holds as many mappings as its format allows.");
        return Clamp(selectedLine);
    }
    FillLines();
    // After a successful add a missing selection (-1) becomes row 0.
    return Clamp(std::max(selectedLine, 0));
}

int TMappingModel::Delete(int line) {
    // A line outside the list changes nothing and returns the clamped line.
    if (!Editable() || line < 0 || line >= int(lines_.size()))
        return Clamp(line);
    const uint32_t code = lines_[size_t(line)].Code;
    // The entry takes the code only when the deletion succeeds. The lines are refilled either way,
    // and the same row number stays selected, or the new last one: deleting row 2 of 3 selects row
    // 1.
    if (table_.DeleteMappingAt(subtable_ + 1, code))
        code_ = code;
    FillLines();
    return Clamp(line);
}

bool TMappingModel::Changed(const qlr::TFTfont& font) const {
    // A table that appeared or vanished counts as a change; two absent tables count as equal;
    // otherwise the version and the encodings are compared.
    const bool has = font.HasCmap && font.Cmap;
    if (has != hadTable_)
        return true;
    if (!has)
        return false;
    return font.Cmap->Version != table_.Version || font.Cmap->Encodings() != table_.Encodings();
}

// *changed starts false. Without a table read at the start, nothing is written. The working table
// is assigned inside the TTableEdit opened for the cmap tag, and Commit's result becomes *changed.
void TMappingModel::Apply(qlr::TFTfont& font, bool* changed) {
    if (changed)
        *changed = false;
    if (!hadTable_ || !Changed(font))
        return;
    qlr::TTableEdit edit(font, {qlr::kTagCmap});
    *font.Cmap = table_;
    const bool committed = edit.Commit("Character Mapping");
    if (changed)
        *changed = committed;
}
