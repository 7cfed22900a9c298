/*
 * Checks the binary helpers of byte_order.h: the binary-search fields of sfnt directory and kern
 * headers, table checksums over whole words, a reader that fails rather than read past its end and
 * then stays failed, and four-character tags.
 */
#include "font/byte_order.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

TEST(CalcSearchParams, MatchesTheDirectoryAndKernFormulas) {
    struct Case {
        uint32_t count, unit;
        uint16_t range, selector, shift;
    };
    // searchRange is unit times the largest power of two not above count. 11 tables of 16 bytes
    // give 8 x 16 = 128, entrySelector 3 and rangeShift 176 - 128 = 48. 10920 pairs of 6 bytes
    // give 8192 x 6 = 49152, entrySelector 13 and rangeShift 65520 - 49152 = 16368.
    const Case cases[] = {
        {11, 16, 128, 3, 48}, // the eleven-table directory
        {1, 16, 16, 0, 0},    {16, 16, 256, 4, 0},          {17, 16, 256, 4, 16},
        {0, 16, 0, 0, 0},     {10920, 6, 49152, 13, 16368},
    };
    for (const Case& c : cases) {
        SearchParams p;
        ASSERT_TRUE(CalcSearchParams(c.count, c.unit, p)) << c.count;
        EXPECT_EQ(p.searchRange, c.range) << c.count;
        EXPECT_EQ(p.entrySelector, c.selector) << c.count;
        EXPECT_EQ(p.rangeShift, c.shift) << c.count;
    }
}

TEST(CalcSearchParams, RefusesValuesThatDoNotFitSixteenBits) {
    SearchParams p;
    EXPECT_TRUE(CalcSearchParams(16383, 6, p));  // range 49152, shift 49146
    EXPECT_FALSE(CalcSearchParams(16384, 6, p)); // range 98304
}

TEST(TableChecksum, SumsWholeBigEndianWordsOnly) {
    const uint8_t bytes[] = {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2, 9};
    EXPECT_EQ(TableChecksum(bytes), 2u); // 1 + 0xFFFFFFFF + 2 wraps; the trailing 9 is not a word
}

TEST(BinaryReader, EveryReadIsBoundedAndAShortReadFails) {
    const uint8_t bytes[] = {0x12, 0x34, 0x56};
    BinaryReader r(bytes, sizeof bytes);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.U16(), 0); // only one byte left
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.U8(), 0); // stays failed
    // Bytes 2 to 5 reach past the three bytes the reader holds.
    BinaryReader sub = BinaryReader(bytes, sizeof bytes).Sub(2, 5);
    EXPECT_TRUE(sub.failed());
    BinaryReader seek(bytes, sizeof bytes);
    // Seeking to the end itself is allowed; one byte past it is not.
    EXPECT_TRUE(seek.Seek(3));
    EXPECT_FALSE(seek.Seek(4));
}

TEST(Tags, RoundTripThroughText) {
    EXPECT_EQ(TagToString(MakeTag('O', 'S', '/', '2')), "OS/2");
    EXPECT_EQ(StringToTag("cvt"), MakeTag('c', 'v', 't', ' '));
    EXPECT_EQ(TagToString(StringToTag("glyf")), "glyf");
}

} // namespace
} // namespace qlr
