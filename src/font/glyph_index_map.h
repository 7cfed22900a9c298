#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace qlr {

class TGlyphIndexMap;

// Deleting the glyphs with these 0-based indices (ascending, no repeats).
TGlyphIndexMap MapForDeletion(std::span<const uint16_t> deletedAscending);

// Inserting glyphs that end up at these 0-based indices (ascending, no
// repeats), as if inserted one at a time in that order.
TGlyphIndexMap MapForInsertion(std::span<const uint16_t> insertedAscending);

// Where an index seen after the first `done` of the insertions ends up once
// the insertions up to `upTo` are made (the insertions as given to
// MapForInsertion, or added one by one).
class TInsertionTail {
public:
    TInsertionTail() = default;
    explicit TInsertionTail(std::span<const uint16_t> insertedAscending);
    // The next insertion, above every one before it.
    void Add(uint16_t index) { keys_.push_back(int32_t(index) - int32_t(keys_.size())); }
    size_t Count() const { return keys_.size(); }
    void Clear() { keys_.clear(); }
    uint16_t Map(uint16_t index, size_t done, size_t upTo = SIZE_MAX) const;

private:
    // For insertion j (1-based) at 0-based index p: p + 1 - j, which never
    // decreases; insertion j moves an index i seen after `done` insertions
    // exactly when key[j] <= i - done.
    std::vector<int32_t> keys_;
};

// Where every 0-based glyph index goes when glyphs are inserted or deleted,
// so that each table that stores glyph indices is renumbered in one pass.
//
// The result is the same as inserting or deleting the glyphs one at a time:
// after deleting glyph index d, indices above d move down and references to d
// itself keep the value d (cmap mappings and kerning pairs of d are removed;
// a component that still names d stays as it is); after inserting at index p,
// indices from p up move up, but 0xFFFF never moves, and nothing passes it.
class TGlyphIndexMap {
public:
    uint16_t operator()(uint16_t index) const;
    bool IsRemoved(uint16_t index) const;

private:
    friend TGlyphIndexMap MapForDeletion(std::span<const uint16_t>);
    friend TGlyphIndexMap MapForInsertion(std::span<const uint16_t>);

    bool deletion_ = true;
    std::vector<uint16_t> deleted_; // ascending
    TInsertionTail inserted_;
};

// Removes the items at these 0-based positions (ascending, no repeats) in one pass.
template <class T>
void EraseAtPositions(std::vector<T>& items, std::span<const uint16_t> positionsAscending) {
    size_t out = 0, next = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (next < positionsAscending.size() && positionsAscending[next] == i) {
            ++next;
            continue;
        }
        if (out != i)
            items[out] = std::move(items[i]);
        ++out;
    }
    items.erase(items.begin() + std::ptrdiff_t(out), items.end());
}

// Puts inserted[k] at 0-based position positionsAscending[k] of the result (the
// positions ascending, no repeats, each at most the result's size - 1); the
// other items keep their order. One pass.
template <class T>
void InsertAtPositions(std::vector<T>& items, std::span<const uint16_t> positionsAscending,
                       std::vector<T>&& inserted) {
    std::vector<T> merged;
    merged.reserve(items.size() + inserted.size());
    size_t from = 0;
    for (size_t k = 0; k < inserted.size(); ++k) {
        while (merged.size() < positionsAscending[k] && from < items.size())
            merged.push_back(std::move(items[from++]));
        merged.push_back(std::move(inserted[k]));
    }
    while (from < items.size())
        merged.push_back(std::move(items[from++]));
    items = std::move(merged);
}

} // namespace qlr
