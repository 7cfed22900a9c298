#pragma once

#include "dialogs/glyph_name_store.h"
#include "font/glyph_outline.h"
#include "font/table_edit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qlr {
class TFTfont;
struct TCmapEncoding;
} // namespace qlr

// What the glyph properties dialog shows and changes of one glyph: its name,
// kind, metrics and box, and the codes each cmap subtable maps to it. Name and
// mapping changes go to the font at once; Accept stores the metrics and keeps
// everything as one undoable step "Glyph Properties", Cancel puts it all back.
class TGlyphPropertiesModel {
public:
    enum class TAddResult {
        Added,
        AlreadyThisGlyph, // told: "Is already mapped to this glyph."
        Replaced,         // the code was another glyph's; the user agreed
        Kept,             // ... and the user did not agree
        Refused,          // told why
    };

    // glyph is 0-based, as the file and the mappings count. A composite
    // glyph takes the advance width of its use-my-metrics component first.
    TGlyphPropertiesModel(qlr::TFTfont& font, int glyph);
    ~TGlyphPropertiesModel();
    TGlyphPropertiesModel(const TGlyphPropertiesModel&) = delete;
    TGlyphPropertiesModel& operator=(const TGlyphPropertiesModel&) = delete;

    bool Valid() const { return valid_; }
    int Glyph() const { return glyph_; }

    // "Properties [" + name + "]".
    std::string Caption() const;
    uint16_t NameIndex() const;
    std::string NameText() const;
    TNameStoreResult StoreName(const std::string& text);

    // "Simple glyph", "Composite glyph" ... and "Number of contours : 3" ...
    std::string KindText() const;
    std::string CountText() const;
    int16_t LeftSideBearing() const;
    uint16_t AdvanceWidth() const;
    qlr::TIntBox Box() const;

    // The cmap subtables, in table order.
    int SubtableCount() const;
    std::string SubtableText(int subtable) const;
    // Mappings can be added and deleted (formats 0, 4, 6, 12, 13, and not a
    // second subtable with the same platform and encoding).
    bool SubtableEditable(int subtable) const;
    // Why a subtable cannot be edited; empty when it can.
    std::string ReadOnlyText(int subtable) const;
    // The highest code the subtable's format (and platform) holds.
    uint32_t MaxCode(int subtable) const;
    // The codes mapping to the glyph, in subtable order (decimal lines); a
    // variation sequence subtable lists its sequences ("U+0041 U+FE00").
    std::vector<std::string> MappingLines(int subtable) const;

    // Adds code text (decimal, "0x41" or "U+1F600") -> this glyph; asks
    // before taking a code from another glyph.
    TAddResult AddMapping(int subtable, const std::string& codeText);
    // Deletes the mapping at a line; code receives it. False when there is none.
    bool DeleteMapping(int subtable, int line, uint32_t& code);

    // OK: stores the metrics and keeps the changes; true when the font
    // changed. False with a message, and nothing stored, for metrics outside
    // their ranges (the dialog stays open).
    bool Accept(int64_t leftSideBearing, int64_t advanceWidth, bool& changed);
    // Cancel: everything as it was. Also what destruction does before Accept.
    void Cancel();

private:
    const qlr::TCmapEncoding* Encoding(int subtable) const;
    std::vector<uint32_t> Codes(int subtable) const;

    qlr::TFTfont& font_;
    int glyph_;
    bool valid_ = false;
    bool finished_ = false;
    uint16_t advanceBefore_ = 0;
    std::unique_ptr<qlr::TTableEdit> edit_;
};
