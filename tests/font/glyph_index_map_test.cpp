// Renumbering many glyphs in one pass gives what inserting or deleting them
// one at a time gives.
#include "font/glyph_index_map.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

using namespace qlr;

// One insertion at index p the way the tables make it: p and above move up,
// 0xFFFF never moves and nothing passes it.
uint16_t InsertOne(uint16_t value, uint16_t p) {
    return value >= p && value < 0xFFFF ? uint16_t(value + 1) : value;
}

TEST(GlyphIndexMap, InsertionsInOnePassMatchOneAtATime) {
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        std::set<uint16_t> chosen;
        const bool nearTop = round % 4 == 0;
        const size_t count = 1 + rng() % (nearTop ? 15 : 20);
        while (chosen.size() < count)
            chosen.insert(uint16_t(nearTop ? 0xFFF0 + rng() % 15 : rng() % 300));
        const std::vector<uint16_t> indices(chosen.begin(), chosen.end());
        const TGlyphIndexMap map = MapForInsertion(indices);
        const TInsertionTail tail(indices);
        for (uint32_t value : {0u, 1u, 5u, 150u, 299u, 400u, 0xFFEEu, 0xFFF3u, 0xFFFEu, 0xFFFFu}) {
            for (size_t done = 0; done <= indices.size(); ++done) {
                uint16_t expected = uint16_t(value);
                for (size_t k = done; k < indices.size(); ++k)
                    expected = InsertOne(expected, indices[k]);
                ASSERT_EQ(tail.Map(uint16_t(value), done), expected)
                    << "value " << value << " after " << done << " of " << indices.size();
                if (done == 0) {
                    ASSERT_EQ(map(uint16_t(value)), expected);
                }
            }
            EXPECT_FALSE(map.IsRemoved(uint16_t(value)));
        }
    }
}

TEST(GlyphIndexMap, DeletionsInOnePassMatchOneAtATime) {
    const std::vector<uint16_t> deleted = {2, 3, 7, 0xFFFE};
    const TGlyphIndexMap map = MapForDeletion(deleted);
    for (uint32_t value : {0u, 2u, 3u, 4u, 7u, 8u, 100u, 0xFFFEu, 0xFFFFu}) {
        // Deleting highest first: values above a deleted index move down,
        // the deleted index itself keeps its value.
        uint16_t expected = uint16_t(value);
        for (auto it = deleted.rbegin(); it != deleted.rend(); ++it)
            if (expected > *it)
                --expected;
        EXPECT_EQ(map(uint16_t(value)), expected) << value;
        EXPECT_EQ(map.IsRemoved(uint16_t(value)),
                  std::find(deleted.begin(), deleted.end(), value) != deleted.end());
    }
}

TEST(GlyphIndexMap, SplicingKeepsTheOtherItemsInOrder) {
    std::vector<int> items = {10, 11, 12, 13};
    InsertAtPositions(items, std::vector<uint16_t>{0, 2, 5}, {1, 2, 3});
    EXPECT_EQ(items, (std::vector<int>{1, 10, 2, 11, 12, 3, 13}));
    EraseAtPositions(items, std::vector<uint16_t>{0, 2, 5});
    EXPECT_EQ(items, (std::vector<int>{10, 11, 12, 13}));
}

} // namespace
