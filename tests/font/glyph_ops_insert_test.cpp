// Glyph > Insert: where the new glyphs go, what follows them, Undo, Redo,
// Repeat and the glyph limit.
#include "font/glyph_ops_fixture.h"

namespace {

using namespace qlr;
using qlrtest::GlyphOpsFixture;

using GlyphInsert = GlyphOpsFixture;

// Two glyphs go before each of glyphs 3 and 5. The new ones are 3 and 4, old 3 moves to 5 and old
// 4 to 6. Then 7 and 8 come before old 5, which is now 9, for 247 + 2 × 2 = 251 glyphs.
TEST_F(GlyphInsert, BeforeEachSelectedGlyphTheNewGlyphsAreNumberedAndSelected) {
    Box(3, 0, 30);
    Box(5, 0, 50);
    const int space = GlyphOfCode(0x20); // glyph 4, between the two
    Select({3, 5});
    const std::vector<uint8_t> original = Save();

    ASSERT_TRUE(font.InsertGlyphs(3, 2));
    EXPECT_EQ(Count(), 251);
    EXPECT_EQ(font.GetNumGlyphs(), 251);
    EXPECT_EQ(font.Glyf->GetSelection(), (std::vector<int>{3, 4, 7, 8}));
    for (int g : {3, 4, 7, 8})
        EXPECT_EQ(font.Glyf->GetGlyphType(g), kGlyphEmpty) << g;
    EXPECT_EQ(BoxWidth(5), 30);
    EXPECT_EQ(BoxWidth(9), 50);
    EXPECT_EQ(GlyphOfCode(0x20), space + 2);
    // New glyphs take glyph 1's metric and a fresh, empty custom name.
    EXPECT_EQ(font.Hmtx->GetMetric(3), font.Hmtx->GetMetric(1));
    TNameFormat2 name;
    ASSERT_TRUE(font.Post->GetGlyphName(7, name));
    EXPECT_GE(name.NameIndex, TFTpost::kFirstCustomIndex);
    EXPECT_EQ(name.Text, "");
    EXPECT_EQ(font.UndoStore.GetUndoName(), "Insert Glyphs");

    // Undo removes all four glyphs in one step and leaves nothing selected, and the saved image
    // equals the one taken before the insertion byte for byte.
    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_EQ(Count(), 247);
    EXPECT_EQ(font.Glyf->GetSelectedCount(), 0);
    EXPECT_EQ(BoxWidth(3), 30);
    EXPECT_TRUE(Save() == original);

    // Redo brings back the selection of the new glyphs as well as the glyphs themselves.
    ASSERT_TRUE(font.UndoStore.Redo());
    EXPECT_EQ(font.Glyf->GetSelection(), (std::vector<int>{3, 4, 7, 8}));
    EXPECT_EQ(BoxWidth(9), 50);
}

// One glyph goes before glyph 10, so every number from 10 up grows by one. The pair's 12 becomes
// 13, and composite 20 becomes 21 with its component 11 now 12, while 8 and 2 stay.
TEST_F(GlyphInsert, KerningPairsComponentsAndMappingsFollowTheirGlyphs) {
    Kerning({{8, 12, -40}});
    Box(12, 0);
    Composite(20, {11, 2});
    Select({10});
    ASSERT_TRUE(font.InsertGlyphs(3, 1));
    EXPECT_EQ(Pairs(), (std::vector<TqlrKerningPair>{{8, 13, -40}}));
    EXPECT_EQ(ComponentsOf(21), (std::vector<uint16_t>{12, 2}));
    // 'A' is glyph 37 of the template.
    EXPECT_EQ(GlyphOfCode(0x41), 37);
    EXPECT_EQ(font.Cmap->GetCharacterText(37, 1, true), "41");
}

TEST_F(GlyphInsert, EachModePutsTheGlyphsInItsPlace) {
    struct Case {
        int mode;
        std::vector<int> selection;
        int count;
        std::vector<int> inserted;
    };
    // In the fourth case one glyph goes after each of 5 and 9. The first new glyph is 6, old 6 to
    // 9 move up one, and the second goes after old 9 (now 10) as 11.
    const Case cases[] = {
        {1, {}, 3, {1, 2, 3}},   {2, {}, 2, {248, 249}},    {3, {247}, 1, {247}},
        {4, {5, 9}, 1, {6, 11}}, {4, {247}, 2, {248, 249}},
    };
    for (const Case& c : cases) {
        // Each case loads its own template font, so one case's selection and undo history cannot
        // reach the next.
        TFTfont f;
        ASSERT_TRUE(LoadTemplateFont(f, TTemplateFont::Unicode));
        f.Glyf->SetSelection(c.selection);
        ASSERT_TRUE(f.InsertGlyphs(c.mode, c.count)) << c.mode;
        EXPECT_EQ(f.Glyf->GetSelection(), c.inserted) << "mode " << c.mode;
        // The count grows by one per inserted glyph, so mode 4 with two glyphs selected and a
        // count of 1 adds two.
        EXPECT_EQ(f.Glyf->GetGlyphCount(), 247 + int(c.inserted.size())) << "mode " << c.mode;
        ASSERT_TRUE(f.UndoStore.Undo());
        EXPECT_EQ(f.Glyf->GetGlyphCount(), 247);
    }
}

// Each call fails before any undo action is opened: mode 3 with nothing selected, a count of 0, a
// count of 257 (one above the 256 the limit test inserts), and mode 5.
TEST_F(GlyphInsert, NothingToInsertAtIsRefusedWithoutAnAction) {
    Select({});
    EXPECT_FALSE(font.InsertGlyphs(3, 1));
    EXPECT_FALSE(font.InsertGlyphs(1, 0));
    EXPECT_FALSE(font.InsertGlyphs(1, 257));
    EXPECT_FALSE(font.InsertGlyphs(5, 1));
    EXPECT_FALSE(font.UndoStore.CanUndo());
    EXPECT_EQ(Count(), 247);
}

TEST_F(GlyphInsert, TheFontHoldsAtMost65535Glyphs) {
    std::vector<int> all;
    for (int g = 1; g <= Count(); ++g)
        all.push_back(g);
    Select(all);
    // Inserting 256 before each of all 247 glyphs gives 247 × 257 = 63479. The loop then adds 256
    // at the end eight times to reach 65527, and the last call adds the 8 left to reach 65535.
    ASSERT_TRUE(font.InsertGlyphs(3, 256));
    while (Count() + 256 <= 65535)
        ASSERT_TRUE(font.InsertGlyphs(2, 256));
    ASSERT_TRUE(font.InsertGlyphs(2, 65535 - Count()));
    EXPECT_EQ(Count(), 65535);
    EXPECT_TRUE(messages.entries.empty());
    // The position after the last accepted insertion, kept to show that the refused one adds
    // nothing.
    const int actions = font.UndoStore.Position();

    // One glyph more is refused with an Information message that names the limit.
    EXPECT_FALSE(font.InsertGlyphs(2, 1));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].icon, MessageIcon::Information);
    EXPECT_NE(messages.entries[0].text.find("65535"), std::string::npos);
    EXPECT_EQ(Count(), 65535);
    EXPECT_EQ(font.UndoStore.Position(), actions);
    // The refusal opened no action, so the last insertion can still be repeated.
    EXPECT_TRUE(font.UndoStore.CanRepeat());
    std::string log;
    // The full font must still save to an image that qlrtest::OtsAccepts; its log is printed on
    // failure.
    EXPECT_TRUE(qlrtest::OtsAccepts(Save(), log)) << log;
}

// Repeat inserts one glyph before glyph 3 again. The box, moved to 4 by the first insertion, moves
// to 5, and each insertion is its own undo entry.
TEST_F(GlyphInsert, RepeatInsertsAgainAtTheSamePositions) {
    Box(3, 0, 30);
    Select({3});
    ASSERT_TRUE(font.InsertGlyphs(3, 1));
    ASSERT_TRUE(font.UndoStore.CanRepeat());
    ASSERT_TRUE(font.UndoStore.Repeat());
    EXPECT_EQ(Count(), 249);
    EXPECT_EQ(BoxWidth(5), 30);
    EXPECT_EQ(font.UndoStore.GetUndoList(),
              (std::vector<std::string>{"Insert Glyphs", "Insert Glyphs"}));
    // Undoing only the repeat leaves the first insertion in place, so the box is back at 4.
    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_EQ(BoxWidth(4), 30);
}

// Four more Undo and Redo cycles must leave MemoryUsed as it was after the first Redo, so redoing
// does not keep adding to the store.
TEST_F(GlyphInsert, UndoAndRedoCyclesKeepTheSameUndoEntries) {
    Select({10});
    ASSERT_TRUE(font.InsertGlyphs(3, 3));
    ASSERT_TRUE(font.UndoStore.Undo());
    ASSERT_TRUE(font.UndoStore.Redo());
    const int64_t recorded = font.UndoStore.MemoryUsed();
    for (int cycle = 0; cycle < 4; ++cycle) {
        ASSERT_TRUE(font.UndoStore.Undo());
        ASSERT_TRUE(font.UndoStore.Redo());
        EXPECT_EQ(font.UndoStore.MemoryUsed(), recorded) << "cycle " << cycle;
    }
    EXPECT_EQ(font.Glyf->GetSelection(), (std::vector<int>{10, 11, 12}));
}

// A font built after the settings change takes its undo limits from them. The size setting is
// counted in units of 1024 bytes, so 64 gives 65536.
TEST_F(GlyphInsert, TheFontsUndoStoreTakesTheOverviewLimits) {
    CurrentSettings().UndoOptionOverviewMaxCount = 7;
    CurrentSettings().UndoOptionOverviewMaxSize = 64;
    TFTfont fresh;
    EXPECT_EQ(fresh.UndoStore.MaxCount(), 7);
    EXPECT_EQ(fresh.UndoStore.MaxSize(), 64 * 1024);
    EXPECT_FALSE(fresh.UndoStore.AllowGroupUndo());
}

} // namespace
