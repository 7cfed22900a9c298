/*
 * Tests the kern table model. It reads version-0 tables whose subtables are format 0 or kept raw,
 * writes pairs back sorted with their search values, renumbers pairs when glyphs are inserted or
 * removed, and splits large subtables. Format0, Format2 and Kern build the bytes a font would
 * store, and several tests compare saved output against them byte for byte. The builders and the
 * writer must therefore agree exactly.
 */
#include "font/byte_order.h"
#include "font/kern.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

using Pairs = std::vector<TqlrKerningPair>;

// A format 0 subtable as a font writes it; `length` overrides the length field.
std::vector<uint8_t> Format0(const Pairs& pairs, uint16_t coverage = 1, int length = -1) {
    BinaryWriter w;
    w.U16(0);
    // The 14 counts the seven 16-bit header words. With more than 10920 pairs, 14 + 6n passes
    // 65535 and the cast wraps.
    w.U16(length >= 0 ? uint16_t(length) : uint16_t(14 + 6 * pairs.size()));
    w.U16(coverage);
    w.U16(uint16_t(pairs.size()));
    SearchParams s;
    // The search values are computed for 6-byte entries, the size of one pair.
    CalcSearchParams(uint32_t(pairs.size()), 6, s);
    w.U16(s.searchRange);
    w.U16(s.entrySelector);
    w.U16(s.rangeShift);
    for (const TqlrKerningPair& p : pairs) {
        w.U16(p.Left);
        w.U16(p.Right);
        w.S16(p.Value);
    }
    return w.Take();
}

std::vector<uint8_t> Kern(const std::vector<std::vector<uint8_t>>& subtables) {
    BinaryWriter w;
    w.U16(0);
    w.U16(uint16_t(subtables.size()));
    for (const auto& s : subtables)
        w.Bytes(s);
    return w.Take();
}

// A class-based (format 2) subtable; its contents do not matter here.
std::vector<uint8_t> Format2() {
    BinaryWriter w;
    w.U16(0);
    w.U16(16);
    // The high byte 0x02 holds the format, and the length 16 covers the 6-byte header plus five
    // words.
    w.U16(0x0201);
    for (uint16_t v : {6, 0, 0, 0, 0})
        w.U16(v);
    return w.Take();
}

Pairs AllPairs(const TFTkern& kern) {
    Pairs all;
    for (int k = 0; k < kern.GetSubTableCount(); ++k)
        for (const TqlrKerningPair& p : kern.GetSubTable(k)->Pairs())
            all.push_back(p);
    return all;
}

Pairs ManyPairs(size_t count) {
    Pairs pairs;
    for (size_t k = 0; k < count; ++k)
        pairs.push_back({uint16_t(1 + k / 100), uint16_t(1 + k % 100), int16_t(k % 2000 - 1000)});
    return pairs;
}

// Pairs are written sorted by left glyph and then right glyph. Three pairs give searchRange 2 * 6
// = 12, entrySelector 1, and rangeShift 3 * 6 - 12 = 6, read 4 bytes into the table past the
// subtable header fields.
TEST(KernTable, PairsAreSortedAndWrittenWithTheirSearchValues) {
    auto sub = std::make_unique<TKerningSubTable>();
    EXPECT_TRUE(sub->AddPair({40, 3, -10}));
    EXPECT_TRUE(sub->AddPair({36, 90, -20}));
    EXPECT_TRUE(sub->AddPair({36, 68, -50}));
    // AddPair refuses a second value for the same left and right glyphs.
    EXPECT_FALSE(sub->AddPair({36, 68, -80})); // the existing value stays
    TFTkern kern;
    EXPECT_EQ(kern.AddSubTable(std::move(sub)), 0);
    const std::vector<uint8_t> out = kern.SaveToBuffer();
    EXPECT_EQ(out, Kern({Format0({{36, 68, -50}, {36, 90, -20}, {40, 3, -10}})}));
    EXPECT_EQ(ReadU16(&out[4 + 8]), 12); // searchRange
    EXPECT_EQ(ReadU16(&out[4 + 10]), 1); // entrySelector
    EXPECT_EQ(ReadU16(&out[4 + 12]), 6); // rangeShift
}

// The argument is one above the glyph index. InsertGlyph(10) raises each index from 9 up, and
// RemoveGlyph(38) drops every pair that uses index 37 and lowers the indices above it, so 41
// becomes 40.
TEST(KernTable, GlyphOperationsRenumberPairs) {
    TFTkern kern;
    ASSERT_TRUE(kern.LoadFromBuffer(
        Kern({Format0({{8, 12, 1}, {36, 5, 2}, {40, 3, 3}}), Format0({{36, 36, 4}})})));
    kern.InsertGlyph(10); // glyph indices 9 and up move up
    EXPECT_EQ(AllPairs(kern), (Pairs{{8, 13, 1}, {37, 5, 2}, {41, 3, 3}, {37, 37, 4}}));
    kern.RemoveGlyph(38);                  // glyph index 37
    EXPECT_EQ(kern.GetSubTableCount(), 1); // the subtable left without pairs is gone
    EXPECT_EQ(AllPairs(kern), (Pairs{{8, 13, 1}, {40, 3, 3}}));
}

// Coverage 0x0005 sets the horizontal bit and the cross-stream bit. The format 2 subtables keep
// their raw bytes, so the whole table saves unchanged.
TEST(KernTable, SubtablesOfOtherFormatsAreKeptAndSkippedByTheirLength) {
    const std::vector<uint8_t> table = Kern({Format2(), Format0({{1, 2, -3}}, 0x0005), Format2()});
    TFTkern kern;
    ASSERT_TRUE(kern.LoadFromBuffer(table));
    ASSERT_EQ(kern.GetSubTableCount(), 3);
    EXPECT_EQ(kern.GetSubTable(0)->SubtableFormat, 2);
    EXPECT_EQ(kern.GetSubTable(0)->RawBytes, Format2());
    EXPECT_TRUE(kern.GetSubTable(1)->CrossStream);
    EXPECT_EQ(AllPairs(kern), (Pairs{{1, 2, -3}}));
    EXPECT_EQ(kern.SaveToBuffer(), table);
    // Deleting a glyph leaves the kept subtables alone.
    kern.RemoveGlyph(2);
    EXPECT_EQ(kern.GetSubTableCount(), 2);
}

TEST(KernTable, CoverageBitsRoundTrip) {
    for (uint16_t coverage : {0x0001, 0x0002, 0x0004, 0x0008, 0x00F1, 0x000F}) {
        const std::vector<uint8_t> table = Kern({Format0({{1, 2, 3}}, coverage)});
        TFTkern kern;
        ASSERT_TRUE(kern.LoadFromBuffer(table));
        EXPECT_EQ(kern.GetSubTable(0)->Coverage(), coverage);
        EXPECT_EQ(kern.SaveToBuffer(), table);
    }
}

// A subtable without pairs writes nothing, and a table with nothing to write saves as empty.
// DeleteSubTable ignores an index past the end, and GetSubTable returns null for one.
TEST(KernTable, EmptyTablesAndSubtablesAreNotWritten) {
    TFTkern kern;
    EXPECT_TRUE(kern.SaveToBuffer().empty());
    kern.AddSubTable(std::make_unique<TKerningSubTable>());
    EXPECT_TRUE(kern.SaveToBuffer().empty());
    auto sub = std::make_unique<TKerningSubTable>();
    sub->AddPair({1, 2, 3});
    kern.AddSubTable(std::move(sub));
    EXPECT_EQ(kern.SaveToBuffer(), Kern({Format0({{1, 2, 3}})}));
    kern.DeleteSubTable(1);
    kern.DeleteSubTable(5);
    EXPECT_EQ(kern.GetSubTableCount(), 1);
    EXPECT_EQ(kern.GetSubTable(1), nullptr);
}

// ManyPairs gives each left glyph 100 pairs, and a split may only fall between left glyphs. That
// allows 109 left glyphs per piece, 10900 pairs, twice, leaving 3200 of the 25000.
TEST(KernTable, LargeSubtablesAreSplitBetweenLeftGlyphs) {
    auto sub = std::make_unique<TKerningSubTable>();
    const Pairs pairs = ManyPairs(25000);
    sub->SetPairs(pairs);
    TFTkern kern;
    kern.AddSubTable(std::move(sub));
    const std::vector<uint8_t> out = kern.SaveToBuffer();
    ASSERT_EQ(ReadU16(&out[2]), 3);
    // Each piece ends at a change of left glyph: 10900, 10900 and 3200 pairs.
    size_t pos = 4;
    for (uint16_t expected : {10900, 10900, 3200}) {
        // Each piece's nPairs sits 6 bytes in and its length 2 bytes in.
        EXPECT_EQ(ReadU16(&out[pos + 6]), expected);
        EXPECT_EQ(ReadU16(&out[pos + 2]), 14 + 6 * expected);
        pos += 14 + 6 * size_t(expected);
    }
    EXPECT_EQ(pos, out.size());
    TFTkern back;
    ASSERT_TRUE(back.LoadFromBuffer(out));
    EXPECT_EQ(AllPairs(back), pairs);

    // One left glyph with more pairs than a subtable holds is split inside it.
    Pairs oneLeft;
    for (uint16_t r = 0; r < 11000; ++r)
        oneLeft.push_back({7, r, int16_t(r)});
    auto wide = std::make_unique<TKerningSubTable>();
    wide->SetPairs(oneLeft);
    TFTkern single;
    single.AddSubTable(std::move(wide));
    TFTkern reread;
    ASSERT_TRUE(reread.LoadFromBuffer(single.SaveToBuffer()));
    // With a single left glyph there is no boundary to split at, so 11000 pairs split into a full
    // 10920 and the remaining 80.
    EXPECT_EQ(reread.GetSubTableCount(), 2);
    EXPECT_EQ(reread.GetSubTable(0)->GetPairCount(), 10920);
    EXPECT_EQ(AllPairs(reread), oneLeft);
}

// The 11000 pairs have a true length of 66014, but only 478 is stored after the wrap. The reader
// must use the pair count to find where the second subtable begins.
TEST(KernTable, ALengthThatWrappedAroundIsReadByThePairCount) {
    const Pairs pairs = ManyPairs(11000);
    const std::vector<uint8_t> table =
        Kern({Format0(pairs, 1, int((14 + 6 * pairs.size()) & 0xFFFF)), Format0({{1, 2, 3}}, 1)});
    TFTkern kern;
    ASSERT_TRUE(kern.LoadFromBuffer(table));
    ASSERT_EQ(kern.GetSubTableCount(), 2);
    EXPECT_EQ(kern.GetSubTable(0)->Pairs(), pairs);
    EXPECT_EQ(kern.GetSubTable(1)->Pairs(), (Pairs{{1, 2, 3}}));
}

TEST(KernTable, UnsupportedAndMalformedTablesFail) {
    const std::vector<uint8_t> table =
        Kern({Format0({{1, 2, 3}, {4, 5, 6}}), Format2(), Format0({{7, 8, 9}})});
    // Every strict prefix of a valid table must be refused, wherever the cut lands.
    for (size_t n = 0; n < table.size(); ++n) {
        TFTkern kern;
        EXPECT_FALSE(kern.LoadFromBuffer(std::span(table).first(n))) << n;
    }
    BinaryWriter apple; // version 1.0 as a 32-bit number, then nTables as 32 bits
    apple.U32(0x00010000);
    apple.U32(0);
    std::vector<uint8_t> shortLength = Kern({Format2()});
    WriteU16(&shortLength[4 + 2], 4); // a format 2 subtable shorter than its header
    for (const auto& bad : {apple.Take(), shortLength}) {
        TFTkern kern;
        EXPECT_FALSE(kern.LoadFromBuffer(bad));
    }
}

} // namespace
} // namespace qlr
