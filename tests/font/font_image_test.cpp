// The file image: directory order and search values, padding, checksums,
// the signature stub, removed tables and limits.
#include "font/byte_order.h"
#include "font/font.h"
#include "font/font_errors.h"
#include "support/sfnt_builder.h"

#include <gtest/gtest.h>

namespace {

using namespace qlr;
using qlrtest::Bytes;
using qlrtest::TableSpec;

// EXPECT_TRUE is non-fatal, so a failed load is reported but the font is still returned and the
// test runs on.
std::unique_ptr<TFTfont> Load(const Bytes& image) {
    auto font = std::make_unique<TFTfont>();
    EXPECT_TRUE(font->LoadFromMemory(image));
    return font;
}

// Reads only the table directory of an image; a status other than Ok fails the test, and the
// records parsed so far are returned.
TSfntDirectory Directory(const Bytes& image) {
    TSfntDirectory dir;
    EXPECT_EQ(ReadSfntDirectory(image, dir), TDirectoryStatus::Ok);
    return dir;
}

TEST(FontImage, DirectoryIsSortedByTagWithSearchValuesForItsSize) {
    struct Case {
        size_t extraTables;
        uint16_t searchRange, entrySelector, rangeShift;
    } cases[] = {
        {1, 128, 3, 48}, // 11 tables
        {6, 256, 4, 0},  // 16
        {7, 256, 4, 16}, // 17
    };
    // Per the sfnt header rules, searchRange is 16 times the largest power of two not above
    // numTables, entrySelector is that power's log2, and rangeShift is 16 * numTables -
    // searchRange. For 11 tables that gives 8, so 128, 3 and 176 - 128 = 48; for 17 tables it
    // gives 16, so 256, 4 and 272 - 256 = 16.
    for (const Case& c : cases) {
        auto tables = qlrtest::MinimalFontTables();
        // Unsorted extra tags, some before and some after the known ones.
        const char* extra[] = {"zzz1", "GSUB", "aaaa", "cvt ", "DSIZ", "prep", "LTSH"};
        // Each extra table goes in at the front with i + 1 bytes of value i, so the input is
        // unsorted and no two extras have the same length.
        for (size_t i = 0; i < c.extraTables; ++i)
            tables.insert(tables.begin(), TableSpec{extra[i], Bytes(i + 1, uint8_t(i))});
        auto font = Load(qlrtest::BuildSfnt(tables));
        const Bytes out = font->BuildFontImage();
        // Bytes 4, 6, 8 and 10 of the header hold numTables, searchRange, entrySelector and
        // rangeShift.
        EXPECT_EQ(ReadU16(out.data() + 4), tables.size());
        EXPECT_EQ(ReadU16(out.data() + 6), c.searchRange);
        EXPECT_EQ(ReadU16(out.data() + 8), c.entrySelector);
        EXPECT_EQ(ReadU16(out.data() + 10), c.rangeShift);
        const TSfntDirectory dir = Directory(out);
        // Strictly increasing tags also prove that no tag appears twice.
        for (size_t i = 1; i < dir.Records.size(); ++i)
            EXPECT_LT(dir.Records[i - 1].Tag, dir.Records[i].Tag);
        EXPECT_EQ(font->NumTables, tables.size());
        EXPECT_EQ(font->FileSize, int64_t(out.size()));
    }
}

TEST(FontImage, TableDataFollowsTheFixedOrderAndSavingTwiceGivesTheSameBytes) {
    auto tables = qlrtest::MinimalFontTables();
    tables.insert(tables.begin(), TableSpec{"zzzz", Bytes(3, 9)});
    tables.push_back({"GSUB", Bytes(5, 7)});
    // Reversing makes the input order differ from the order the output must use, so a writer that
    // copied the input order would fail.
    std::reverse(tables.begin(), tables.end());
    auto font = Load(qlrtest::BuildSfnt(tables));
    const Bytes out = font->BuildFontImage();
    const TSfntDirectory dir = Directory(out);
    // Sorting by offset recovers the order of the table data in the file, which differs from the
    // tag-sorted directory.
    std::vector<TTableRecord> byOffset = dir.Records;
    std::sort(byOffset.begin(), byOffset.end(),
              [](auto& a, auto& b) { return a.Offset < b.Offset; });
    std::vector<std::string> order;
    for (const TTableRecord& r : byOffset)
        order.push_back(TagToString(r.Tag));
    // The parsed tables first in their fixed order ("kern" after "loca"), then
    // the others by tag.
    std::vector<std::string> expected;
    for (const char* tag : {"OS/2", "cmap", "gasp", "glyf", "head", "hhea", "hmtx", "loca", "kern",
                            "maxp", "name", "post"}) {
        // FindTable gives a 1-based index and 0 for an absent tag; only present tables marked
        // "True" belong to the fixed part.
        const uint16_t index = font->FindTable(tag);
        if (index > 0 && font->TableSupported[index - 1] == "True")
            expected.push_back(tag);
    }
    EXPECT_GE(expected.size(), 6u);
    std::vector<std::string> kept;
    for (const TFTunknown& t : font->UnknownTables)
        kept.push_back(TagToString(t.Tag));
    std::sort(kept.begin(), kept.end());
    expected.insert(expected.end(), kept.begin(), kept.end());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(order.back(), "zzzz");
    // The first table starts right after the directory.
    EXPECT_EQ(byOffset[0].Offset, 12 + 16 * dir.Records.size());
    // The saved file saves to the same bytes.
    EXPECT_EQ(Load(out)->BuildFontImage(), out);
}

TEST(FontImage, TablesArePaddedToFourBytesAndSummedOverThePadding) {
    auto font = Load(qlrtest::MinimalFont());
    const Bytes out = font->BuildFontImage();
    const TSfntDirectory dir = Directory(out);
    std::vector<TTableRecord> byOffset = dir.Records;
    std::sort(byOffset.begin(), byOffset.end(),
              [](auto& a, auto& b) { return a.Offset < b.Offset; });
    for (size_t i = 0; i < byOffset.size(); ++i) {
        const TTableRecord& r = byOffset[i];
        // Lengths round up to a multiple of four, for example 54 to 56.
        const size_t padded = (r.Length + 3) / 4 * 4;
        EXPECT_EQ(r.Offset % 4, 0u);
        // The last table's padding must end the file, so consecutive tables leave no gaps.
        const size_t next = i + 1 < byOffset.size() ? byOffset[i + 1].Offset : out.size();
        EXPECT_EQ(next, r.Offset + padded) << TagToString(r.Tag);
        for (size_t k = r.Offset + r.Length; k < r.Offset + padded; ++k)
            EXPECT_EQ(out[k], 0);
        // The checksum covers the zero padding as well as the table bytes.
        Bytes copy(out.begin() + r.Offset, out.begin() + ptrdiff_t(r.Offset + padded));
        if (r.Tag == StringToTag("head")) {
            EXPECT_EQ(r.Length, 54u);
            EXPECT_EQ(padded, 56u);
            // The head checksum is taken with checkSumAdjustment, at offset 8, treated as zero.
            WriteU32(copy.data() + 8, 0); // summed with the adjustment at zero
        }
        EXPECT_EQ(r.Checksum, TableChecksum(copy)) << TagToString(r.Tag);
    }
}

TEST(FontImage, CheckSumAdjustmentMakesTheWholeFileSumToTheMagicValue) {
    auto font = Load(qlrtest::MinimalFont());
    const Bytes out = font->BuildFontImage();
    // The adjustment written into head is chosen so that the 32-bit sum of the whole padded file
    // equals this constant.
    EXPECT_EQ(TableChecksum(out), 0xB1B0AFBAu);
    const Bytes head = qlrtest::TableBytes(out, "head");
    // The adjustment is recomputed on every build rather than copied from the loaded head, and the
    // model's field holds the value written.
    EXPECT_NE(ReadU32(head.data() + 8), 0x12345678u) << "the value read is not kept";
    EXPECT_EQ(font->Head->CheckSumAdjustment, ReadU32(head.data() + 8));
    // Building again gives the same bytes.
    EXPECT_EQ(font->BuildFontImage(), out);
    auto again = Load(out);
    EXPECT_EQ(again->BuildFontImage(), out);
}

TEST(FontImage, SignaturesAreReplacedByAnEmptySignatureTable) {
    qlrtest::MinimalFontOptions options;
    Bytes signature = {0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 20, 1, 2, 3, 4};
    options.extraTables.push_back({"DSIG", signature});
    auto font = Load(qlrtest::MinimalFont(options));
    const Bytes out = font->BuildFontImage();
    // Whatever the loaded signature held, the output DSIG is this fixed eight-byte table.
    EXPECT_EQ(qlrtest::TableBytes(out, "DSIG"), (Bytes{0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(FontImage, RemovedTablesAreNotWritten) {
    qlrtest::MinimalFontOptions options;
    options.extraTables = {{"hdmx", Bytes(8, 1)}, {"LTSH", Bytes(6, 2)}};
    auto font = Load(qlrtest::MinimalFont(options));
    const uint16_t before = font->NumTables;
    font->RemoveTable("hdmx");
    // RemoveTable lowers NumTables at once, and building does not change it again; the untouched
    // extra table is copied byte for byte.
    EXPECT_EQ(font->NumTables, before - 1);
    const Bytes out = font->BuildFontImage();
    EXPECT_TRUE(qlrtest::TableBytes(out, "hdmx").empty());
    EXPECT_EQ(qlrtest::TableBytes(out, "LTSH"), Bytes(6, 2));
    EXPECT_EQ(font->NumTables, before - 1);
}

TEST(FontImage, MetricsThatDoNotMatchTheGlyphCountAreNotWritten) {
    auto font = Load(qlrtest::MinimalFont());
    // Inserting a metric leaves hmtx with one entry more than there are glyphs, so the build must
    // throw TFontLimitError rather than write mismatched metrics.
    font->Hmtx->InsertMetric(1, MakeMetric(1, 1));
    EXPECT_THROW(font->BuildFontImage(), TFontLimitError);
}

TEST(FontImage, AFontOfEmptyGlyphsKeepsItsGlyphTable) {
    auto font = Load(qlrtest::MinimalFont());
    for (int g = 1; g <= font->Glyf->GetGlyphCount(); ++g)
        font->Glyf->MakeEmptyGlyph(g);
    // After the edits, UpdateBeforeSave runs before building, as it would in a normal save.
    font->UpdateBeforeSave();
    const Bytes out = font->BuildFontImage();
    // With every glyph empty, glyf shrinks to one zero byte instead of being dropped. Loca holds
    // five zero 4-byte offsets: one for each of the four glyphs plus the end.
    EXPECT_EQ(qlrtest::TableBytes(out, "glyf"), Bytes{0});
    EXPECT_EQ(qlrtest::TableBytes(out, "loca"), Bytes(4 * 5, 0));
    auto again = Load(out);
    EXPECT_TRUE(again->HasGlyf);
    EXPECT_EQ(again->Glyf->GetGlyphCount(), 4);
    EXPECT_EQ(again->BuildFontImage(), out);
}

TEST(FontImage, NumberOfHMetricsFollowsTheMetrics) {
    auto font = Load(qlrtest::MinimalFont());
    // Every glyph gets advance 600 and a different side bearing, so the advances form one run of
    // equal values.
    for (size_t g = 1; g <= font->Hmtx->GetCount(); ++g)
        font->Hmtx->SetMetric(g, MakeMetric(600, int16_t(g)));
    const Bytes out = font->BuildFontImage();
    // Offset 34 of hhea is numberOfHMetrics. Equal trailing advances collapse into the last full
    // metric, leaving 1.
    EXPECT_EQ(ReadU16(qlrtest::TableBytes(out, "hhea").data() + 34), 1);
    // One 4-byte advance and bearing pair, then a 2-byte bearing for each of the other three
    // glyphs.
    EXPECT_EQ(qlrtest::TableBytes(out, "hmtx").size(), 4u + 2 * 3);
}

TEST(FontImage, ATableTheModelCannotWriteEndsTheSaveInsteadOfVanishing) {
    auto font = Load(qlrtest::MinimalFont());
    font->OS2->Version = 9; // a version whose layout the model does not know
    // A build that returns has silently dropped the OS/2 table; the thrown TFontLimitError must
    // name the table in its message.
    try {
        font->BuildFontImage();
        ADD_FAILURE() << "the image was built without its OS/2 table";
    } catch (const TFontLimitError& e) {
        EXPECT_NE(std::string(e.what()).find("OS/2"), std::string::npos) << e.what();
    }
}

} // namespace
