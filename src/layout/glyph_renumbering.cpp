/*
 * Maps old glyph indices to new ones by binary search over one sorted key list, which holds either
 * the deleted indices or insertion keys, depending on which factory built it.
 */
#include "layout/glyph_renumbering.h"

#include <algorithm>

namespace qlr {

TGlyphRenumbering TGlyphRenumbering::ForInsertion(std::span<const uint16_t> insertedAscending) {
    TGlyphRenumbering map;
    map.keys_.reserve(insertedAscending.size());
    for (size_t j = 0; j < insertedAscending.size(); ++j)
        map.keys_.push_back(int32_t(insertedAscending[j]) - int32_t(j));
    return map;
}

TGlyphRenumbering TGlyphRenumbering::ForDeletion(std::span<const uint16_t> deletedAscending) {
    TGlyphRenumbering map;
    map.deletion_ = true;
    map.keys_.assign(deletedAscending.begin(), deletedAscending.end());
    return map;
}

int32_t TGlyphRenumbering::operator()(uint16_t g) const {
    const auto below = std::lower_bound(keys_.begin(), keys_.end(), int32_t(g));
    if (deletion_) {
        if (below != keys_.end() && *below == g)
            return -1;
        // A kept glyph moves down by the number of deleted indices below it: deleting 1 and 3
        // sends glyph 4 to 2.
        return int32_t(g) - int32_t(below - keys_.begin());
    }
    const auto upTo = std::upper_bound(below, keys_.end(), int32_t(g));
    const int32_t moved = int32_t(g) + int32_t(upTo - keys_.begin());
    return moved <= 0xFFFF ? moved : -1;
}

} // namespace qlr
