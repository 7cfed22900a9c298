#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// Where every glyph number of a font goes when glyphs are inserted or deleted
// (0-based file indices). The order of the glyphs that stay never changes, so
// every list sorted by glyph number stays sorted.
class TGlyphRenumbering {
public:
    // Glyphs inserted so that they end up at these indices (ascending, no repeats).
    static TGlyphRenumbering ForInsertion(std::span<const uint16_t> insertedAscending);
    // The glyphs with these indices deleted (ascending, no repeats).
    static TGlyphRenumbering ForDeletion(std::span<const uint16_t> deletedAscending);

    // The new index of glyph g, or -1 when it is gone: deleted, or pushed
    // beyond the largest glyph index by an insertion.
    int32_t operator()(uint16_t g) const;
    bool Removes(uint16_t g) const { return (*this)(g) < 0; }
    // Nothing inserted or deleted.
    bool IsIdentity() const { return keys_.empty(); }

private:
    bool deletion_ = false;
    // Deleting: the deleted indices. Inserting: for the j-th new glyph (from 0)
    // at index q, q - j; glyph g moves up by the number of keys <= g.
    std::vector<int32_t> keys_;
};

} // namespace qlr
