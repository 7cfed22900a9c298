// head, hhea and maxp: exact round trips, short tables, dates, range checks.
#include "font/font_errors.h"
#include "font/head.h"
#include "font/hhea.h"
#include "font/maxp.h"
#include "support/sfnt_builder.h"

#include <gtest/gtest.h>

namespace {

using namespace qlr;
using qlrtest::Bytes;

// Neighbouring bytes differ, so a field read or written at the wrong offset or width changes the
// output.
Bytes Numbered(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i * 7 + 3);
    return b;
}

// The sizes 54, 36 and 32 are one byte more than the lengths the next test shows failing.
TEST(HeaderTables, EveryByteSurvivesARoundTrip) {
    // Arbitrary bytes in every field, including reserved words and both dates.
    {
        Bytes in = Numbered(54);
        TFThead head;
        ASSERT_TRUE(head.LoadFromBuffer(in));
        EXPECT_EQ(head.SaveToBuffer(), in);
    }
    {
        Bytes in = Numbered(36);
        TFThhea hhea;
        ASSERT_TRUE(hhea.LoadFromBuffer(in));
        EXPECT_EQ(hhea.SaveToBuffer(), in);
    }
    {
        Bytes in = Numbered(32);
        TFTmaxp maxp;
        ASSERT_TRUE(maxp.LoadFromBuffer(in));
        EXPECT_EQ(maxp.SaveToBuffer(), in);
    }
}

// Each table here is one byte short of the size the round-trip test loads.
TEST(HeaderTables, ShortTablesFailToParse) {
    TFThead head;
    EXPECT_FALSE(head.LoadFromBuffer(Bytes(53)));
    TFThhea hhea;
    EXPECT_FALSE(hhea.LoadFromBuffer(Bytes(35)));
    TFTmaxp maxp;
    // The maxp table is cut to 31 bytes, one short of the 32 that version 1.0 needs.
    Bytes maxp10 = qlrtest::MaxpTable(3);
    maxp10.resize(31);
    EXPECT_FALSE(maxp.LoadFromBuffer(maxp10));
    // The PostScript layout carries no TrueType maxima.
    Bytes maxp05 = {0x00, 0x00, 0x50, 0x00, 0x00, 0x03};
    EXPECT_FALSE(maxp.LoadFromBuffer(maxp05));
    maxp05.resize(32, 0);
    EXPECT_FALSE(maxp.LoadFromBuffer(maxp05));
}

TEST(HeaderTables, HeadFieldsLandWhereTheFormatPutsThem) {
    qlrtest::HeadFields f;
    f.unitsPerEm = 2048;
    f.indexToLocFormat = 1;
    f.xMin = -100;
    f.yMax = 900;
    f.checkSumAdjustment = 0xCAFEBABE;
    TFThead head;
    ASSERT_TRUE(head.LoadFromBuffer(qlrtest::HeadTable(f)));
    EXPECT_EQ(head.UnitsPerEm, 2048);
    EXPECT_EQ(head.IndexToLocFormat, 1);
    EXPECT_EQ(head.XMin, -100);
    EXPECT_EQ(head.YMax, 900);
    EXPECT_EQ(head.CheckSumAdjustment, 0xCAFEBABEu);
    // The head magic number is fixed by the format.
    EXPECT_EQ(head.MagicNumber, 0x5F0F3CF5u);
    // FontRevision is 16.16 fixed point, so 0x00018000 reads as 1.5.
    EXPECT_EQ(head.FontRevision, 0x00018000);
}

// CreatedDate counts days, with zero seconds read as 1462.0 and each 86400 seconds adding one day;
// 86400 therefore gives 1463.0.
TEST(HeaderTables, Dates) {
    struct Case {
        uint64_t seconds;
        double days;
    } cases[] = {
        {0, 1462.0},     // 1 January 1904
        {86400, 1463.0}, // a day later
        {3'600'000'000ull, 1462.0 + 3'600'000'000.0 / 86400},
        {0x1'0000'0000ull, 1462.0 + 4294967296.0 / 86400}, // after February 2040
    };
    for (const Case& c : cases) {
        qlrtest::HeadFields f;
        f.created = c.seconds;
        TFThead head;
        ASSERT_TRUE(head.LoadFromBuffer(qlrtest::HeadTable(f)));
        EXPECT_DOUBLE_EQ(head.CreatedDate, c.days) << c.seconds;
        // A changed date is converted back to whole seconds.
        head.CreatedDate = c.days;
        head.ModifiedDate = c.days + 0.5;
        const Bytes out = head.SaveToBuffer();
        uint64_t created = 0, modified = 0;
        // The created date sits at byte 20 and the modified date at byte 28, each big-endian over
        // 8 bytes, so this loop rebuilds both values.
        for (int i = 0; i < 8; ++i) {
            created = created << 8 | out[20 + i];
            modified = modified << 8 | out[28 + i];
        }
        EXPECT_EQ(created, c.seconds);
        // The half day added to ModifiedDate comes back as 43200 seconds.
        EXPECT_EQ(modified, c.seconds + 43200);
    }
    // A date before 1904 is written as zero seconds.
    EXPECT_EQ(FileSecondsFromDate(1000.0), 0);
    // A stored value the day scale would not carry back exactly is kept as read.
    qlrtest::HeadFields f;
    // This value is near 2^64 seconds, where a double day count is too coarse to resolve single
    // seconds.
    f.modified = 0xFFFF'FFFF'FFFF'FFF0ull;
    const Bytes in = qlrtest::HeadTable(f);
    TFThead head;
    ASSERT_TRUE(head.LoadFromBuffer(in));
    EXPECT_EQ(head.SaveToBuffer(), in);
}

TEST(HeaderTables, DerivedValuesOutsideTheirFieldsAreRefused) {
    TFThead head;
    // The full signed 16-bit range is accepted, and one step past either end throws.
    EXPECT_NO_THROW(head.SetBoundingBox(-32768, -1, 32767, 0));
    EXPECT_EQ(head.XMin, -32768);
    EXPECT_THROW(head.SetBoundingBox(0, 0, 32768, 0), TFontLimitError);
    EXPECT_THROW(head.SetBoundingBox(0, -32769, 0, 0), TFontLimitError);
    EXPECT_EQ(head.XMax, 32767) << "a refused box changes nothing";

    TFThhea hhea;
    // AdvanceWidthMax is unsigned, so 65535 fits and 65536 throws; the other arguments must fit
    // signed 16 bits, so -40000 and 32768 throw.
    EXPECT_NO_THROW(hhea.SetHorizontalExtremes(65535, -32768, 32767, 0));
    EXPECT_EQ(hhea.AdvanceWidthMax, 65535);
    EXPECT_THROW(hhea.SetHorizontalExtremes(1, 0, -40000, 0), TFontLimitError);
    EXPECT_THROW(hhea.SetHorizontalExtremes(1, 0, 0, 32768), TFontLimitError);
    EXPECT_THROW(hhea.SetHorizontalExtremes(65536, 0, 0, 0), TFontLimitError);
}

} // namespace
