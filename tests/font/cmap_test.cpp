/*
 * Builds cmap tables from cmap_subtable's writers with BuildCmap, loads them into TFTcmap, edits
 * and saves them, and compares the results mapping by mapping or byte by byte. The cases cover how
 * format 4 splits mappings into segments, the round trip of each parsed format, the move of an
 * encoding to a format that holds its contents, subtables kept as raw bytes, format 14 sequences,
 * sharing of equal subtables, refusal of cut or out-of-range tables, a limit on shared huge
 * subtables, and edits by IDs or by position with glyph renumbering. Positions in GetEncoding,
 * GetMapping and FindCharacter are 1-based, and FindCharacter gives -1 for a code that is not
 * there.
 */
#include "font/byte_order.h"
#include "font/cmap.h"
#include "font/cmap_subtable.h"

#include <gtest/gtest.h>
#include <set>

namespace qlr {
namespace {

using Mappings = std::vector<TCmapMapping>;
namespace sub = cmap_subtable;

// One encoding record for BuildCmap; an empty subtable makes the record reuse the offset of the
// record before it.
struct Record {
    uint16_t platform, encoding;
    std::vector<uint8_t> subtable; // empty: shares the previous record's subtable
};

// A cmap table with the records in the given order and their subtables after them.
std::vector<uint8_t> BuildCmap(const std::vector<Record>& records) {
    BinaryWriter w;
    w.U16(0);
    w.U16(uint16_t(records.size()));
    // The records follow the four-byte version and count. They are zero-filled first, so every
    // subtable lands after all of them; each record is then patched with platform, encoding and
    // 32-bit offset, eight bytes apart.
    const size_t at = w.size();
    w.Zeros(8 * records.size());
    size_t previous = 0;
    for (size_t k = 0; k < records.size(); ++k) {
        size_t offset = previous;
        if (!records[k].subtable.empty()) {
            offset = w.size();
            w.Bytes(records[k].subtable);
        }
        w.PatchU16(at + 8 * k, records[k].platform);
        w.PatchU16(at + 8 * k + 2, records[k].encoding);
        w.PatchU32(at + 8 * k + 4, uint32_t(offset));
        previous = offset;
    }
    return w.Take();
}

// Codes from firstCode map one for one to glyphs from firstGlyph, the shape of a single format 4
// delta segment or format 12 group.
Mappings Range(uint32_t firstCode, uint32_t count, uint16_t firstGlyph) {
    Mappings m;
    for (uint32_t k = 0; k < count; ++k)
        m.push_back({firstCode + k, uint16_t(firstGlyph + k)});
    return m;
}

// Defaults to platform 3, encoding 1, the Windows Unicode BMP IDs.
TCmapEncoding Encoding(uint16_t format, Mappings mappings, uint16_t platform = 3,
                       uint16_t encoding = 1) {
    TCmapEncoding e;
    e.PlatformID = platform;
    e.EncodingID = encoding;
    e.Format = format;
    e.Mappings = std::move(mappings);
    return e;
}

// Writes an encoding alone in a cmap and reads it back.
TCmapEncoding ThroughFile(const TCmapEncoding& e) {
    TFTcmap cmap;
    EXPECT_TRUE(cmap.LoadFromBuffer(BuildCmap({{e.PlatformID, e.EncodingID, sub::Write(e)}})));
    EXPECT_EQ(cmap.GetEncodingCount(), 1);
    return cmap.GetEncodingCount() == 1 ? *cmap.GetEncoding(1) : TCmapEncoding{};
}

// Big-endian 16-bit word at a byte offset of a written subtable.
uint16_t U16At(const std::vector<uint8_t>& b, size_t at) {
    return ReadU16(&b[at]);
}

TEST(CmapFormat4, SegmentsFollowGlyphRunsAndCodeRuns) {
    // 26 doubly consecutive mappings and one more: two delta segments.
    Mappings letters = Range(0x41, 26, 36);
    letters.push_back({0x61, 68});
    // Consecutive codes, scattered glyphs: one array segment.
    const Mappings scattered = {{0x20, 3}, {0x21, 7}, {0x22, 5}, {0x23, 4}};
    // 30 consecutive codes whose last 12 glyphs run on: array of 18, delta of 12.
    Mappings mixed;
    // Glyphs alternate between 500 + k and 900 - k, so no two neighbouring codes run on and the
    // first 18 codes need a glyph array.
    for (uint32_t k = 0; k < 18; ++k)
        mixed.push_back({0x100 + k, uint16_t(k % 2 ? 500 + k : 900 - k)});
    for (const TCmapMapping& m : Range(0x112, 12, 40))
        mixed.push_back(m);

    struct Case {
        const char* name;
        Mappings mappings;
        std::vector<sub::TFormat4Segment> segments;
    };
    // Each expected segment is the first and last index into the mappings and whether it is a
    // delta segment (true) or a glyph-array one. In letters, codes 0x41 to 0x5A run with glyphs 36
    // to 61, and 0x61 is not next to 0x5A, so it gets a segment of its own.
    const Case cases[] = {
        {"letters", letters, {{0, 25, true}, {26, 26, true}}},
        {"scattered", scattered, {{0, 3, false}}},
        {"mixed", mixed, {{0, 17, false}, {18, 29, true}}},
        // Runs of 1 to 3 that continue into other codes join one array segment.
        {"short runs", {{1, 10}, {2, 11}, {3, 20}, {4, 21}, {5, 22}}, {{0, 4, false}}},
        {"gap", {{1, 10}, {3, 11}}, {{0, 0, true}, {1, 1, true}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sub::BuildFormat4Segments(c.mappings), c.segments) << c.name;
}

TEST(CmapFormat4, WritesDeltasRangeOffsetsAndTheTerminator) {
    Mappings letters = Range(0x41, 26, 36);
    letters.push_back({0x61, 68});
    // Offsets used below: segCountX2 at 6, then searchRange, entrySelector and rangeShift, the
    // endCodes from 14, a two-byte pad, and then the startCodes, idDeltas and idRangeOffsets, each
    // 2 x segCount bytes long, so with three segments the idDeltas start at 16 + 12.
    const std::vector<uint8_t> a = sub::WriteFormat4(letters, 0);
    EXPECT_EQ(U16At(a, 6), 6); // segCountX2: two segments and the terminator
    EXPECT_EQ(U16At(a, 8), 4); // searchRange
    // entrySelector is log2 of searchRange / 2 = 1, and rangeShift is 6 - 4 = 2.
    EXPECT_EQ(U16At(a, 10), 1);
    EXPECT_EQ(U16At(a, 12), 2);
    EXPECT_EQ(U16At(a, 14 + 4), 0xFFFF);  // last endCode
    EXPECT_EQ(U16At(a, 16 + 6), 0x41);    // first startCode
    EXPECT_EQ(U16At(a, 16 + 12), 0xFFE3); // first idDelta: 36 - 0x41
    EXPECT_EQ(U16At(a, 16 + 12 + 4), 1);  // terminator's idDelta
    EXPECT_EQ(U16At(a, 2), a.size());     // length

    const std::vector<uint8_t> b =
        sub::WriteFormat4(Mappings{{0x20, 3}, {0x21, 7}, {0x22, 5}, {0x23, 4}}, 0);
    // Two segments, the array one and the terminator: startCodes start at 16 + 4, idDeltas at 16 +
    // 8 and idRangeOffsets at 16 + 12.
    EXPECT_EQ(U16At(b, 6), 4);
    EXPECT_EQ(U16At(b, 16 + 8), 0);  // idDelta of the array segment
    EXPECT_EQ(U16At(b, 16 + 12), 4); // idRangeOffset 2 x (2 - 1 + 1 + 0)
    // 16 bytes of header and pad, 8 per segment for its four words, and four 2-byte glyph IDs; the
    // glyph array's first and last entries are 3 and 4.
    EXPECT_EQ(b.size(), 16u + 8 * 2 + 2 * 4);
    EXPECT_EQ(U16At(b, b.size() - 8), 3);
    EXPECT_EQ(U16At(b, b.size() - 2), 4);
}

TEST(CmapFormat4, ReadsWhatItWritesIncludingAMappingOfFFFF) {
    const Mappings cases[] = {
        {},
        Range(0x20, 95, 3),
        {{0x20, 3}, {0x21, 7}, {0x22, 5}, {0x23, 0}, {0x3000, 9}},
        // The code 0xFFFF itself ends the last segment; no terminator follows.
        {{0x41, 5}, {0xFFFE, 6}, {0xFFFF, 7}},
        {{0x41, 5}, {0xFFFF, 7}},
    };
    // Every case, the empty one included, must come back in format 4 with the same mappings.
    for (const Mappings& m : cases) {
        const TCmapEncoding back = ThroughFile(Encoding(4, m));
        EXPECT_EQ(back.Format, 4);
        EXPECT_EQ(back.Mappings, m);
    }
    const std::vector<uint8_t> ffff = sub::WriteFormat4(cases[3], 0);
    // segCountX2 / 2 equals the number of segments BuildFormat4Segments makes, so the writer adds
    // no segment of its own here.
    EXPECT_EQ(U16At(ffff, 6) / 2, sub::BuildFormat4Segments(cases[3]).size());
}

TEST(CmapFormats, EachParsedFormatRoundTrips) {
    Mappings sparse = {{0x20, 1}, {0x7E, 2}, {0x20AC, 3}};
    Mappings supplementary = Range(0x41, 26, 36);
    for (const TCmapMapping& m : Range(0x1F600, 80, 1000))
        supplementary.push_back(m);
    Mappings lastResort;
    // 0x3000 codes in runs of 0x400, mapped to glyphs 1 to 12, one glyph per run.
    for (uint32_t c = 0; c < 0x3000; ++c)
        lastResort.push_back({c, uint16_t(c / 0x400 + 1)});

    struct Case {
        uint16_t format;
        Mappings mappings;
    };
    const Case cases[] = {
        {0, Range(0, 256, 0)}, {4, sparse},  {6, Range(0x20, 20, 3)}, {6, sparse},
        {12, supplementary},   {12, sparse}, {13, lastResort},
    };
    for (const Case& c : cases) {
        const TCmapEncoding e = Encoding(c.format, c.mappings);
        const TCmapEncoding back = ThroughFile(e);
        EXPECT_EQ(back.Format, c.format);
        if (c.format == 6) {
            // Format 6 fills the gaps of its code range with glyph 0.
            for (const TCmapMapping& m : c.mappings)
                EXPECT_EQ(back.Mappings[m.Code - c.mappings.front().Code], m);
        } else {
            EXPECT_EQ(back.Mappings, c.mappings) << c.format;
        }
        // Writing what was read gives the bytes of the first write, so the glyph-0 codes format 6
        // reads in change nothing.
        EXPECT_EQ(sub::Write(back), sub::Write(e)) << c.format;
    }
    // Format 13 keeps one group per run of one glyph.
    EXPECT_EQ(sub::WriteFormat13(lastResort, 0).size(), 16u + 12 * 12);
}

TEST(CmapFormats, AnEncodingMovesToAFormatThatHoldsItsContents) {
    // Glyphs 250 to 259 do not fit format 0's one-byte glyph IDs, so the encoding is written as
    // format 6.
    Mappings wideGlyph = Range(0x20, 10, 250); // glyphs up to 259
    Mappings scatteredBmp;
    // No two neighbouring codes run on, so format 4 would need a glyph array of 40000 entries,
    // 80000 bytes, more than its 16-bit length holds.
    for (uint32_t c = 0; c < 40000; ++c)
        scatteredBmp.push_back({c, uint16_t(c % 2 ? c : 40000 - c)});
    // Format 6 would need every code from 0x20 to 0x9000, 36833 two-byte entries, beyond its
    // 16-bit length.
    Mappings wideSpan = {{0x20, 1}, {0x9000, 2}};
    struct Case {
        const char* name;
        TCmapEncoding encoding;
        uint16_t written;
    };
    const Case cases[] = {
        {"format 0 keeps 8-bit contents", Encoding(0, Range(0, 200, 0), 1, 0), 0},
        {"format 0 with glyphs above 255", Encoding(0, wideGlyph, 1, 0), 6},
        {"format 0 with codes above 255", Encoding(0, {{0x41, 3}, {0x20AC, 4}}), 4},
        {"format 6 spanning more than fits", Encoding(6, wideSpan), 4},
        {"format 4 with a supplementary code", Encoding(4, {{0x41, 3}, {0x1F600, 4}}), 12},
        {"format 4 beyond 64 KB", Encoding(4, scatteredBmp), 12},
        {"format 12 with BMP codes only", Encoding(12, {{0x41, 3}}), 12},
        {"format 13", Encoding(13, {{0x41, 3}}), 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sub::WrittenFormat(c.encoding), c.written) << c.name;
        const TCmapEncoding back = ThroughFile(c.encoding);
        EXPECT_EQ(back.Format, c.written) << c.name;
        // Every mapping survives; formats 0 and 6 may add glyph-0 codes around them.
        for (const TCmapMapping& m : c.encoding.Mappings) {
            // lower_bound relies on back.Mappings being sorted by code.
            const auto it = std::lower_bound(
                back.Mappings.begin(), back.Mappings.end(), m.Code,
                [](const TCmapMapping& x, uint32_t code) { return x.Code < code; });
            ASSERT_TRUE(it != back.Mappings.end() && *it == m) << c.name << " " << m.Code;
        }
    }
}

TEST(CmapFormats, GlyphsPushedPast255InAMacEncodingSurviveAsFormat6) {
    // Glyph 255 is the largest a format 0 byte holds.
    std::vector<uint8_t> f0 = sub::WriteFormat0(Mappings{{0x41, 255}, {0x42, 3}}, 0);
    TFTcmap cmap;
    ASSERT_TRUE(cmap.LoadFromBuffer(BuildCmap({{1, 0, f0}})));
    cmap.InsertGlyph(2); // glyph indices from 1 up move up by one: 255 becomes 256
    TFTcmap back;
    ASSERT_TRUE(back.LoadFromBuffer(cmap.SaveToBuffer()));
    // Format 0 cannot hold glyph 256, so the save wrote format 6; code 0x42's glyph 3 moved up to
    // 4 as well.
    EXPECT_EQ(back.GetEncoding(1)->Format, 6);
    EXPECT_EQ(back.GetMapping(1, uint32_t(back.FindCharacter(1, 0, 0x41))).Glyph, 256);
    EXPECT_EQ(back.GetMapping(1, uint32_t(back.FindCharacter(1, 0, 0x42))).Glyph, 4);
}

TEST(CmapFormats, DeletingFromFormat0LeavesAHoleAndEveryOtherByte) {
    Mappings all;
    // All 256 codes are mapped, to glyphs 255 - c.
    for (uint32_t c = 0; c < 256; ++c)
        all.push_back({c, uint16_t(255 - c)});
    const std::vector<uint8_t> f0 = sub::WriteFormat0(all, 0);
    TFTcmap cmap;
    ASSERT_TRUE(cmap.LoadFromBuffer(BuildCmap({{1, 0, f0}})));
    ASSERT_TRUE(cmap.DeleteMapping(1, 0, 0x41));
    std::vector<uint8_t> expected = BuildCmap({{1, 0, f0}});
    // 4 bytes of cmap header, 8 of the single record and 6 of the format 0 header put code 0x41's
    // glyph byte at 18 + 0x41; deleting zeroes it and leaves the other 255 bytes as they were.
    expected[4 + 8 + 6 + 0x41] = 0;
    EXPECT_EQ(cmap.SaveToBuffer(), expected);
}

// A format 2 subtable whose 256 subHeaderKeys all select subHeader 0, covering codes 0 to 255; its
// idRangeOffset of 2 steps from that word to the glyph array right after it, which holds k % 7.
// The length is patched once everything is written, and GetEncodingInfo must report the language
// 7.
std::vector<uint8_t> Format2Subtable() {
    BinaryWriter w;
    w.U16(2);
    w.U16(0); // length, patched
    w.U16(7); // language
    for (int k = 0; k < 256; ++k)
        w.U16(0); // subHeaderKeys: every byte is single-byte
    w.U16(0);     // subHeader 0: firstCode, entryCount, idDelta, idRangeOffset
    w.U16(256);
    w.U16(0);
    w.U16(2);
    for (int k = 0; k < 256; ++k)
        w.U16(uint16_t(k % 7));
    w.PatchU16(2, uint16_t(w.size()));
    return w.Take();
}

TEST(CmapFormats, OtherFormatsAreKeptByteForByte) {
    const std::vector<uint8_t> f2 = Format2Subtable();
    // A subtable of format 9, which is kept as raw bytes like format 2.
    const std::vector<uint8_t> unknown = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> table =
        BuildCmap({{0, 3, sub::WriteFormat4(Range(0x41, 3, 5), 0)}, {3, 3, f2}, {3, 9, unknown}});
    TFTcmap cmap;
    ASSERT_TRUE(cmap.LoadFromBuffer(table));
    ASSERT_EQ(cmap.GetEncodingCount(), 3);
    TCmapEncodingInfo info;
    ASSERT_TRUE(cmap.GetEncodingInfo(2, info));
    EXPECT_EQ(info.Format, 2);
    EXPECT_EQ(info.Language, 7u);
    EXPECT_EQ(cmap.GetEncoding(2)->RawSubtable, f2);
    EXPECT_EQ(cmap.GetEncoding(3)->RawSubtable, unknown); // runs to the end of the table
    // The records are already in the order a save writes them, so the saved table matches byte for
    // byte.
    EXPECT_EQ(cmap.SaveToBuffer(), table);
    EXPECT_FALSE(cmap.AddMapping(3, 3, 0x41, 1)); // a kept subtable takes no edits
}

TEST(CmapFormats, Format14KeepsDefaultAndNonDefaultSequences) {
    // The last list of each selector holds its non-default code-to-glyph mappings; vs2 is passed
    // to the writer before vs1.
    TUvsSelector vs1{0xFE00, {{0x4E00, 2}, {0x5000, 0}}, {{0x4E01, 17}}};
    TUvsSelector vs2{0xE0100, {}, {{0x6F22, 30}, {0x6F23, 31}}};
    const std::vector<uint8_t> f14 = sub::WriteFormat14(std::vector{vs2, vs1});
    TFTcmap cmap;
    ASSERT_TRUE(cmap.LoadFromBuffer(
        BuildCmap({{0, 3, sub::WriteFormat4(Range(0x41, 3, 5), 0)}, {0, 5, f14}})));
    const TCmapEncoding& uvs = *cmap.GetEncoding(2);
    EXPECT_EQ(uvs.Format, 14);
    ASSERT_EQ(uvs.VariationSelectors.size(), 2u);
    EXPECT_EQ(uvs.VariationSelectors[0], vs1); // written in ascending selector order
    EXPECT_EQ(uvs.VariationSelectors[1], vs2);
    TFTcmap again;
    ASSERT_TRUE(again.LoadFromBuffer(cmap.SaveToBuffer()));
    EXPECT_EQ(again.Encodings(), cmap.Encodings());

    // Glyph operations renumber the sequences' glyphs too.
    EXPECT_EQ(cmap.RemoveGlyph(18), 1u); // glyph 17 (0-based)
    cmap.InsertGlyph(31);                // glyphs 30 and up move to 31 and up
    const auto& nd = cmap.GetEncoding(2)->VariationSelectors[1].NonDefaultMappings;
    EXPECT_EQ(nd[0].Glyph, 29); // 30 -> 29 by the removal, below the insertion
    EXPECT_EQ(nd[1].Glyph, 31); // 31 -> 30 -> 31
    EXPECT_TRUE(cmap.GetEncoding(2)->VariationSelectors[0].NonDefaultMappings.empty());
    // Only vs2's second mapping, now on glyph 31, is not below 31.
    EXPECT_EQ(cmap.RemoveInvalidMappings(31), 1u);
}

TEST(CmapTable, SharedSubtablesStaySharedAndRecordsComeOutSorted) {
    const std::vector<uint8_t> f4 = sub::WriteFormat4(Range(0x20, 95, 3), 0);
    // Unsorted records; (0, 3) shares the subtable of (3, 1).
    const std::vector<uint8_t> table =
        BuildCmap({{3, 1, f4}, {0, 3, {}}, {1, 0, sub::WriteFormat6(Range(0x20, 95, 3), 0)}});
    TFTcmap cmap;
    ASSERT_TRUE(cmap.LoadFromBuffer(table));
    ASSERT_EQ(cmap.GetEncodingCount(), 3);
    EXPECT_EQ(cmap.FindEncoding(0, 3), 1);
    EXPECT_EQ(cmap.FindEncoding(1, 0), 2);
    EXPECT_EQ(cmap.FindEncoding(3, 1), 3);
    EXPECT_EQ(cmap.GetMappingCount(0, 3), 95u);
    EXPECT_EQ(cmap.GetMappingCount(3, 1), 95u);
    const std::vector<uint8_t> saved = cmap.SaveToBuffer();
    // Records come out as (0, 3), (1, 0), (3, 1), so the first and third records carry the offset
    // of the one shared format 4.
    EXPECT_EQ(ReadU32(&saved[4 + 4]), ReadU32(&saved[4 + 16 + 4])); // one subtable for both
    // 4 bytes of header, three 8-byte records, the format 4 once, and a format 6 of a 10-byte
    // header and 95 glyph IDs.
    EXPECT_EQ(saved.size(), 4 + 3 * 8 + f4.size() + 10 + 2 * 95);

    // Editing one of them un-shares the subtable; neither loses a mapping.
    ASSERT_TRUE(cmap.AddMapping(3, 1, 0x20AC, 200));
    TFTcmap back;
    ASSERT_TRUE(back.LoadFromBuffer(cmap.SaveToBuffer()));
    EXPECT_EQ(back.GetMappingCount(0, 3), 95u);
    EXPECT_EQ(back.GetMappingCount(3, 1), 96u);
}

TEST(CmapTable, MalformedTablesFailCleanly) {
    TUvsSelector vs{0xFE00, {{0x4E00, 2}}, {{0x4E01, 17}}};
    Mappings scattered = {{0x20, 3}, {0x21, 7}, {0x22, 5}, {0x23, 4}};
    // Seven records, each with its own subtable of a different format.
    const std::vector<uint8_t> table = BuildCmap({
        {0, 3, sub::WriteFormat4(scattered, 0)},
        {0, 5, sub::WriteFormat14(std::vector{vs})},
        {1, 0, sub::WriteFormat0(scattered, 0)},
        {3, 1, sub::WriteFormat12(Range(0x1F600, 3, 9), 0)},
        {3, 2, Format2Subtable()},
        {3, 10, sub::WriteFormat13(Range(0x41, 1, 9), 0)},
        {4, 0, sub::WriteFormat6(scattered, 0)},
    });
    TFTcmap full;
    ASSERT_TRUE(full.LoadFromBuffer(table));
    EXPECT_EQ(full.GetEncodingCount(), 7);
    // Every byte of this table is needed: any shorter copy fails.
    for (size_t n = 0; n < table.size(); ++n) {
        TFTcmap cut;
        EXPECT_FALSE(cut.LoadFromBuffer(std::span(table).first(n))) << n;
    }

    // A format 12 subtable with one group: the format and reserved words packed into the first 32
    // bits, length 28 (a 16-byte header plus one 12-byte group), language 0, one group.
    auto groups = [](uint32_t start, uint32_t end, uint32_t glyph) {
        BinaryWriter w;
        for (uint32_t v : {12u << 16, 28u, 0u, 1u, start, end, glyph})
            w.U32(v);
        return w.Take();
    };
    std::vector<uint8_t> f4 = sub::WriteFormat4(scattered, 0);
    WriteU16(&f4[16 + 4 * 2 + 4], 0x4000); // idRangeOffset far past the table
    // In the second case, 17 codes starting at glyph 0xFFFA would end at glyph 0x1000A.
    const std::vector<uint8_t> cases[] = {
        BuildCmap({{3, 10, groups(0x10FF00, 0x110000, 1)}}), // code beyond Unicode
        BuildCmap({{3, 10, groups(0x20, 0x30, 0xFFFA)}}),    // glyph beyond 0xFFFF
        BuildCmap({{3, 1, f4}}),
        BuildCmap({{3, 1, {0, 0}}}), // a format 0 subtable without its header
    };
    for (const auto& bad : cases) {
        TFTcmap cmap;
        EXPECT_FALSE(cmap.LoadFromBuffer(bad));
    }
}

TEST(CmapTable, RecordsSharingAHugeSubtableStopAtTheReadLimit) {
    // One format 13 group claiming every code, referenced by 100 records: 110
    // million mappings if nothing held the reader back.
    BinaryWriter group;
    // A format 13 header as in the groups helper, with one group of codes 0 to 0x10FFFF, that is
    // 0x110000 codes, all mapped to glyph 0.
    for (uint32_t v : {13u << 16, 28u, 0u, 1u, 0u, 0x10FFFFu, 0u})
        group.U32(v);
    std::vector<Record> records = {{3, 10, group.Take()}};
    // 99 more records on platform 4, each sharing the first subtable through an empty one.
    for (uint16_t k = 0; k < 99; ++k)
        records.push_back({4, k, {}});
    TFTcmap cmap;
    EXPECT_FALSE(cmap.LoadFromBuffer(BuildCmap(records)));
    // Three records give 3 x 0x110000, about 3.3 million mappings, which the reader accepts.
    records.resize(3); // three copies fit
    EXPECT_TRUE(cmap.LoadFromBuffer(BuildCmap(records)));
    // (4, 1) reads the shared group in full.
    EXPECT_EQ(cmap.GetMappingCount(4, 1), 0x110000u);
}

TEST(CmapEditing, AddMappingKeepsOrderAndRefusesWhatAnEncodingCannotHold) {
    TFTcmap cmap;
    // AddEncoding takes platform, encoding, format and language; the FindEncoding positions below
    // show encodings kept sorted by IDs whatever order they are added in.
    ASSERT_TRUE(cmap.AddEncoding(3, 1, 4, 0));
    ASSERT_TRUE(cmap.AddEncoding(1, 0, 0, 0));
    ASSERT_TRUE(cmap.AddEncoding(0, 3, 4, 0));
    EXPECT_FALSE(cmap.AddEncoding(3, 1, 4, 0));   // exists
    EXPECT_FALSE(cmap.AddEncoding(3, 10, 14, 0)); // not built from mappings
    EXPECT_EQ(cmap.FindEncoding(0, 3), 1);
    EXPECT_EQ(cmap.FindEncoding(1, 0), 2);
    EXPECT_EQ(cmap.FindEncoding(3, 1), 3);

    EXPECT_TRUE(cmap.AddMapping(3, 1, 0x42, 5));
    EXPECT_TRUE(cmap.AddMapping(3, 1, 0x41, 4));
    EXPECT_TRUE(cmap.AddMapping(3, 1, 0x1F600, 9)); // above every code
    EXPECT_TRUE(cmap.AddMapping(3, 1, 0x41, 7));    // replaces
    EXPECT_EQ(cmap.GetMappingCount(3, 1), 3u);
    // Mappings stay sorted by code: 0x41 (replaced, now glyph 7), 0x42, then 0x1F600, at positions
    // 1 to 3.
    EXPECT_EQ(cmap.GetMapping(3, 1), (TCmapMapping{0x41, 7}));
    EXPECT_EQ(cmap.GetMapping(3, 3), (TCmapMapping{0x1F600, 9}));
    EXPECT_EQ(cmap.FindCharacter(3, 1, 0x42), 2);
    EXPECT_EQ(cmap.FindCharacter(3, 1, 0x43), -1);
    EXPECT_EQ(cmap.FindCharacter(3, 0, 0x41), -1);

    EXPECT_FALSE(cmap.AddMapping(1, 0, 0x100, 1));  // Macintosh: 8-bit codes
    EXPECT_FALSE(cmap.AddMapping(1, 0, 0x41, 256)); // and glyphs
    EXPECT_FALSE(cmap.AddMapping(3, 1, 0x110000, 1));
    EXPECT_FALSE(cmap.AddMapping(3, 0, 0x41, 1)); // no such encoding
    EXPECT_TRUE(cmap.DeleteMapping(3, 1, 0x42));
    EXPECT_FALSE(cmap.DeleteMapping(3, 1, 0x42));

    // The saved format 4 has ascending endCodes and the 32-bit code went to format 12.
    TFTcmap back;
    ASSERT_TRUE(back.LoadFromBuffer(cmap.SaveToBuffer()));
    // 0x1F600 does not fit format 4, so the save moved the encoding to format 12 with the same
    // mappings.
    EXPECT_EQ(back.GetEncoding(3)->Format, 12);
    EXPECT_EQ(back.GetEncoding(3)->Mappings, cmap.GetEncoding(3)->Mappings);
    // Deleting (1, 0) leaves two encodings, so position 3 is refused, and so is 0, below the
    // 1-based range.
    EXPECT_TRUE(cmap.DeleteEncoding(2));
    EXPECT_FALSE(cmap.DeleteEncoding(0));
    EXPECT_FALSE(cmap.DeleteEncoding(3));
}

TEST(CmapEditing, SixteenBitEncodingsStopAt65530Mappings) {
    TFTcmap cmap;
    ASSERT_TRUE(cmap.AddEncoding(3, 1, 4, 0));
    ASSERT_TRUE(cmap.AddEncoding(3, 10, 12, 0));
    // Both encodings get codes 0 to 65529; the results of these calls go unchecked, only the state
    // afterwards is checked.
    for (uint32_t c = 0; c < 65530; ++c) {
        cmap.AddMapping(3, 1, c, 1);
        cmap.AddMapping(3, 10, c, 1);
    }
    EXPECT_FALSE(cmap.AddMapping(3, 1, 0xFFFB, 1)); // codes 0..65529 are taken
    EXPECT_TRUE(cmap.AddMapping(3, 1, 0x41, 2));    // replacing is still allowed
    // The format 12 encoding is not held to that count.
    EXPECT_TRUE(cmap.AddMapping(3, 10, 0x10000, 1));
}

TEST(CmapEditing, ChangeEncodingMovesSymbolCodes) {
    TFTcmap cmap;
    ASSERT_TRUE(cmap.AddEncoding(3, 1, 4, 0));
    cmap.AddMapping(3, 1, 0x41, 36);
    cmap.AddMapping(3, 1, 0x42, 37);
    ASSERT_TRUE(cmap.ChangeEncoding(3, 1, 3, 0));
    EXPECT_EQ(cmap.GetMapping(1, 1), (TCmapMapping{0xF101, 36}));
    EXPECT_EQ(cmap.GetMapping(1, 2), (TCmapMapping{0xF102, 37}));

    TFTcmap symbol;
    ASSERT_TRUE(symbol.AddEncoding(3, 0, 4, 0));
    ASSERT_TRUE(symbol.AddEncoding(1, 0, 0, 0));
    symbol.AddMapping(3, 0, 0xF041, 36);
    ASSERT_TRUE(symbol.ChangeEncoding(3, 0, 3, 1));
    // (1, 0) sorts before (3, 1), so the changed encoding is at position 2, with its code back at
    // 0x41.
    EXPECT_EQ(symbol.FindEncoding(3, 1), 2);
    EXPECT_EQ(symbol.GetMapping(2, 1), (TCmapMapping{0x41, 36}));
    EXPECT_FALSE(symbol.ChangeEncoding(3, 0, 3, 1)); // the old encoding is gone
    EXPECT_FALSE(symbol.ChangeEncoding(3, 1, 1, 0)); // the new IDs are taken

    // Moved codes that would meet a code already there are refused, nothing changes.
    TFTcmap clash;
    ASSERT_TRUE(clash.AddEncoding(3, 1, 4, 0));
    clash.AddMapping(3, 1, 0x41, 1);
    clash.AddMapping(3, 1, 0xF101, 2);
    // 0x41 would move onto 0xF101, as in the first case, where a mapping already is.
    EXPECT_FALSE(clash.ChangeEncoding(3, 1, 3, 0));
    EXPECT_EQ(clash.FindEncoding(3, 1), 1);
    EXPECT_EQ(clash.GetMapping(1, 1), (TCmapMapping{0x41, 1}));
}

TEST(CmapEditing, GlyphRemovalAndInsertionRenumberEveryEncoding) {
    TFTcmap cmap;
    ASSERT_TRUE(cmap.LoadFromBuffer(BuildCmap({
        {1, 0, sub::WriteFormat0(Mappings{{0x41, 3}, {0x42, 4}, {0x43, 5}}, 0)},
        {3, 1, sub::WriteFormat4(Mappings{{0x41, 3}, {0x42, 4}, {0x43, 5}}, 0)},
        {3, 10, sub::WriteFormat12(Mappings{{0x41, 3}, {0x1F600, 4}}, 0)},
    })));
    // RemoveGlyph and InsertGlyph take 1-based numbers: removing 5 drops 0-based glyph 4 from the
    // format 0, 4 and 12 encodings and lowers glyph 5 to 4.
    EXPECT_EQ(cmap.RemoveGlyph(5), 3u); // glyph index 4 in every encoding
    EXPECT_EQ(cmap.FindCharacter(3, 1, 0x42), -1);
    EXPECT_EQ(cmap.GetMapping(2, uint32_t(cmap.FindCharacter(3, 1, 0x43))).Glyph, 4);
    EXPECT_NE(cmap.FindCharacter(1, 0, 0x44), -1); // format 0 keeps its glyph-0 codes
    cmap.InsertGlyph(4);                           // glyph indices 3 and up move up
    EXPECT_EQ(cmap.GetMapping(2, 1), (TCmapMapping{0x41, 4}));
    // InsertGlyph(4) raises glyphs 3 and up, so 0x41's glyph 3 becomes 4 in both (3, 1) and (3,
    // 10), and 0x43's glyph 4 becomes 5 again.
    EXPECT_EQ(cmap.GetMapping(3, 1), (TCmapMapping{0x41, 4}));
    // The Macintosh encoding's 256 codes map to 0 where nothing else is.
    EXPECT_EQ(cmap.RemoveInvalidMappings(5), 2u); // 0x43 -> 5 in two encodings
}

TEST(CmapTable, ManyEqualAndUnequalSubtablesShareExactlyTheEqualOnes) {
    // Every third record repeats the first subtable; the others differ only in
    // their last glyph. Equal bytes are found by hash, then compared.
    std::vector<Record> records;
    // The glyph of 0xFF is 0 for every third record and k % 250 otherwise; k = 250 takes the
    // second branch but still gets 0, so it shares bytes with every third record.
    for (uint16_t k = 0; k < 300; ++k)
        records.push_back(
            {1, k,
             sub::WriteFormat0(Mappings{{0x20, 1}, {0xFF, uint16_t(k % 3 ? k % 250 : 0)}}, 0)});
    TFTcmap cmap;
    ASSERT_TRUE(cmap.LoadFromBuffer(BuildCmap(records)));
    const std::vector<uint8_t> saved = cmap.SaveToBuffer();
    std::set<uint32_t> offsets;
    for (size_t k = 0; k < 300; ++k)
        offsets.insert(ReadU32(&saved[4 + 8 * k + 4]));
    std::set<uint16_t> distinct;
    for (uint16_t k = 0; k < 300; ++k)
        distinct.insert(k % 3 ? uint16_t(k % 250) : 0);
    EXPECT_EQ(offsets.size(), distinct.size());
    TFTcmap back;
    ASSERT_TRUE(back.LoadFromBuffer(saved));
    EXPECT_EQ(back.Encodings(), cmap.Encodings());
}

TEST(CmapQueries, FirstAndLastCharacterForOs2) {
    struct Case {
        const char* name;
        std::vector<Record> records;
        uint16_t first, last;
    };
    // Only Macintosh encodings give 0 and 0. An empty Unicode encoding leaves first at 0xFFFF and
    // last at 0. A (3, 0) encoding is used in place of (3, 1). Codes above 0xFFFF count as 0xFFFF,
    // and mappings to glyph 0 are skipped.
    const Case cases[] = {
        {"Macintosh only", {{1, 0, sub::WriteFormat0(Range(0x20, 3, 1), 0)}}, 0, 0},
        {"empty Unicode", {{3, 1, sub::WriteFormat4({}, 0)}}, 0xFFFF, 0},
        {"Unicode", {{3, 1, sub::WriteFormat4(Mappings{{0x20, 1}, {0xF002, 2}}, 0)}}, 0x20, 0xF002},
        {"symbol wins",
         {{3, 0, sub::WriteFormat4(Mappings{{0xF020, 1}, {0xF0FF, 2}}, 0)},
          {3, 1, sub::WriteFormat4(Mappings{{0x20, 1}}, 0)}},
         0xF020,
         0xF0FF},
        {"every Unicode encoding, clamped",
         {{0, 3, sub::WriteFormat4(Mappings{{0x30, 1}}, 0)},
          {3, 1, sub::WriteFormat4(Mappings{{0x41, 1}}, 0)},
          {3, 10, sub::WriteFormat12(Mappings{{0x1D, 1}, {0x1F600, 2}}, 0)}},
         0x1D,
         0xFFFF},
        {"codes mapped to the missing glyph do not count",
         {{3, 1, sub::WriteFormat4(Mappings{{0x0, 0}, {0x20, 1}, {0x41, 2}, {0xFF00, 0}}, 0)}},
         0x20,
         0x41},
        {"no cmap encoding at all", {}, 0, 0},
        // A format 12 subtable without groups is not written, so it does not
        // count: the values of a saved font are those of the font saved again.
        {"empty format 12 is no encoding", {{3, 10, sub::WriteFormat12({}, 0)}}, 0, 0},
        {"empty format 12 beside a Unicode one",
         {{3, 1, sub::WriteFormat4(Mappings{{0x41, 1}}, 0)}, {3, 10, sub::WriteFormat12({}, 0)}},
         0x41,
         0x41},
    };
    for (const Case& c : cases) {
        TFTcmap cmap;
        ASSERT_TRUE(cmap.LoadFromBuffer(BuildCmap(c.records))) << c.name;
        // Both start at 1, a value no case expects, so a case whose values are never written
        // fails.
        uint16_t first = 1, last = 1;
        cmap.GetFirstLastChar(first, last);
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(last, c.last) << c.name;
    }
}

TEST(CmapQueries, CharacterTextListsEveryCodeOfAGlyph) {
    TFTcmap cmap;
    ASSERT_TRUE(cmap.AddEncoding(3, 1, 4, 0));
    ASSERT_TRUE(cmap.AddEncoding(3, 10, 12, 0));
    cmap.AddMapping(3, 1, 0x41, 5);
    cmap.AddMapping(3, 1, 0xC0, 5);
    cmap.AddMapping(3, 1, 0x42, 6);
    // Glyph 5's codes 0x41 and 0xC0 are joined by '-', in lowercase hex or in decimal; glyph 7 has
    // no codes, and with 1 as the second argument nothing is found.
    EXPECT_EQ(cmap.GetCharacterText(5, 3, true), "41-c0");
    EXPECT_EQ(cmap.GetCharacterText(5, 3, false), "65-192");
    EXPECT_EQ(cmap.GetCharacterText(7, 3, true), "");
    EXPECT_EQ(cmap.GetCharacterText(5, 1, true), "");
}

TEST(CmapEditing, PositionedEditsReachEncodingsThatShareTheirIDs) {
    // Two Macintosh encodings that differ only in language.
    TFTcmap cmap;
    ASSERT_TRUE(cmap.LoadFromBuffer(BuildCmap({{1, 0, sub::WriteFormat6(Range(0x41, 2, 3), 1)},
                                               {1, 0, sub::WriteFormat6(Range(0x41, 2, 3), 0)}})));
    ASSERT_EQ(cmap.GetEncodingCount(), 2);
    // The language 1 subtable came first in the table but sits at position 2, so encodings with
    // equal IDs are also ordered by language.
    ASSERT_EQ(cmap.GetEncoding(2)->Language, 1u);
    // Edits by position reach encoding 2 alone.
    EXPECT_TRUE(cmap.AddMappingAt(2, 0x43, 9));
    EXPECT_TRUE(cmap.DeleteMappingAt(2, 0x41));
    EXPECT_EQ(cmap.GetEncoding(1)->Mappings, Range(0x41, 2, 3)); // the first is untouched
    EXPECT_EQ(cmap.GetEncoding(2)->Mappings, (Mappings{{0x42, 4}, {0x43, 9}}));
    // The rules of AddMapping hold by position too.
    EXPECT_FALSE(cmap.AddMappingAt(2, 0x100, 1));
    EXPECT_FALSE(cmap.AddMappingAt(2, 0x44, 256));
    // Positions 0 and 3 lie outside the two encodings; 0x41 is already deleted, and position 3
    // holds nothing to delete.
    EXPECT_FALSE(cmap.AddMappingAt(0, 0x44, 1));
    EXPECT_FALSE(cmap.AddMappingAt(3, 0x44, 1));
    EXPECT_FALSE(cmap.DeleteMappingAt(2, 0x41));
    EXPECT_FALSE(cmap.DeleteMappingAt(3, 0x42));
}

} // namespace
} // namespace qlr
