/*
 * Tests of the glyph record codec: TGlyphEncoder writes a TGlyphEntry as bytes, TGlyphDecoder
 * reads them back, and SameGlyph checks most round trips. Encode and Decode wrap one call each and
 * record a failed call as a test failure without stopping. The tests pin the compact forms chosen
 * for flags, deltas, component arguments and transforms, the rounding of coordinates and F2Dot14
 * values, the refusal of values the format cannot hold, and the rejection of cut or malformed
 * records; the last test covers the little-endian TGlyphHeader block.
 */
#include "font/byte_order.h"
#include "font/glyf_codec.h"
#include "font/glyph_header.h"
#include "glyf_test_glyphs.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qlr {
namespace {

using qlrtest::CompositeEntry;
using qlrtest::OffsetComponent;
using qlrtest::SameGlyph;
using qlrtest::SimpleEntry;

// Also checks that the bytes written never exceed WorstCaseSize for the same entry, so a bound
// that is too small fails here.
std::vector<uint8_t> Encode(const TGlyphEntry& e) {
    std::vector<uint8_t> out;
    TGlyphEncoder encoder;
    EXPECT_EQ(encoder.Encode(e, out), TGlyphWriteError::None);
    EXPECT_LE(out.size(), TGlyphEncoder::WorstCaseSize(e));
    return out;
}

// A failed decode is recorded and the entry is returned as the decoder left it.
TGlyphEntry Decode(const std::vector<uint8_t>& record) {
    TGlyphEntry e;
    TGlyphDecoder decoder;
    EXPECT_TRUE(decoder.Decode(record, e));
    return e;
}

// A record as a list of big-endian 16-bit words.
std::vector<uint8_t> Words(std::initializer_list<int> words) {
    BinaryWriter w;
    for (int v : words)
        w.U16(uint16_t(v));
    return w.Take();
}

// Offset of the flags in the record of a simple glyph with one contour and no instructions.
constexpr size_t kFirstFlag = 14;

// Every point equals the one before, so no coordinate bytes follow. A flag counts itself plus up
// to 255 repeats: 300 points take a flag with repeat 255 (256 points) and one with repeat 43 (44
// points), four bytes after the 14 of header, end point and instruction length.
TEST(GlyphCodec, ThreeHundredPointsOfOneFlagAreARunOf256AndARunOf44) {
    const TGlyphEntry glyph = SimpleEntry(std::vector<TGlyphPoint>(300, {1, 0, 0}), {299});
    const std::vector<uint8_t> record = Encode(glyph);
    ASSERT_EQ(record.size(), kFirstFlag + 4);
    // On-curve, x and y the same as before, repeated.
    EXPECT_EQ(record[kFirstFlag], 0x39);
    EXPECT_EQ(record[kFirstFlag + 1], 255);
    EXPECT_EQ(record[kFirstFlag + 2], 0x39);
    EXPECT_EQ(record[kFirstFlag + 3], 43);
    EXPECT_TRUE(SameGlyph(Decode(record), glyph));
}

// Magnitudes 1 to 255 take one byte with the sign in the positive bit, 0 takes no data with that
// same bit, and anything else takes a signed word. For x, 0x12 is byte and positive, 0x02 byte and
// negative, 0x10 no data, 0x00 a word; so -255 fits a byte, while -256 needs the word 0xFF00.
TEST(GlyphCodec, DeltasUseByteWordOrNoDataByTheirSize) {
    struct Case {
        double delta;
        uint8_t xBits; // flag bits 1 and 4 for x; y uses the bits one higher
        std::vector<uint8_t> data;
    };
    const Case cases[] = {
        {300, 0x00, {0x01, 0x2C}}, {255, 0x12, {0xFF}},         {0, 0x10, {}},
        {-255, 0x02, {0xFF}},      {-256, 0x00, {0xFF, 0x00}},  {256, 0x00, {0x01, 0x00}},
        {1, 0x12, {0x01}},         {32767, 0x00, {0x7F, 0xFF}}, {-32768, 0x00, {0x80, 0x00}},
    };
    for (const Case& c : cases) {
        for (bool alongY : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.delta << (alongY ? " along y" : " along x"));
            const TGlyphEntry glyph =
                SimpleEntry({{0, alongY ? 0 : c.delta, alongY ? c.delta : 0}}, {0});
            const std::vector<uint8_t> record = Encode(glyph);
            const uint8_t flag = record[kFirstFlag];
            // The y bits are the x bits shifted once: 0x12 becomes 0x24, matching the y mask
            // below.
            const uint8_t bits = alongY ? uint8_t(c.xBits << 1) : c.xBits;
            EXPECT_EQ(flag & (alongY ? 0x24 : 0x12), bits);
            EXPECT_EQ(flag & 0x01, 0); // off-curve
            // When testing y the x axis has no data, so the y bytes also start right after the
            // flag.
            const std::vector<uint8_t> data(record.begin() + kFirstFlag + 1,
                                            record.begin() + kFirstFlag + 1 + c.data.size());
            EXPECT_EQ(data, c.data);
            EXPECT_TRUE(SameGlyph(Decode(record), glyph));
        }
    }
}

// Halves go to the even neighbour: x 0.5 to 0 and 2.5 to 2, y 1.5 to 2 and -0.5 to 0, as the
// decoded points show.
TEST(GlyphCodec, CoordinatesAreRoundedHalfToEven) {
    const TGlyphEntry glyph = SimpleEntry({{1, 0.5, 1.5}, {1, 2.5, -0.5}}, {1});
    const TGlyphEntry back = Decode(Encode(glyph));
    ASSERT_EQ(back.Simple->Points.size(), 2u);
    EXPECT_EQ(back.Simple->Points[0], (TGlyphPoint{1, 0, 2}));
    EXPECT_EQ(back.Simple->Points[1], (TGlyphPoint{1, 2, 0}));
}

TEST(GlyphCodec, OddRecordsArePaddedWithAZeroByte) {
    // 10 box + 2 end + 2 length + 1 flag + 1 x + 1 y = 17 bytes.
    const std::vector<uint8_t> record = Encode(SimpleEntry({{1, 5, 5}}, {0}));
    ASSERT_EQ(record.size(), 18u);
    EXPECT_EQ(record[17], 0);
}

TEST(GlyphCodec, HintingInstructionsAreKeptByteForByte) {
    const std::vector<uint8_t> program = {0xB0, 0x01, 0x2C, 0x00, 0xFF};
    const TGlyphEntry simple = SimpleEntry({{1, 0, 0}, {0, 10, 20}}, {1}, program);
    EXPECT_EQ(Decode(Encode(simple)).Simple->Instructions, program);

    const TGlyphEntry composite =
        CompositeEntry({OffsetComponent(1, 0, 0), OffsetComponent(2, 5, 5)}, program);
    const std::vector<uint8_t> record = Encode(composite);
    // Only the last component announces the instructions.
    EXPECT_EQ(ReadU16(&record[10]) & component_flags::kWeHaveInstructions, 0);
    EXPECT_NE(ReadU16(&record[16]) & component_flags::kWeHaveInstructions, 0);
    EXPECT_TRUE(SameGlyph(Decode(record), composite));
}

TEST(GlyphCodec, OverlapAndOffsetScalingFlagsAreKept) {
    TComponent a = OffsetComponent(1, 3, 4);
    a.OverlapCompound = true;
    a.ScaledComponentOffset = true;
    a.XScale = a.YScale = 0.5;
    TComponent b = OffsetComponent(2, 0, 0);
    b.UnscaledComponentOffset = true;
    b.Flag0010 = true;
    b.UseMyMetrics = true;
    b.RoundXYToGrid = false;
    const TGlyphEntry composite = CompositeEntry({a, b});
    const std::vector<uint8_t> record = Encode(composite);
    // Mask 0x1C00 holds the overlap, scaled-offset and unscaled-offset bits; the first component
    // shows the first two only.
    EXPECT_EQ(ReadU16(&record[10]) & 0x1C00, 0x0C00);
    EXPECT_TRUE(SameGlyph(Decode(record), composite));

    TGlyphEntry simple = SimpleEntry({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {2});
    simple.Simple->OverlapSimple = true;
    const std::vector<uint8_t> simpleRecord = Encode(simple);
    // Only the first flag carries the bit, so the first point is a run of its own.
    EXPECT_EQ(simpleRecord[kFirstFlag], 0x71);
    // The other two points share flag 0x39 with a repeat count of 1.
    EXPECT_EQ(simpleRecord[kFirstFlag + 1], 0x39);
    EXPECT_EQ(simpleRecord[kFirstFlag + 2], 1);
    EXPECT_TRUE(SameGlyph(Decode(simpleRecord), simple));
}

// Point numbers fit a byte from 0 to 255 and offsets from -128 to 127; one value outside makes
// both arguments words, as 300 with 2, or 0 with 128.
TEST(GlyphCodec, ArgumentsAreWordsOnlyWhenTheirValuesNeedIt) {
    struct Case {
        bool offsets;
        int first, second;
        bool words;
    };
    const Case cases[] = {
        {false, 300, 2, true}, {false, 200, 130, false}, {false, 255, 255, false},
        {false, 0, 256, true}, {false, 65535, 0, true},  {true, -128, 127, false},
        {true, -129, 0, true}, {true, 0, 128, true},     {true, -32768, 32767, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        TComponent comp;
        comp.GlyphIndex = 7;
        comp.ArgsAreXYValues = c.offsets;
        if (c.offsets) {
            comp.XOffset = int16_t(c.first);
            comp.YOffset = int16_t(c.second);
        } else {
            comp.ParentPoint = uint16_t(c.first);
            comp.ChildPoint = uint16_t(c.second);
        }
        const TGlyphEntry glyph = CompositeEntry({comp});
        const std::vector<uint8_t> record = Encode(glyph);
        const uint16_t flags = ReadU16(&record[10]);
        EXPECT_EQ((flags & component_flags::kArg1And2AreWords) != 0, c.words);
        EXPECT_EQ((flags & component_flags::kArgsAreXYValues) != 0, c.offsets);
        // 10 bytes of header, 4 of flags and glyph index, then two argument bytes or two words;
        // both totals are even, so no padding.
        EXPECT_EQ(record.size(), size_t(10 + 4 + (c.words ? 4 : 2)));
        EXPECT_TRUE(SameGlyph(Decode(record), glyph));
    }
}

TEST(GlyphCodec, PointNumbersReadAsUnsignedAndOffsetsAsSigned) {
    // Byte arguments 0xC8, 0x81: points 200 and 129, or offsets -56 and -127.
    const std::vector<uint8_t> points = Words({-1, 0, 0, 0, 0, 0x0000, 3, 0xC881});
    const TComponent p = Decode(points).Composite->Components.at(0);
    EXPECT_FALSE(p.ArgsAreXYValues);
    EXPECT_EQ(p.ParentPoint, 200);
    EXPECT_EQ(p.ChildPoint, 129);

    const std::vector<uint8_t> offsets = Words({-1, 0, 0, 0, 0, 0x0002, 3, 0xC881});
    const TComponent o = Decode(offsets).Composite->Components.at(0);
    EXPECT_EQ(o.XOffset, -56);
    EXPECT_EQ(o.YOffset, -127);

    const std::vector<uint8_t> wordPoints = Words({-1, 0, 0, 0, 0, 0x0001, 3, 40000, 65535});
    const TComponent w = Decode(wordPoints).Composite->Components.at(0);
    EXPECT_EQ(w.ParentPoint, 40000);
    EXPECT_EQ(w.ChildPoint, 65535);
}

TEST(GlyphCodec, ScaleFormsAreReadAndWrittenInTheirShortestForm) {
    struct Case {
        const char* what;
        std::vector<int> transformIn; // flag then the F2Dot14 words
        std::vector<int> transformOut;
    };
    // 0x4000 is 1.0, so a single scale of 1.0 is dropped and equal x and y scales collapse to one;
    // a 2x2 matrix stays even as the identity.
    const Case cases[] = {
        {"one scale of 1.0 is no transform", {0x0008, 0x4000}, {0x0000}},
        {"one scale", {0x0008, 0x2000}, {0x0008, 0x2000}},
        {"x and y scale", {0x0040, 0x2000, 0xC000}, {0x0040, 0x2000, 0xC000}},
        {"x and y scale of the same value", {0x0040, 0x6000, 0x6000}, {0x0008, 0x6000}},
        {"2x2 identity is kept", {0x0080, 0x4000, 0, 0, 0x4000}, {0x0080, 0x4000, 0, 0, 0x4000}},
        {"2x2", {0x0080, 0x2000, 0x1000, 0xF000, 0x6000}, {0x0080, 0x2000, 0x1000, 0xF000, 0x6000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryWriter in;
        for (int v : {-1, 0, 0, 0, 0})
            in.U16(uint16_t(v));
        // Glyph index 9 and argument word 0x0102 give offsets 1 and 2 before the transform words.
        in.U16(uint16_t(0x0002 | c.transformIn[0])); // offsets, bytes
        in.U16(9);
        in.U16(0x0102);
        for (size_t i = 1; i < c.transformIn.size(); ++i)
            in.U16(uint16_t(c.transformIn[i]));
        const TGlyphEntry glyph = Decode(in.Take());
        const std::vector<uint8_t> out = Encode(glyph);
        EXPECT_EQ(ReadU16(&out[10]) & 0x00C8, c.transformOut[0]);
        // 16 bytes of header, flags, glyph index and byte arguments, then one word per transform
        // value.
        ASSERT_EQ(out.size(), 16 + 2 * (c.transformOut.size() - 1));
        for (size_t i = 1; i < c.transformOut.size(); ++i)
            EXPECT_EQ(ReadU16(&out[16 + 2 * (i - 1)]), c.transformOut[i]) << i;
        EXPECT_TRUE(SameGlyph(Decode(out), glyph));
    }
}

TEST(GlyphCodec, F2Dot14RoundsHalfToEvenAndClamps) {
    EXPECT_EQ(ToF2Dot14(1.0), 16384);
    EXPECT_EQ(ToF2Dot14(-2.0), -32768);
    EXPECT_EQ(ToF2Dot14(2.0), 32767);
    EXPECT_EQ(ToF2Dot14(-3.0), -32768);
    EXPECT_EQ(ToF2Dot14(0.5 / 16384), 0);
    EXPECT_EQ(ToF2Dot14(1.5 / 16384), 2);
    EXPECT_EQ(ToF2Dot14(std::nan("")), 0);
    EXPECT_DOUBLE_EQ(FromF2Dot14(-16384), -1.0);
    EXPECT_DOUBLE_EQ(FromF2Dot14(0x7FFF), 32767 / 16384.0);
}

TEST(GlyphCodec, EveryTruncationOfAValidRecordFails) {
    const TGlyphEntry simple = SimpleEntry(
        {{1, 0, 0}, {0, 300, -40}, {1, 300, 300}, {1, 10, 300}, {0, -5000, 2}}, {2, 4}, {1, 2, 3});
    TComponent scaled = OffsetComponent(3, -300, 5);
    scaled.TwoByTwo = true;
    scaled.Scale01 = 0.25;
    const TGlyphEntry composite = CompositeEntry({OffsetComponent(1, 2, 3), scaled}, {9, 9});
    for (const TGlyphEntry* glyph : {&simple, &composite}) {
        std::vector<uint8_t> record = Encode(*glyph);
        // Both records end in non-zero instruction bytes, so only padding is removed.
        while (record.size() > 10 && record.back() == 0)
            record.pop_back(); // the padding is not part of the data
        for (size_t length = 0; length < record.size(); ++length) {
            // A copy of exactly `length` bytes, so that the sanitizer catches a read past it.
            const std::vector<uint8_t> cut(record.begin(), record.begin() + length);
            TGlyphEntry e;
            TGlyphDecoder decoder;
            EXPECT_FALSE(decoder.Decode(cut, e)) << length;
        }
    }
}

TEST(GlyphCodec, MalformedRecordsFail) {
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
    };
    // Each record is short of what it announces: one end point means two points, but flag 0x39
    // repeats twice for three; 40 instruction bytes with two left; flags 0x0022 ask for another
    // component that never comes; nine bytes where the header needs ten.
    const Case cases[] = {
        {"numberOfContours -2", Words({-2, 0, 0, 0, 0, 0, 0, 0})},
        {"end points that repeat", Words({2, 0, 0, 0, 0, 3, 3, 0, 0x3131})},
        {"end points that decrease", Words({2, 0, 0, 0, 0, 5, 2, 0, 0x3131, 0x3131, 0x3131})},
        {"a flag run past the last point", Words({1, 0, 0, 0, 0, 1, 0, 0x3902})},
        {"instructions past the end", Words({1, 0, 0, 0, 0, 0, 40, 0x3100})},
        {"a composite without its last component", Words({-1, 0, 0, 0, 0, 0x0022, 1, 0})},
        {"a header cut short", {0, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TGlyphEntry e;
        TGlyphDecoder decoder;
        EXPECT_FALSE(decoder.Decode(c.record, e)) << c.what;
    }
}

TEST(GlyphCodec, AGlyphWithoutContoursMayEndAfterItsBox) {
    // The ten bytes hold only numberOfContours 0 and the box 1, 2, 3, 4; with or without one more
    // word they decode as a simple glyph without points.
    for (const std::vector<uint8_t>& record : {Words({0, 1, 2, 3, 4}), Words({0, 1, 2, 3, 4, 0})}) {
        const TGlyphEntry e = Decode(record);
        ASSERT_EQ(e.GlyphType, kGlyphSimple);
        EXPECT_TRUE(e.Simple->Points.empty());
        EXPECT_EQ(e.Simple->XMax, 3);
    }
}

// Each refused glyph must leave the sentinel byte 0xAA alone, so nothing is appended before a
// check fails.
TEST(GlyphCodec, WhatTheFormatCannotHoldIsRefusedNotWrapped) {
    struct Case {
        const char* what;
        TGlyphEntry glyph;
        TGlyphWriteError error;
    };
    std::vector<Case> cases;
    cases.push_back({"x beyond 32767", SimpleEntry({{1, 32768, 0}}, {0}),
                     TGlyphWriteError::CoordinateOutOfRange});
    cases.push_back({"y rounding to 32768", SimpleEntry({{1, 0, 32767.5}}, {0}),
                     TGlyphWriteError::CoordinateOutOfRange});
    cases.push_back({"x below -32768", SimpleEntry({{1, -32769, 0}}, {0}),
                     TGlyphWriteError::CoordinateOutOfRange});
    cases.push_back({"not a number", SimpleEntry({{1, std::nan(""), 0}}, {0}),
                     TGlyphWriteError::CoordinateOutOfRange});
    // Each point is in range, but their delta of 40000 does not fit a signed word.
    cases.push_back({"points 40000 apart", SimpleEntry({{1, -20000, 0}, {1, 20000, 0}}, {1}),
                     TGlyphWriteError::PointsTooFarApart});
    cases.push_back({"end points beyond the points", SimpleEntry({{1, 0, 0}}, {3}),
                     TGlyphWriteError::ContoursDoNotMatchPoints});
    cases.push_back({"points without contours", SimpleEntry({{1, 0, 0}}, {}),
                     TGlyphWriteError::ContoursDoNotMatchPoints});
    cases.push_back({"end points that do not increase", SimpleEntry({{1, 0, 0}, {1, 0, 0}}, {1, 1}),
                     TGlyphWriteError::ContoursDoNotMatchPoints});
    // 65536 points cannot be numbered in a 16-bit end point; 65535 points are still accepted
    // below.
    cases.push_back({"65536 points", SimpleEntry(std::vector<TGlyphPoint>(65536), {65535}),
                     TGlyphWriteError::TooManyPoints});
    cases.push_back({"too many instructions",
                     SimpleEntry({{1, 0, 0}}, {0}, std::vector<uint8_t>(65536)),
                     TGlyphWriteError::InstructionsTooLong});
    TGlyphEntry wideBox = CompositeEntry({OffsetComponent(0, 0, 0)});
    wideBox.Composite->XMax = 40000;
    cases.push_back(
        {"a composite box beyond 32767", std::move(wideBox), TGlyphWriteError::BoxOutOfRange});
    for (const Case& c : cases) {
        std::vector<uint8_t> out = {0xAA};
        TGlyphEncoder encoder;
        EXPECT_EQ(encoder.Encode(c.glyph, out), c.error) << c.what;
        EXPECT_EQ(out, std::vector<uint8_t>{0xAA}) << c.what;
    }

    // The edges of the range are fine.
    const TGlyphEntry edges = SimpleEntry({{1, -32768, 32767}, {1, -32768.4, 32767.4}}, {1});
    EXPECT_TRUE(SameGlyph(Decode(Encode(edges)),
                          SimpleEntry({{1, -32768, 32767}, {1, -32768, 32767}}, {1})));
    const TGlyphEntry maximal = SimpleEntry(std::vector<TGlyphPoint>(65535), {65534});
    EXPECT_EQ(Decode(Encode(maximal)).Simple->Points.size(), 65535u);
}

TEST(GlyphCodec, EmptyGlyphsAndCompositesWithoutComponentsWriteNothing) {
    EXPECT_TRUE(Encode(TGlyphEntry{}).empty());
    EXPECT_TRUE(Encode(CompositeEntry({})).empty());
}

TEST(GlyphHeader, IsAFixedLittleEndianBlock) {
    TGlyphHeader h;
    h.NumberOfContours = -2;
    h.NumberOfPoints = 0x01020304;
    h.InstructionLength = 0xA1B2;
    h.XMin = 1.0;
    h.YMin = -2.5;
    h.XMax = 300;
    h.YMax = 1e10;
    // -2 is stored as FE FF with bytes 2 and 3 zero, the point count as four bytes lowest first
    // (04 at byte 4, 01 at byte 7), the instruction length at bytes 8 and 9.
    const TGlyphHeaderBlock b = EncodeGlyphHeader(h);
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[4], 0x04);
    EXPECT_EQ(b[7], 0x01);
    EXPECT_EQ(b[8], 0xB2);
    EXPECT_EQ(b[9], 0xA1);
    // 1.0 is 0x3FF0000000000000, stored lowest byte first.
    EXPECT_EQ(b[12], 0x00);
    EXPECT_EQ(b[18], 0xF0);
    EXPECT_EQ(b[19], 0x3F);
    TGlyphHeader back;
    ASSERT_TRUE(DecodeGlyphHeader(b, back));
    EXPECT_EQ(back, h);
    EXPECT_FALSE(DecodeGlyphHeader(std::span<const uint8_t>(b).first(43), back));
}

} // namespace
} // namespace qlr
