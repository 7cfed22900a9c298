#pragma once

#include "font/glyph_index_map.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qlr {

struct TqlrKerningPair {
    uint16_t Left = 0;  // 0-based file glyph index
    uint16_t Right = 0; // 0-based file glyph index
    int16_t Value = 0;  // font units

    friend bool operator==(const TqlrKerningPair&, const TqlrKerningPair&) = default;
};

// One kern subtable. Format 0 subtables hold their pairs sorted by left, then
// right glyph, no pair twice. A subtable of another format is kept as read
// (RawBytes, the whole subtable) and written back unchanged.
class TKerningSubTable {
public:
    uint16_t Version = 0;
    bool Horizontal = true;
    bool Minimum = false;
    bool CrossStream = false;
    bool Override = false;
    uint8_t ReservedBits = 0; // bits 4-7 of the coverage, kept as read
    uint8_t SubtableFormat = 0;
    std::vector<uint8_t> RawBytes;

    uint16_t Coverage() const;
    void SetCoverage(uint16_t coverage);

    int GetPairCount() const { return int(Pairs_.size()); }
    // Index 0..count-1; a zero pair otherwise.
    TqlrKerningPair GetPair(int index) const;
    // Inserts at the sorted place; false (the existing value stays) when the
    // left and right glyph are paired already.
    bool AddPair(const TqlrKerningPair& pair);
    void DeletePair(int index);
    // Changes the value of the pair at index; false for an index out of range.
    bool SetPairValue(int index, int16_t value);
    // Replaces every pair; sorts them and keeps the first of equal left/right.
    void SetPairs(std::vector<TqlrKerningPair> pairs);
    const std::vector<TqlrKerningPair>& Pairs() const { return Pairs_; }

    // 0-based glyph index: removes the glyph's pairs and renumbers the ones above.
    void RemoveGlyph(uint16_t glyph);
    void InsertGlyph(uint16_t glyph);
    // Many glyphs at once: removes the pairs of removed glyphs, renumbers the rest.
    void RenumberGlyphs(const TGlyphIndexMap& map);

private:
    std::vector<TqlrKerningPair> Pairs_;
};

// The kern table (the 16-bit version that Windows reads). Tables with Apple's
// 32-bit version are not parsed: LoadFromBuffer fails and the font keeps them
// as they are.
class TFTkern {
public:
    // Pairs of one written subtable: 14 + 6 x pairs must fit its 16-bit length.
    static constexpr size_t kMaxPairsPerSubtable = 10920;

    uint16_t Version = 0;

    bool LoadFromBuffer(std::span<const uint8_t> table);
    // Empty when there is no subtable. A format 0 subtable with more pairs
    // than one subtable can hold is written as several consecutive subtables
    // with the same coverage (split between left glyphs where possible);
    // empty format 0 subtables are left out.
    std::vector<uint8_t> SaveToBuffer() const;

    int GetSubTableCount() const { return int(SubTables_.size()); }
    // Index 0..count-1; nullptr otherwise.
    TKerningSubTable* GetSubTable(int index);
    const TKerningSubTable* GetSubTable(int index) const;
    // Appends; returns its index.
    int AddSubTable(std::unique_ptr<TKerningSubTable> subTable);
    void DeleteSubTable(int index);
    // Puts a subtable at index 0..count (where an undone operation took it from).
    bool InsertSubTable(int index, std::unique_ptr<TKerningSubTable> subTable);

    // 1-based glyph: removes its pairs in every format 0 subtable, renumbers the
    // others, and drops the format 0 subtables left without pairs.
    void RemoveGlyph(int glyph);
    void InsertGlyph(int glyph);
    // Many glyphs at once, in every format 0 subtable; with dropEmpty the
    // format 0 subtables left without pairs go, as RemoveGlyph drops them.
    void RenumberGlyphs(const TGlyphIndexMap& map, bool dropEmpty);

private:
    std::vector<std::unique_ptr<TKerningSubTable>> SubTables_;
};

} // namespace qlr
