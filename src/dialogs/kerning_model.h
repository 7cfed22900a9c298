#pragma once

#include "font/kern.h"

#include <memory>
#include <string>
#include <vector>

namespace qlr {
class TFTfont;
}

// The kerning dialog's working copy of the font's kern table. Its lines are
// the pairs of every format 0 subtable in table order; each line edits and
// deletes its pair in the subtable it came from. Subtables of other formats
// are kept as they are. Nothing reaches the font before Apply.
class TKerningModel {
public:
    explicit TKerningModel(const qlr::TFTfont& font);

    // A kern table the font keeps as read (Apple's 32-bit version, one it
    // could not parse): the dialog shows it read-only and never adds another.
    bool ReadOnly() const { return readOnly_; }
    // The line that says why the dialog is read-only; empty when it is not.
    std::string ReadOnlyReason() const;
    // The font also kerns through a 'kern' feature of its GPOS table.
    bool KernsThroughGpos() const { return gposKerns_; }

    int NumGlyphs() const { return numGlyphs_; }
    int LineCount() const { return lines_; }
    // Line 0 .. count-1; a zero pair otherwise.
    qlr::TqlrKerningPair Pair(int line) const;
    // The line of the pair with these glyphs; -1 when no subtable has it.
    int LineOf(uint16_t left, uint16_t right) const;
    bool Exists(uint16_t left, uint16_t right) const { return LineOf(left, right) >= 0; }

    // False for a line out of range or a read-only table.
    bool SetValue(int line, int16_t value);
    enum class TAddResult { Added, Exists, ReadOnly };
    // Into the last format 0 subtable, or a new one (version 0, horizontal)
    // when there is none; creates the table when the font has none.
    TAddResult Add(const qlr::TqlrKerningPair& pair);
    // Removes the pair from its subtable; a format 0 subtable left empty goes.
    bool Delete(int line);
    // Removes every listed pair; subtables of other formats stay.
    void DeleteAll();

    // Whether an edit changed the working copy since it was read.
    bool Changed() const { return changed_; }
    // Installs the working copy: the font's kern table, or no kern table
    // when no subtable is left.
    void Apply(qlr::TFTfont& font) const;

    // The glyph's PostScript name (0-based glyph); empty when it has none.
    std::string GlyphName(int glyph) const;

private:
    struct TLocation {
        int SubTable = -1;
        int Index = -1;
    };
    TLocation Locate(int line) const;
    void Recount();

    const qlr::TFTfont& font_;
    std::unique_ptr<qlr::TFTkern> kern_; // null: no table
    bool readOnly_ = false;
    bool gposKerns_ = false;
    int numGlyphs_ = 0;
    bool changed_ = false;
    // Per subtable the first line it holds (format 0 only); the lines in all.
    std::vector<int> firstLine_;
    int lines_ = 0;
};
