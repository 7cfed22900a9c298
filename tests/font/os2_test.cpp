/*
 * Checks that the OS/2 table loads and saves each version from 0 to 5 at its full length, and
 * refuses a table that is one byte short or has a version above 5. It also checks that fields are
 * read from their offsets, that switching the code page ranges on or off changes the version and
 * the saved length, that the vendor id is padded with blanks, and that the first and last
 * character indices taken from a cmap reach the saved bytes.
 */
#include "font/byte_order.h"
#include "font/cmap.h"
#include "font/os2.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

// A table of the version's length whose every byte after the version differs.
std::vector<uint8_t> Pattern(uint16_t version, size_t length) {
    // Byte k is (k * 7 + 3) mod 256, so bytes 2 and 3 are 17 and 24. No value repeats within the
    // 256 bytes, and every length used here is shorter than that, so a field read from the wrong
    // offset gives a different value.
    std::vector<uint8_t> t(length);
    for (size_t k = 0; k < length; ++k)
        t[k] = uint8_t(k * 7 + 3);
    // The first two bytes are overwritten, so the version is the one LoadFromBuffer reads.
    WriteU16(t.data(), version);
    return t;
}

TEST(Os2Table, EveryVersionKeepsAllItsFieldsAtItsFullLength) {
    // The length is indexed by version: 0 is 78 bytes, 1 is 86, versions 2 to 4 are 96 and 5 is
    // 100. A byte-equal save shows no field was dropped or added.
    const size_t lengths[] = {78, 86, 96, 96, 96, 100};
    for (uint16_t version = 0; version <= 5; ++version) {
        SCOPED_TRACE(version);
        const std::vector<uint8_t> table = Pattern(version, lengths[version]);
        TFTos_2 os2;
        ASSERT_TRUE(os2.LoadFromBuffer(table));
        EXPECT_EQ(os2.SaveToBuffer(), table);
        // A table shorter than its version needs is refused.
        TFTos_2 cut;
        EXPECT_FALSE(cut.LoadFromBuffer(std::span(table).first(table.size() - 1)));
    }
    TFTos_2 future;
    // A version above 5 is refused even when enough bytes follow.
    EXPECT_FALSE(future.LoadFromBuffer(Pattern(6, 120)));
}

TEST(Os2Table, FieldsSitAtTheirOffsets) {
    const std::vector<uint8_t> table = Pattern(5, 100);
    TFTos_2 os2;
    ASSERT_TRUE(os2.LoadFromBuffer(table));
    EXPECT_EQ(os2.XAvgCharWidth, ReadS16(&table[2]));
    EXPECT_EQ(os2.SFamilyClass, ReadS16(&table[30]));
    EXPECT_EQ(os2.Panose[0], table[32]);
    EXPECT_EQ(os2.Panose[9], table[41]);
    EXPECT_EQ(os2.UlUnicodeRange4, ReadU32(&table[54]));
    EXPECT_EQ(os2.AchVendID, std::string(table.begin() + 58, table.begin() + 62));
    EXPECT_EQ(os2.UsWinDescent, ReadU16(&table[76]));
    EXPECT_EQ(os2.UlCodePageRange2, ReadU32(&table[82]));
    EXPECT_EQ(os2.SxHeight, ReadS16(&table[86]));
    EXPECT_EQ(os2.UsMaxContext, ReadU16(&table[94]));
    EXPECT_EQ(os2.UsUpperOpticalPointSize, ReadU16(&table[98]));

    TFTos_2 v0;
    // The table loads, but the eight extra bytes are ignored: the field reads as zero and the save
    // writes only the 78 bytes of version 0.
    ASSERT_TRUE(v0.LoadFromBuffer(Pattern(0, 86))); // code page bytes of a version 0 are no fields
    EXPECT_EQ(v0.UlCodePageRange1, 0u);
    EXPECT_EQ(v0.SaveToBuffer().size(), 78u);
}

TEST(Os2Table, CodePageAvailabilityKeepsLaterVersions) {
    struct Case {
        uint16_t version;
        bool available;
        uint16_t result;
        size_t length;
    };
    // Turning the ranges on lifts version 0 to 1 (86 bytes), and turning them off drops version 1
    // or 4 to 0 (78 bytes). Versions 4 and 5 keep their own version and length when the ranges
    // stay on.
    const Case cases[] = {
        {0, true, 1, 86}, {1, false, 0, 78}, {4, true, 4, 96}, {5, true, 5, 100}, {4, false, 0, 78},
    };
    for (const Case& c : cases) {
        TFTos_2 os2;
        ASSERT_TRUE(os2.LoadFromBuffer(Pattern(c.version, 100)));
        os2.SetCodePageRangesAvailable(c.available);
        EXPECT_EQ(os2.Version, c.result);
        EXPECT_EQ(os2.SaveToBuffer().size(), c.length);
        EXPECT_EQ(os2.CodePageRangesAvailable(), c.available);
    }
}

TEST(Os2Table, VendorIdIsPaddedWithBlanks) {
    TFTos_2 os2;
    os2.AchVendID = "QL";
    const std::vector<uint8_t> out = os2.SaveToBuffer();
    // The two-byte id "QL" fills the four bytes at offset 58 with two trailing blanks.
    EXPECT_EQ(std::string(out.begin() + 58, out.begin() + 62), "QL  ");
}

TEST(Os2Table, FirstAndLastCharacterComeFromTheCmap) {
    TFTcmap cmap;
    ASSERT_TRUE(cmap.AddEncoding(3, 1, 4, 0));
    cmap.AddMapping(3, 1, 0x20, 3);
    cmap.AddMapping(3, 1, 0xF002, 4);
    TFTos_2 os2;
    os2.Version = 3;
    uint16_t first = 0, last = 0;
    cmap.GetFirstLastChar(first, last);
    os2.SetCharIndexRange(first, last);
    std::vector<uint8_t> out = os2.SaveToBuffer();
    // Offsets 64 and 66 hold the first and last character index.
    EXPECT_EQ(ReadU16(&out[64]), 0x20);
    EXPECT_EQ(ReadU16(&out[66]), 0xF002);

    ASSERT_TRUE(cmap.AddEncoding(3, 10, 12, 0));
    cmap.AddMapping(3, 10, 0x1F600, 5);
    cmap.GetFirstLastChar(first, last);
    os2.SetCharIndexRange(first, last);
    out = os2.SaveToBuffer();
    // Code point 0x1F600 does not fit in 16 bits, so the last index is written as 0xFFFF.
    EXPECT_EQ(ReadU16(&out[66]), 0xFFFF);
}

} // namespace
} // namespace qlr
