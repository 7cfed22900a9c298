// What the font recomputes before saving, on a small hand-made font.
#include "font/font.h"
#include "font/font_errors.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

using namespace qlr;
using qlrtest::Bytes;
using qlrtest::TableSpec;

// The minimal font with two more composites: glyph 5 (file 4) is glyph 4
// (itself glyph 2 moved right by 100) scaled by one half, glyph 6 uses glyph 5
// moved by dx.
std::vector<TableSpec> NestedCompositeFont(int16_t dx) {
    auto tables = qlrtest::MinimalFontTables();
    Bytes glyf, loca;
    qlrtest::GlyfAndLoca(
        {
            qlrtest::SimpleGlyph({{{50, 0}, {50, 700}, {450, 700}, {450, 0}}}),
            qlrtest::SimpleGlyph({{{100, 0}, {100, 600}, {300, 700, false}, {500, 600}, {500, 0}}}),
            Bytes{},
            qlrtest::CompositeGlyph({{1, 100, 0, 1.0, true}}, 0, 0, 0, 0),
            qlrtest::CompositeGlyph({{3, 0, 0, 0.5}}, 0, 0, 0, 0),
            qlrtest::CompositeGlyph({{4, dx, 0}}, 0, 0, 0, 0),
        },
        false, glyf, loca);
    for (TableSpec& t : tables) {
        if (t.tag == "glyf")
            t.data = glyf;
        if (t.tag == "loca")
            t.data = loca;
        if (t.tag == "maxp")
            t.data = qlrtest::MaxpTable(6);
        if (t.tag == "hhea")
            t.data = qlrtest::HheaTable(6);
        if (t.tag == "hmtx")
            t.data = qlrtest::HmtxTable(
                {{500, 50}, {600, 100}, {250, 0}, {700, 0}, {300, 0}, {300, 0}}, 6);
    }
    return tables;
}

TEST(FontUpdate, DerivedValuesFollowTheGlyphs) {
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(NestedCompositeFont(-50))));
    ASSERT_TRUE(font.HasGlyf);
    font.UpdateBeforeSave();

    // Boxes through combined transforms: glyph 5 is glyph 2 moved by 100, then halved.
    EXPECT_EQ(font.Glyf->GetGlyphBounds(4), (TIntBox{200, 0, 600, 700}));
    EXPECT_EQ(font.Glyf->GetGlyphBounds(5), (TIntBox{100, 0, 300, 350}));
    EXPECT_EQ(font.Glyf->GetGlyphBounds(6), (TIntBox{50, 0, 250, 350}));
    EXPECT_EQ(
        (std::array<int, 4>{font.Head->XMin, font.Head->YMin, font.Head->XMax, font.Head->YMax}),
        (std::array<int, 4>{50, 0, 600, 700}));

    // The composites' origins stay at 0 (stored boxes and bearings 0), so their
    // bearings follow the new boxes: 200, 100 and 50. The use-my-metrics
    // composite takes glyph 2's advance and keeps its own bearing.
    EXPECT_EQ(font.Hmtx->GetMetric(4), MakeMetric(600, 200));
    EXPECT_EQ(font.Hmtx->GetMetric(5), MakeMetric(300, 100));
    EXPECT_EQ(font.Hmtx->GetMetric(6), MakeMetric(300, 50));

    // Extremes over every glyph with an outline, composites included:
    // rsb: .notdef 500-50-400=50, glyph 2 600-100-400=100, glyph 4 600-200-400=0,
    //      glyph 5 300-100-200=0, glyph 6 300-50-200=50.
    EXPECT_EQ(font.Hhea->AdvanceWidthMax, 600);
    EXPECT_EQ(font.Hhea->MinLeftSideBearing, 50);
    EXPECT_EQ(font.Hhea->MinRightSideBearing, 0);
    EXPECT_EQ(font.Hhea->XMaxExtent, 600);

    EXPECT_EQ(font.Maxp->MaxPoints, 5);
    EXPECT_EQ(font.Maxp->MaxContours, 1);
    EXPECT_EQ(font.Maxp->MaxCompositePoints, 5);
    EXPECT_EQ(font.Maxp->MaxCompositeContours, 1);
    EXPECT_EQ(font.Maxp->MaxComponentElements, 1);
    EXPECT_EQ(font.Maxp->MaxComponentDepth, 3);

    // The image carries what was computed, with a long loca.
    const Bytes out = font.BuildFontImage();
    EXPECT_EQ(font.Head->IndexToLocFormat, 1);
    EXPECT_EQ(qlrtest::TableBytes(out, "loca").size(), 4u * 7);
    TFTfont again;
    ASSERT_TRUE(again.LoadFromMemory(out));
    EXPECT_EQ(again.Hmtx->GetMetric(4), MakeMetric(600, 200));
    EXPECT_EQ(again.Hhea->NumberOfHMetrics, 5) << "the last two advances are equal";
}

TEST(FontUpdate, ABoxOutsideTheFormatEndsTheSaveWithTheOldFileKept) {
    const std::string path = qlrtest::OutputPath("font_update_range.ttf");
    const Bytes old = {7, 7, 7};
    ASSERT_TRUE(qlrtest::WriteFile(path, old));
    Settings saved = CurrentSettings();
    CurrentSettings().CreateBackup = false;
    TFTfont font;
    // Glyph 6 pushed right until its box ends past 32767.
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::BuildSfnt(NestedCompositeFont(32700))));
    RecordingMessages messages;
    bool ok = true;
    {
        ScopedMessages scope(messages);
        ok = font.SaveToFile(path);
    }
    CurrentSettings() = saved;
    EXPECT_FALSE(ok);
    ASSERT_FALSE(messages.entries.empty());
    EXPECT_TRUE(messages.Contains("Could not save file: " + path + "\n"))
        << messages.entries[0].text;
    EXPECT_TRUE(messages.Contains("xMax (33000)")) << messages.entries.back().text;
    EXPECT_EQ(qlrtest::ReadFile(path), old);
}

} // namespace
