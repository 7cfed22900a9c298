/*
 * Tests of the gasp table: ranges added one by one come out sorted by size limit, equal limits
 * keep the order they were added in, loading sorts unsorted input, deleting every range leaves
 * nothing to write, and every cut of a valid table is refused.
 */
#include "font/byte_order.h"
#include "font/gasp.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

// Builds the expected bytes: version, range count, then each range's size limit and behaviour
// bits, as 16-bit words in the order given.
std::vector<uint8_t> Gasp(uint16_t version, const std::vector<TqlrGaspRange>& ranges) {
    BinaryWriter w;
    w.U16(version);
    w.U16(uint16_t(ranges.size()));
    for (const TqlrGaspRange& r : ranges) {
        w.U16(r.MaxPPEM);
        w.U16(r.Behavior);
    }
    return w.Take();
}

TEST(GaspTable, RangesAreKeptInAscendingOrder) {
    TFTGasp gasp;
    gasp.AddRange({8, 2});
    gasp.AddRange({65535, 3});
    gasp.AddRange({16, 1});
    gasp.AddRange({16, 3}); // after the equal one added before it
    EXPECT_EQ(gasp.SaveToBuffer(), Gasp(0, {{8, 2}, {16, 1}, {16, 3}, {65535, 3}}));
    // Index 9 is past the three ranges left, so the count stays 3, and reading index 3 gives an
    // empty range.
    gasp.DeleteRange(1);
    gasp.DeleteRange(9);
    EXPECT_EQ(gasp.GetRangeCount(), 3);
    EXPECT_EQ(gasp.GetRange(1), (TqlrGaspRange{16, 3}));
    EXPECT_EQ(gasp.GetRange(3), TqlrGaspRange{});
}

TEST(GaspTable, TablesRoundTripAndAnEmptyOneIsNotWritten) {
    // Version 1 behaviour bits (symmetric smoothing) are kept as read.
    const std::vector<uint8_t> table = Gasp(1, {{8, 0x0A}, {65535, 0x0F}});
    TFTGasp gasp;
    ASSERT_TRUE(gasp.LoadFromBuffer(table));
    EXPECT_EQ(gasp.Version, 1);
    EXPECT_EQ(gasp.SaveToBuffer(), table);
    TFTGasp unsorted;
    ASSERT_TRUE(unsorted.LoadFromBuffer(Gasp(0, {{65535, 2}, {8, 1}})));
    EXPECT_EQ(unsorted.GetRange(0).MaxPPEM, 8);
    gasp.DeleteRange(0);
    gasp.DeleteRange(0);
    EXPECT_TRUE(gasp.SaveToBuffer().empty());
}

TEST(GaspTable, TruncatedTablesFail) {
    const std::vector<uint8_t> table = Gasp(1, {{8, 2}, {65535, 3}});
    for (size_t n = 0; n < table.size(); ++n) {
        TFTGasp gasp;
        EXPECT_FALSE(gasp.LoadFromBuffer(std::span(table).first(n))) << n;
    }
}

} // namespace
} // namespace qlr
