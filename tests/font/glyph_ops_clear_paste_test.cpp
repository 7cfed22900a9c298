// Glyph > Clear and Edit > Copy / Paste of whole glyphs.
#include "font/glyph_clipboard.h"
#include "font/glyph_ops_fixture.h"

namespace {

using namespace qlr;
using qlrtest::GlyphOpsFixture;

using GlyphClear = GlyphOpsFixture;
using GlyphPaste = GlyphOpsFixture;

// Glyph 10 carries instructions and the overlap flag, and glyph 11 is a composite, so Undo must
// restore more than points. Glyph 12 stays selected after the clear. After Undo the selection
// holds only the restored glyphs.
TEST_F(GlyphClear, OutlinesGoAndUndoBringsSimpleAndCompositeGlyphsBack) {
    Box(10, 0, 10);
    font.Glyf->MutableEntry(10)->Simple->Instructions = {0xB0, 0x01};
    font.Glyf->MutableEntry(10)->Simple->OverlapSimple = true;
    Composite(11, {9});
    Select({10, 11, 12});
    // Byte image of the font, compared after Undo to show that the round trip changed nothing
    // else.
    const std::vector<uint8_t> original = Save();

    ASSERT_TRUE(font.ClearGlyphs());
    EXPECT_EQ(font.Glyf->GetGlyphType(10), kGlyphEmpty);
    EXPECT_EQ(font.Glyf->GetGlyphType(11), kGlyphEmpty);
    EXPECT_EQ(font.Glyf->GetSelection(), (std::vector<int>{12})); // cleared glyphs are deselected
    EXPECT_EQ(Count(), 247);
    EXPECT_EQ(font.UndoStore.GetUndoName(), "Clear Glyphs");

    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_EQ(BoxWidth(10), 10);
    EXPECT_EQ(font.Glyf->Entry(10)->Simple->Instructions, (std::vector<uint8_t>{0xB0, 0x01}));
    EXPECT_EQ(ComponentsOf(11), (std::vector<uint16_t>{9}));
    EXPECT_EQ(font.Glyf->GetSelection(), (std::vector<int>{10, 11}));
    EXPECT_TRUE(Save() == original);
    ASSERT_TRUE(font.UndoStore.Redo());
    EXPECT_EQ(font.Glyf->GetGlyphType(11), kGlyphEmpty);
}

TEST_F(GlyphClear, WithoutASelectionNothingHappens) {
    Select({});
    EXPECT_FALSE(font.ClearGlyphs());
    EXPECT_FALSE(font.UndoStore.CanUndo());
}

// The factor 2.048 is the target's units per em over the source's 1000. 110 × 2.048 = 225.28, and
// the bounds report XMax 225. The source's instruction 0x4B is dropped, and the composite from
// glyph 11 lands in 21 as an empty glyph.
TEST_F(GlyphPaste, PointsAreScaledToTheTargetUnitsPerEmAndCompositesArriveEmpty) {
    TFTfont source;
    ASSERT_TRUE(LoadTemplateFont(source, TTemplateFont::Unicode));
    source.Head->UnitsPerEm = 1000;
    source.Glyf->SetGlyphType(10, kGlyphSimple);
    source.Glyf->SetGlyphOutline(10, {{{1, 10, 0}, {1, 10, 500}, {1, 110, 500}}, {2}, {0x4B}});
    source.Glyf->SetGlyphType(11, kGlyphComposite);
    source.Glyf->AddComponent(11, 9);
    source.Glyf->SetSelection(std::vector<int>{10, 11});
    const std::vector<uint8_t> block = source.CopyGlyphs();

    Box(20, 0, 20);
    Select({20, 21});
    ASSERT_TRUE(font.PasteGlyphs(block));
    const TGlyphEntry& pasted = *font.Glyf->Entry(20);
    ASSERT_EQ(pasted.GlyphType, kGlyphSimple);
    ASSERT_EQ(pasted.Simple->Points.size(), 3u);
    EXPECT_DOUBLE_EQ(pasted.Simple->Points[2].X, 110 * 2.048);
    EXPECT_DOUBLE_EQ(pasted.Simple->Points[1].Y, 500 * 2.048);
    EXPECT_TRUE(pasted.Simple->Instructions.empty());
    EXPECT_EQ(font.Glyf->GetGlyphBounds(20).XMax, 225); // measured in the target's units
    EXPECT_EQ(font.Glyf->GetGlyphType(21), kGlyphEmpty);
    EXPECT_EQ(font.Glyf->GetSelection(), (std::vector<int>{20, 21}));
    EXPECT_EQ(font.UndoStore.GetUndoName(), "Paste Glyphs");
}

// Three records onto two selected glyphs: the counts differ, so records go back to their own
// indices 3 and 5. Record 300, past the 247-glyph target, lands on the last glyph, and selected
// glyph 20 stays empty. With two records, the selection 20, 21 takes them in order.
TEST_F(GlyphPaste, RecordsGoToTheSelectionOnlyWhenTheCountsMatch) {
    TFTfont source;
    ASSERT_TRUE(LoadTemplateFont(source, TTemplateFont::Unicode));
    ASSERT_TRUE(source.InsertGlyphs(2, 60)); // glyphs 248 to 307
    for (int g : {3, 5, 300}) {
        source.Glyf->SetGlyphType(g, kGlyphSimple);
        // The third point's x is the glyph number, which widthAt reads back to tell where each
        // record went.
        source.Glyf->SetGlyphOutline(g, {{{1, 0, 0}, {1, 0, 9}, {1, double(g), 0}}, {2}, {}});
    }
    const auto widthAt = [&](int glyph) {
        const TGlyphEntry* e = font.Glyf->Entry(glyph);
        return e->GlyphType == kGlyphSimple ? e->Simple->Points[2].X : -1.0;
    };

    source.Glyf->SetSelection(std::vector<int>{3, 5, 300});
    Select({20, 21});
    ASSERT_TRUE(font.PasteGlyphs(source.CopyGlyphs()));
    EXPECT_EQ(widthAt(3), 3);
    EXPECT_EQ(widthAt(5), 5);
    EXPECT_EQ(widthAt(247), 300); // beyond the font: the last glyph
    EXPECT_EQ(font.Glyf->GetGlyphType(20), kGlyphEmpty);

    source.Glyf->SetSelection(std::vector<int>{3, 5});
    Select({20, 21});
    ASSERT_TRUE(font.PasteGlyphs(source.CopyGlyphs()));
    EXPECT_EQ(widthAt(20), 3);
    EXPECT_EQ(widthAt(21), 5);
}

// Glyph 20 has instructions and 21 is a composite of 19 and 3. Undo must therefore bring back both
// kinds of glyph that the boxes 30 and 31 pasted over.
TEST_F(GlyphPaste, UndoBringsBackTheGlyphsPastedOver) {
    Box(20, 0, 20);
    font.Glyf->MutableEntry(20)->Simple->Instructions = {0xB0, 0x07};
    Composite(21, {19, 3});
    Box(30, 0, 30);
    Box(31, 0, 31);
    Select({30, 31});
    const std::vector<uint8_t> block = font.CopyGlyphs();
    const std::vector<uint8_t> original = Save();

    Select({20, 21});
    ASSERT_TRUE(font.PasteGlyphs(block));
    EXPECT_EQ(BoxWidth(20), 30);
    EXPECT_EQ(BoxWidth(21), 31);
    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_EQ(BoxWidth(20), 20);
    EXPECT_EQ(font.Glyf->Entry(20)->Simple->Instructions, (std::vector<uint8_t>{0xB0, 0x07}));
    EXPECT_EQ(ComponentsOf(21), (std::vector<uint16_t>{19, 3}));
    EXPECT_TRUE(Save() == original);
    ASSERT_TRUE(font.UndoStore.Redo());
    EXPECT_EQ(BoxWidth(21), 31);
}

// SetGlyphType alone leaves glyph 10 with no contours. Pasting it beeps once and still makes glyph
// 40 simple.
TEST_F(GlyphPaste, AGlyphWithoutContoursBeeps) {
    font.Glyf->SetGlyphType(10, kGlyphSimple);
    Select({10});
    const std::vector<uint8_t> block = font.CopyGlyphs();
    Select({40});
    ASSERT_TRUE(font.PasteGlyphs(block));
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(font.Glyf->GetGlyphType(40), kGlyphSimple);
}

} // namespace
