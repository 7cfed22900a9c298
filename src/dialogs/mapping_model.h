#pragma once

#include "font/cmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qlr {
class TFTfont;
}

// One line of the mapping list: a code mapped to the current glyph, or for a
// variation subtable a base character with its selector.
struct TMappingLine {
    uint32_t Code = 0;
    uint32_t Selector = 0; // 0: a plain mapping

    friend bool operator==(const TMappingLine&, const TMappingLine&) = default;
};

// The character mapping dialog without its window: stepping through the
// glyphs, the subtables, the codes of the current glyph, the code entry and
// Add/Delete. It edits a working copy of the cmap table; Apply makes the
// changes one undoable step "Character Mapping".
class TMappingModel {
public:
    // startGlyph is 0-based, as the mappings count glyphs.
    explicit TMappingModel(const qlr::TFTfont& font, int startGlyph = 0);

    const qlr::TFTcmap& Table() const { return table_; }
    // At least one subtable and one glyph: otherwise the dialog is disabled.
    bool Usable() const;

    int GlyphCount() const { return glyphCount_; }
    int CurrentGlyph() const { return glyph_; }
    void SetCurrentGlyph(int glyph);
    // " Glyph: [" glyph "] " PostScript name " ".
    std::string GlyphCaption() const;

    std::vector<std::string> SubtableLines() const;
    // 0-based; -1 without subtables.
    int SelectedSubtable() const { return subtable_; }
    void SelectSubtable(int index);
    // The selected subtable holds mappings the dialog edits; a variation
    // subtable (format 14) and subtables kept as read are only shown, for the
    // reason ReadOnlyReason gives.
    bool Editable() const;
    std::string ReadOnlyReason() const;
    // The highest code the selected subtable takes.
    uint32_t MaxCode() const;

    // The current glyph's codes in the selected subtable, in subtable order.
    const std::vector<TMappingLine>& Lines() const { return lines_; }
    std::string LineText(size_t line) const;

    bool Hexadecimal() const { return hex_; }
    // Switching the base: the entry shows the code in the new base (CodeText).
    void SetHexadecimal(bool hex);

    // The code to add and its text in the current base.
    uint32_t Code() const { return code_; }
    std::string CodeText() const;
    // The entry changed to text: returns what it shows now. A text that is
    // no number in the base (a letter beyond F in hexadecimal) brings the
    // last code back; one above the subtable's range becomes its highest code.
    std::string EntryEdited(const std::string& text);
    // Leaving the entry: the code in the current base.
    std::string EntryLeft() const { return CodeText(); }

    // Add (button or Insert key): maps the code to the current glyph, asking
    // before it moves a code mapped to another glyph. Returns the line to
    // select (selectedLine, kept within the list).
    int Add(int selectedLine);
    // Delete (button or Delete key): removes the code of that line and puts it
    // into the entry. Returns the line to select.
    int Delete(int line);

    bool Changed(const qlr::TFTfont& font) const;
    // OK: puts the working table into the font as the undoable step
    // "Character Mapping"; *changed tells whether the font changed.
    void Apply(qlr::TFTfont& font, bool* changed = nullptr);

private:
    const qlr::TCmapEncoding* Selected() const;
    void FillLines();
    int Clamp(int line) const;

    const qlr::TFTfont& font_;
    bool hadTable_ = false;
    // The font holds the table only as read: there is nothing to edit.
    bool keptAsRead_ = false;
    qlr::TFTcmap table_;
    int glyphCount_ = 0;
    int glyph_ = 0;
    int subtable_ = -1;
    bool hex_ = true;
    uint32_t code_ = 0;
    std::vector<TMappingLine> lines_;
};
