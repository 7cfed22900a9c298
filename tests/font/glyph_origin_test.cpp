// A glyph's origin (its box's xMin less its left side bearing) is where
// renderers put it on the line. New boxes, from edits or from the save, keep
// it; the bearing follows the box.
#include "font/font.h"
#include "font/glyph_ops_fixture.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "support/freetype_placement.h"
#include "support/sfnt_builder.h"

#include <gtest/gtest.h>

namespace {

using namespace qlr;
using qlrtest::Bytes;
using qlrtest::TableSpec;

// File glyphs: 0 .notdef (origin 0); 1 stored with xMin 10 over points that
// reach -12 and side bearing 10 (origin 10 - 10 = 0, as FreeType reads it);
// 2 with its origin at 30; 3 empty; 4 glyph 1 moved right by 100, stored box
// 0 and bearing 0; 5 glyph 2 moved by 50 with use-my-metrics, a loose box.
std::vector<TableSpec> LooseBoxFont() {
    auto tables = qlrtest::MinimalFontTables();
    Bytes loose = qlrtest::SimpleGlyph({{{-12, 0}, {-12, 600}, {400, 600}, {400, 0}}});
    loose[2] = 0, loose[3] = 10; // xMin 10: not the outline's
    Bytes glyf, loca;
    qlrtest::GlyfAndLoca(
        {
            qlrtest::SimpleGlyph({{{50, 0}, {50, 700}, {450, 700}, {450, 0}}}),
            loose,
            qlrtest::SimpleGlyph({{{100, 0}, {100, 500}, {300, 500}, {300, 0}}}),
            Bytes{},
            qlrtest::CompositeGlyph({{1, 100, 0}}, 0, 0, 0, 0),
            qlrtest::CompositeGlyph({{2, 50, 0, 1.0, true}}, 140, 0, 360, 500),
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
                {{500, 50}, {450, 10}, {400, 70}, {250, 0}, {550, 0}, {400, 110}}, 6);
    }
    return tables;
}

TEST(GlyphOrigin, APlainSaveKeepsEveryGlyphWhereFreeTypePutsIt) {
    const Bytes original = qlrtest::BuildSfnt(LooseBoxFont());
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(original));
    const std::vector<int32_t> origins = {0, 0, 30, 0, 0, 30};
    for (int g = 1; g <= 6; ++g)
        EXPECT_EQ(font.GlyphOrigin(g), origins[size_t(g - 1)]) << "glyph " << g;

    font.UpdateBeforeSave();
    const Bytes saved = font.BuildFontImage();
    for (int g = 1; g <= 6; ++g)
        EXPECT_EQ(font.GlyphOrigin(g), origins[size_t(g - 1)]) << "glyph " << g;
    // The bearings followed the measured boxes.
    EXPECT_EQ(MetricLeftSideBearing(font.Hmtx->GetMetric(2)), -12);
    EXPECT_EQ(MetricLeftSideBearing(font.Hmtx->GetMetric(5)), 88);
    EXPECT_EQ(MetricLeftSideBearing(font.Hmtx->GetMetric(6)), 120);

    const auto before = qlrtest::FreeTypePlacements(original);
    const auto after = qlrtest::FreeTypePlacements(saved);
    ASSERT_EQ(before.size(), 6u);
    ASSERT_EQ(after.size(), 6u);
    const long expectedBearings[] = {50, -12, 70, 0, 88, 120};
    for (size_t g = 0; g < 6; ++g) {
        EXPECT_EQ(before[g].bearing, expectedBearings[g]) << "file glyph " << g;
        EXPECT_EQ(after[g], before[g]) << "file glyph " << g << ": " << qlrtest::ToString(after[g])
                                       << " became " << qlrtest::ToString(before[g]);
    }
}

// head flags bit 1 ("left side bearing point at x = 0") is cleared in the
// written file once an origin is elsewhere, and left as it is otherwise; the
// model keeps the flags as read, so that undoing the edit brings the bit back.
TEST(GlyphOrigin, TheHeadFlagOfOriginsAtZeroFollowsTheGlyphs) {
    struct Case {
        bool originAt30;
        uint16_t flags, written;
    } const cases[] = {
        {false, 0x000B, 0x000B},
        {false, 0x0009, 0x0009},
        {true, 0x000B, 0x0009},
        {true, 0x0009, 0x0009},
    };
    for (const Case& c : cases) {
        TFTfont font;
        ASSERT_TRUE(font.LoadFromMemory(qlrtest::MinimalFont()));
        font.Head->Flags = c.flags;
        if (c.originAt30) {
            ASSERT_TRUE(font.SetGlyphOrigin(2, 30));
        }
        font.UpdateBeforeSave();
        const Bytes head = qlrtest::TableBytes(font.BuildFontImage(), "head");
        ASSERT_EQ(head.size(), 54u);
        EXPECT_EQ(head[16] << 8 | head[17], c.written) << c.originAt30 << " " << c.flags;
        EXPECT_EQ(font.Head->Flags, c.flags);
    }
}

TEST(GlyphOrigin, NewBoxesKeepItAndOnlySetGlyphOriginMovesIt) {
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::MinimalFont()));
    // Glyph 2: box from x 100, advance 600, bearing 100.
    ASSERT_TRUE(font.SetGlyphOrigin(2, 30));
    EXPECT_EQ(font.Hmtx->GetMetric(2), MakeMetric(600, 70));
    TGlyphOutline outline;
    ASSERT_TRUE(font.Glyf->GetGlyphOutline(2, outline));
    for (TGlyphPoint& p : outline.Points)
        p.X += 100;
    font.Glyf->SetGlyphOutline(2, outline);
    EXPECT_EQ(font.GlyphOrigin(2), 30) << "the stored box and bearing still agree";
    ASSERT_TRUE(font.RecomputeGlyphBox(2));
    EXPECT_EQ(font.Glyf->GetGlyphBounds(2).XMin, 200);
    EXPECT_EQ(font.Hmtx->GetMetric(2), MakeMetric(600, 170));
    font.SetGlyphBox(2, {-40, 0, 400, 700});
    EXPECT_EQ(font.Hmtx->GetMetric(2), MakeMetric(600, -70));
    EXPECT_EQ(font.GlyphOrigin(2), 30);
    // A bearing the table cannot hold is not written.
    EXPECT_FALSE(font.SetGlyphOrigin(2, 40000));
    EXPECT_EQ(font.GlyphOrigin(2), 30);
    EXPECT_FALSE(font.SetGlyphOrigin(99, 0));
}

// The outline editor stores the box at every redraw: the bearing follows
// each edit and comes back with Undo.
TEST(GlyphOrigin, EditsInTheOutlineEditorMoveTheBearingWithTheOutline) {
    RecordingMessages messages;
    ScopedMessages scope(messages);
    TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::MinimalFont()));
    ASSERT_TRUE(font.SetGlyphOrigin(2, 30));
    TGlyphEditModel model(font, 2);
    model.SetViewSize(400, 400);
    model.ZoomToFit();
    EXPECT_EQ(font.Hmtx->GetMetric(2), MakeMetric(600, 70));
    const std::vector<uint16_t> all = {1};
    model.RunCommand("Move contours", [&] { model.MoveContours({100, 0}, all); });
    EXPECT_EQ(font.Glyf->GetGlyphBounds(2).XMin, 200);
    EXPECT_EQ(font.Hmtx->GetMetric(2), MakeMetric(600, 170));
    ASSERT_TRUE(model.UndoEdit());
    EXPECT_EQ(font.Hmtx->GetMetric(2), MakeMetric(600, 70));
    EXPECT_EQ(font.GlyphOrigin(2), 30);
}

class GlyphOriginOps : public qlrtest::GlyphOpsFixture {
protected:
    // Box() with its box measured and its origin at x.
    void PlacedBox(int glyph, double left, int32_t origin) {
        Box(glyph, left);
        ASSERT_TRUE(font.RecomputeGlyphBox(glyph));
        ASSERT_TRUE(font.SetGlyphOrigin(glyph, origin));
    }
    int16_t Lsb(int glyph) const { return MetricLeftSideBearing(font.Hmtx->GetMetric(glyph)); }
    uint16_t Advance(int glyph) const { return MetricAdvance(font.Hmtx->GetMetric(glyph)); }
};

// "A" pasted over "a": it sits on a's line where it sat on its own, the
// bearing follows the new outline, the advance stays a's; Undo and Redo
// bring each state back whole.
TEST_F(GlyphOriginOps, APastedGlyphKeepsItsPlaceRelativeToTheTargetsOrigin) {
    TFTfont source;
    ASSERT_TRUE(LoadTemplateFont(source, TTemplateFont::Unicode));
    source.Glyf->SetGlyphType(40, kGlyphSimple);
    source.Glyf->SetGlyphOutline(40,
                                 {{{1, 20, 0}, {1, 20, 500}, {1, 320, 500}, {1, 320, 0}}, {3}, {}});
    source.Glyf->SetSelection(std::vector<int>{40});
    const std::vector<uint8_t> block = source.CopyGlyphs();

    struct Case {
        int glyph;
        int32_t origin; // nothing placed: an empty glyph with bearing 0
        bool placed;
    } const cases[] = {{70, 0, true}, {71, 30, true}, {72, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glyph);
        if (c.placed)
            PlacedBox(c.glyph, 59, c.origin);
        ASSERT_EQ(font.GlyphOrigin(c.glyph), c.origin);
        const uint32_t before = font.Hmtx->GetMetric(c.glyph);
        Select({c.glyph});
        ASSERT_TRUE(font.PasteGlyphs(block));
        EXPECT_EQ(font.Glyf->GetGlyphBounds(c.glyph).XMin, 20);
        EXPECT_EQ(font.GlyphOrigin(c.glyph), c.origin);
        EXPECT_EQ(Lsb(c.glyph), 20 - c.origin);
        EXPECT_EQ(Advance(c.glyph), MetricAdvance(before));

        ASSERT_TRUE(font.UndoStore.Undo());
        EXPECT_EQ(font.Hmtx->GetMetric(c.glyph), before);
        EXPECT_EQ(BoxWidth(c.glyph), c.placed ? 100 : -1);
        ASSERT_TRUE(font.UndoStore.Redo());
        EXPECT_EQ(Lsb(c.glyph), 20 - c.origin);
        EXPECT_EQ(BoxWidth(c.glyph), 300);
    }
    // Through FreeType: the pasted glyph's bearing relative to the origin.
    const auto placed = qlrtest::FreeTypePlacements(Save());
    ASSERT_GT(placed.size(), 71u);
    EXPECT_EQ(placed[69].bearing, 20);
    EXPECT_EQ(placed[70].bearing, 20 - 30);
}

// A cleared glyph keeps its origin for the outline that comes next.
TEST_F(GlyphOriginOps, AClearedGlyphKeepsItsOrigin) {
    PlacedBox(80, 59, 30);
    const uint32_t before = font.Hmtx->GetMetric(80);
    Select({80});
    ASSERT_TRUE(font.ClearGlyphs());
    EXPECT_EQ(font.Glyf->GetGlyphType(80), kGlyphEmpty);
    EXPECT_EQ(font.GlyphOrigin(80), 30);
    EXPECT_EQ(Lsb(80), -30);
    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_EQ(font.Hmtx->GetMetric(80), before);
    EXPECT_EQ(BoxWidth(80), 100);
    ASSERT_TRUE(font.UndoStore.Redo());
    EXPECT_EQ(Lsb(80), -30);

    // What is pasted into it later sits relative to that origin.
    Box(81, 5);
    Select({81});
    const std::vector<uint8_t> block = font.CopyGlyphs();
    Select({80});
    ASSERT_TRUE(font.PasteGlyphs(block));
    EXPECT_EQ(Lsb(80), 5 - 30);
}

} // namespace
