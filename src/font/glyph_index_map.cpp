/*
 * Renumbers glyph indices for a batch of deletions or insertions. A deletion map keeps the sorted
 * deleted indices and lowers an index by the number of them below it. An insertion map hands the
 * index to TInsertionTail, whose keys let a binary search count the insertions that move it.
 */
#include "font/glyph_index_map.h"

#include <algorithm>

namespace qlr {

TGlyphIndexMap MapForDeletion(std::span<const uint16_t> deletedAscending) {
    TGlyphIndexMap map;
    map.deletion_ = true;
    map.deleted_.assign(deletedAscending.begin(), deletedAscending.end());
    return map;
}

TGlyphIndexMap MapForInsertion(std::span<const uint16_t> insertedAscending) {
    TGlyphIndexMap map;
    map.deletion_ = false;
    map.inserted_ = TInsertionTail(insertedAscending);
    return map;
}

uint16_t TGlyphIndexMap::operator()(uint16_t index) const {
    if (!deletion_)
        return inserted_.Map(index, 0);
    const auto below = std::lower_bound(deleted_.begin(), deleted_.end(), index);
    // With deleted {2, 5}: index 2 stays 2, index 5 becomes 4, and index 6 becomes 4.
    return uint16_t(index - (below - deleted_.begin()));
}

bool TGlyphIndexMap::IsRemoved(uint16_t index) const {
    return deletion_ && std::binary_search(deleted_.begin(), deleted_.end(), index);
}

TInsertionTail::TInsertionTail(std::span<const uint16_t> insertedAscending) {
    keys_.reserve(insertedAscending.size());
    for (uint16_t index : insertedAscending)
        Add(index);
}

uint16_t TInsertionTail::Map(uint16_t index, size_t done, size_t upTo) const {
    upTo = std::min(upTo, keys_.size());
    if (index == 0xFFFF || done >= upTo)
        return index;
    const int32_t seen = int32_t(index) - int32_t(done);
    const auto first = keys_.begin() + ptrdiff_t(done);
    const auto last = keys_.begin() + ptrdiff_t(upTo);
    // Counts the keys <= seen, which are the insertions that move the index. Insertions at {1, 3}
    // give keys {1, 2}, so index 2 (done 0) moves twice to 4 and index 0 does not move.
    const size_t moves = size_t(std::upper_bound(first, last, seen) - first);
    return uint16_t(std::min<size_t>(size_t(index) + moves, 0xFFFF));
}

} // namespace qlr
