#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

// A glyph name as the operations pass it: indices 0 to 257 stand for the
// standard names, higher indices carry their own text.
struct TNameFormat2 {
    uint16_t NameIndex = 0;
    std::string Text;

    friend bool operator==(const TNameFormat2&, const TNameFormat2&) = default;
};

// The PostScript table, formats 1.0, 2.0 and 3.0. Glyph numbers of the
// operations are 1-based.
class TFTpost {
public:
    static constexpr uint32_t kFormat1 = 0x00010000;
    static constexpr uint32_t kFormat2 = 0x00020000;
    static constexpr uint32_t kFormat3 = 0x00030000;
    static constexpr uint16_t kFirstCustomIndex = 258;
    // Version and the eight fields every format shares.
    static constexpr size_t kHeaderSize = 32;
    // A glyph name is stored behind one length byte.
    static constexpr size_t kMaxNameLength = 255;

    uint32_t Version = kFormat3;
    uint32_t ItalicAngle = 0; // 16.16 fixed, the four bytes as read
    int16_t UnderlinePosition = 0;
    int16_t UnderlineThickness = 0;
    uint32_t IsFixedPitch = 0;
    uint32_t MinMemType42 = 0;
    uint32_t MaxMemType42 = 0;
    uint32_t MinMemType1 = 0;
    uint32_t MaxMemType1 = 0;

    // False for other formats (2.5, 4 ...), which the font keeps as they are,
    // and for a truncated table or a name index with no string behind it.
    // numGlyphs is maxp's glyph count, or -1 when unknown: a format 2.0 table's
    // names are aligned to it, so that entry k names glyph k — names of glyphs
    // beyond the count are dropped and glyphs without an entry get an empty
    // name of their own, as inserted glyphs do.
    bool LoadFromBuffer(std::span<const uint8_t> table, int numGlyphs = -1);
    std::vector<uint8_t> SaveToBuffer() const;

    // Number of name entries (format 2.0; 0 otherwise).
    int GetGlyphCount() const { return int(Entries_.size()); }
    bool GetGlyphName(int glyph, TNameFormat2& name) const;
    // Sets the entry's index and, for an index of 258 or more, its text.
    // Refused with a message for a text longer than 255 bytes.
    bool SetGlyphName(int glyph, const TNameFormat2& name);
    // Inserts an entry at glyph (1 .. count + 1); format 2.0 only.
    bool InsertGlyphName(int glyph, const TNameFormat2& name);
    bool DeleteGlyphName(int glyph);
    uint16_t GetNextNameIndex() const;
    // Takes a whole new entry list (the glyph operations renumber in one
    // pass); format 2.0 only.
    bool ReplaceEntries(std::vector<TNameFormat2> entries);

    // Format 1.0 names glyphs by their position in the standard Macintosh
    // order, so its names cannot follow glyphs that move. As format 2.0 they
    // can: entry k takes standard index k, and glyphs past the standard set
    // get empty names of their own. Format 1.0 only.
    bool ConvertToFormat2(size_t glyphCount);
    // Back to format 1.0, the entries dropped; format 2.0 only.
    bool ConvertToFormat1();

    // The bytes of a format 3.0 table (no glyph names) with the header fields
    // of `table`, a post table of any format; fields it is too short to hold are 0.
    static std::vector<uint8_t> NamelessCopy(std::span<const uint8_t> table);
    // Whether the bytes are such a table already.
    static bool IsNameless(std::span<const uint8_t> table);

    // The standard text of indices 0 to 257; empty for others.
    static std::string StandardName(uint16_t index);

    const std::vector<TNameFormat2>& Entries() const { return Entries_; }

private:
    static bool AcceptsText(const std::string& text);

    std::vector<TNameFormat2> Entries_;
};

} // namespace qlr
