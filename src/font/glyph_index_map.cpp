#include "font/glyph_index_map.h"

#include <algorithm>

namespace qlr {

namespace {

constexpr size_t kIndexCount = 0x10000;

} // namespace

TGlyphIndexMap MapForDeletion(std::span<const uint16_t> deletedAscending) {
    TGlyphIndexMap map;
    map.NewIndex.resize(kIndexCount);
    map.Removed.assign(kIndexCount, 0);
    size_t below = 0; // deleted indices lower than x
    for (size_t x = 0; x < kIndexCount; ++x) {
        map.NewIndex[x] = uint16_t(x - below);
        if (below < deletedAscending.size() && deletedAscending[below] == x) {
            map.Removed[x] = 1;
            ++below;
        }
    }
    return map;
}

TGlyphIndexMap MapForInsertion(std::span<const uint16_t> insertedAscending) {
    TGlyphIndexMap map;
    map.NewIndex.resize(kIndexCount);
    map.Removed.assign(kIndexCount, 0);
    const TInsertionTail tail(insertedAscending);
    for (size_t x = 0; x < kIndexCount; ++x)
        map.NewIndex[x] = tail.Map(uint16_t(x), 0);
    return map;
}

TInsertionTail::TInsertionTail(std::span<const uint16_t> insertedAscending) {
    keys_.reserve(insertedAscending.size());
    for (size_t j = 0; j < insertedAscending.size(); ++j)
        keys_.push_back(int32_t(insertedAscending[j]) - int32_t(j));
}

uint16_t TInsertionTail::Map(uint16_t index, size_t done) const {
    if (index == 0xFFFF || done >= keys_.size())
        return index;
    const int32_t seen = int32_t(index) - int32_t(done);
    const auto first = keys_.begin() + ptrdiff_t(done);
    const size_t moves = size_t(std::upper_bound(first, keys_.end(), seen) - first);
    return uint16_t(std::min<size_t>(size_t(index) + moves, 0xFFFF));
}

} // namespace qlr
