// Edit > Delete: the six policies, composites, kerning and mappings, and an
// Undo that gives back everything the deletion took.
#include "font/byte_order.h"
#include "font/glyph_ops_fixture.h"
#include "support/sfnt_builder.h"

namespace {

using namespace qlr;
using qlrtest::GlyphOpsFixture;

using GlyphDelete = GlyphOpsFixture;

// Reads the numTables field at byte 4 of the sfnt header.
uint16_t TableCount(const std::vector<uint8_t>& image) {
    return ReadU16(image.data() + 4);
}

// As these tests show, a policy of 0 deletes without asking, 1 asks, and 2 keeps the glyph. Glyphs
// 10 and 11 feed composite 20, so their category is asked once for both, and Cancel keeps them;
// glyph 12 goes silently. The composite moves down to 19, but its components 9 and 10 (glyphs 10
// and 11) lie below 12 and keep their numbers.
TEST_F(GlyphDelete, EachPolicyCategoryIsAskedOnceAndCancelKeepsItsGlyphs) {
    Box(10, 0, 10);
    Box(11, 0, 11);
    Box(12, 0, 12);
    Composite(20, {9, 10});
    Policies(0, 1, 1, 1, 0, 0);
    Select({10, 11, 12});
    messages.queuedAnswers = {MessageAnswer::Cancel};

    EXPECT_TRUE(font.DeleteGlyphs());
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "Delete Simple glyph(s) with dependancy?");
    EXPECT_EQ(messages.entries[0].icon, MessageIcon::Confirmation);
    EXPECT_EQ(messages.entries[0].buttons, MessageButtons::OkCancel);
    // Glyph 12 is not used by a composite: deleted without a question.
    EXPECT_EQ(Count(), 246);
    EXPECT_EQ(BoxWidth(10), 10);
    EXPECT_EQ(BoxWidth(11), 11);
    EXPECT_EQ(ComponentsOf(19), (std::vector<uint16_t>{9, 10}));
}

// With OK both glyphs go: 247 - 2 = 245. Composite 20 moves to 18, and of its components only 3 is
// left.
TEST_F(GlyphDelete, ConfirmedGlyphsLeaveTheCompositesThatUsedThem) {
    Box(10, 0, 10);
    Box(11, 0, 11);
    Composite(20, {9, 10, 3});
    Policies(0, 1, 1, 1, 0, 0);
    Select({10, 11});
    const std::vector<uint8_t> original = Save();
    messages.queuedAnswers = {MessageAnswer::Ok};

    EXPECT_TRUE(font.DeleteGlyphs());
    EXPECT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(Count(), 245);
    EXPECT_EQ(ComponentsOf(18), (std::vector<uint16_t>{3}));
    EXPECT_EQ(font.UndoStore.GetUndoName(), "Delete Glyphs");

    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_EQ(ComponentsOf(20), (std::vector<uint16_t>{9, 10, 3}));
    EXPECT_EQ(BoxWidth(10), 10);
    EXPECT_EQ(font.Glyf->GetSelection(), (std::vector<int>{10, 11}));
    EXPECT_TRUE(Save() == original);
}

// Both copies of component 9 go, and component 10 (glyph 11) moves to 9. This is why BoxWidth(10)
// then reads 11.
TEST_F(GlyphDelete, AGlyphUsedTwiceByACompositeTakesBothComponents) {
    Box(10, 0, 10);
    Box(11, 0, 11);
    Composite(20, {9, 9, 10});
    Policies(0, 0, 0, 0, 0, 0);
    Select({10});
    const std::vector<uint8_t> original = Save();
    ASSERT_TRUE(font.DeleteGlyphs());
    EXPECT_EQ(ComponentsOf(19), (std::vector<uint16_t>{9}));
    EXPECT_EQ(BoxWidth(10), 11);
    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_EQ(ComponentsOf(20), (std::vector<uint16_t>{9, 9, 10}));
    EXPECT_TRUE(Save() == original);
}

// Glyph 30 is simple and goes under policy 0. Glyphs 31 and 32 fall under the empty policy 2 and
// stay without a message. Glyph 30 is then the former 31, which is empty.
TEST_F(GlyphDelete, RefusedGlyphsStaySilently) {
    Box(30, 0);
    Policies(0, 0, 0, 0, 2, 2);
    Select({30, 31, 32});
    ASSERT_TRUE(font.DeleteGlyphs());
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(Count(), 246);
    EXPECT_EQ(font.Glyf->GetGlyphType(30), kGlyphEmpty);
}

// The deletion stops at one glyph, .notdef, and the result still passes the OpenType Sanitizer
// check.
TEST_F(GlyphDelete, TheLastGlyphStays) {
    Policies(0, 0, 0, 0, 0, 0);
    std::vector<int> all;
    for (int g = 1; g <= Count(); ++g)
        all.push_back(g);
    Select(all);
    const std::vector<uint8_t> original = Save();
    ASSERT_TRUE(font.DeleteGlyphs());
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(font.Glyf->GetGlyphType(1), kGlyphSimple); // .notdef
    std::string log;
    EXPECT_TRUE(qlrtest::OtsAccepts(Save(), log)) << log;
    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_TRUE(Save() == original);
}

// Every pair names index 40, which is glyph 41, so deleting it empties the only subtable. The kern
// table then leaves the saved font, one table fewer. Redo must give the same bytes as the first
// deletion.
TEST_F(GlyphDelete, TheLastKerningPairTakesTheKernTableWithIt) {
    Kerning({{36, 40, -50}, {40, 36, -30}, {40, 40, 10}});
    Policies(0, 0, 0, 0, 0, 0);
    const std::vector<uint8_t> original = Save();
    Select({41});
    ASSERT_TRUE(font.DeleteGlyphs());
    EXPECT_FALSE(font.HasKern);
    const std::vector<uint8_t> without = Save();
    EXPECT_EQ(TableCount(without), TableCount(original) - 1);
    EXPECT_TRUE(qlrtest::TableBytes(without, "kern").empty());

    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_TRUE(font.HasKern);
    EXPECT_EQ(Pairs(), (std::vector<TqlrKerningPair>{{36, 40, -50}, {40, 36, -30}, {40, 40, 10}}));
    EXPECT_TRUE(Save() == original);
    ASSERT_TRUE(font.UndoStore.Redo());
    EXPECT_TRUE(Save() == without);
}

TEST_F(GlyphDelete, UndoGivesBackNamesMappingsPairsAndComposites) {
    // Glyph 50 ('N') is a composite of glyph 51 with a custom name and a
    // second code; glyph 52 is used by composite 70; kerning on both sides.
    Box(51, 0, 51);
    Box(52, 0, 52);
    Composite(50, {50});
    Composite(70, {51, 51});
    ASSERT_TRUE(font.Post->SetGlyphName(50, {300, "Custom"}));
    ASSERT_TRUE(font.Cmap->AddMapping(3, 1, 0xE000, 49));
    // Pairs use 0-based indices. Deleting indices 49 and 51 drops every pair touching them and
    // empties this second subtable. In {50, 100, 5}, 50 moves to 49 and 100, which lies above
    // both, moves to 98. Composite 70 loses both components and becomes 68.
    Kerning({{49, 51, -20}, {10, 49, -30}, {50, 100, 5}});
    Kerning({{49, 49, 7}});
    Policies(0, 0, 0, 0, 0, 0);
    Select({50, 52});
    const std::vector<uint8_t> original = Save();

    ASSERT_TRUE(font.DeleteGlyphs());
    EXPECT_EQ(GlyphOfCode(0x4E), -1);
    EXPECT_EQ(GlyphOfCode(0xE000), -1);
    EXPECT_EQ(Pairs(), (std::vector<TqlrKerningPair>{{49, 98, 5}}));
    EXPECT_TRUE(ComponentsOf(68).empty());

    ASSERT_TRUE(font.UndoStore.Undo());
    TNameFormat2 name;
    ASSERT_TRUE(font.Post->GetGlyphName(50, name));
    EXPECT_EQ(name, (TNameFormat2{300, "Custom"}));
    EXPECT_EQ(GlyphOfCode(0x4E), 49);
    EXPECT_EQ(GlyphOfCode(0xE000), 49);
    EXPECT_EQ(font.Glyf->GetGlyphType(50), kGlyphComposite);
    EXPECT_EQ(ComponentsOf(50), (std::vector<uint16_t>{50}));
    EXPECT_EQ(ComponentsOf(70), (std::vector<uint16_t>{51, 51}));
    EXPECT_EQ(font.Glyf->GetSelection(), (std::vector<int>{50, 52}));
    EXPECT_TRUE(Save() == original);
}

// A cmap with Unicode variation sequences (0, 5) beside (3, 1).
std::vector<uint8_t> CmapWithVariations(const std::vector<std::pair<uint32_t, uint16_t>>& uvs) {
    BinaryWriter f14;
    f14.U16(14);
    f14.U32(0); // length, patched below
    f14.U32(1);
    f14.U24(0xFE00);
    f14.U32(21);
    f14.U32(29);
    f14.U32(1); // default ranges
    f14.U24(0x4E00);
    f14.U8(3);
    f14.U32(uint32_t(uvs.size()));
    for (auto [unicode, glyph] : uvs) {
        f14.U24(unicode);
        f14.U16(glyph);
    }
    f14.PatchU32(2, uint32_t(f14.size()));
    const std::vector<uint8_t> unicode = qlrtest::CmapTable({{0x41, 36}, {0x4E, 49}});
    // 12 bytes are the size of a cmap header with one encoding record; the rest is used as the
    // format 4 subtable.
    const std::vector<uint8_t> format4(unicode.begin() + 12, unicode.end());
    BinaryWriter w;
    w.U16(0);
    w.U16(2);
    w.U16(0);
    w.U16(5);
    w.U32(20);
    w.U16(3);
    w.U16(1);
    w.U32(uint32_t(20 + f14.size()));
    w.Bytes(f14.buffer());
    w.Bytes(format4);
    return w.Take();
}

TEST_F(GlyphDelete, VariationSequencesComeBackInTheirPlace) {
    auto cmap = std::make_unique<TFTcmap>();
    ASSERT_TRUE(
        cmap->LoadFromBuffer(CmapWithVariations({{0x4E00, 10}, {0x4E01, 49}, {0x4E02, 60}})));
    font.Cmap = std::move(cmap);
    Policies(0, 0, 0, 0, 0, 0);
    Select({50});
    const std::vector<uint8_t> original = Save();
    ASSERT_TRUE(font.DeleteGlyphs());
    const auto& list = font.Cmap->Encodings()[0].VariationSelectors[0].NonDefaultMappings;
    // 0x4E01 pointed at the deleted index 49 and is dropped. 0x4E02 moves from 60 to 59, and
    // 0x4E00 at 10 lies below and stays.
    EXPECT_EQ(list, (std::vector<TUvsMapping>{{0x4E00, 10}, {0x4E02, 59}}));
    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_EQ(font.Cmap->Encodings()[0].VariationSelectors[0].NonDefaultMappings,
              (std::vector<TUvsMapping>{{0x4E00, 10}, {0x4E01, 49}, {0x4E02, 60}}));
    EXPECT_TRUE(Save() == original);
}

TEST_F(GlyphDelete, AnEncodingLeftWithoutMappingsIsNotWritten) {
    ASSERT_TRUE(font.Cmap->AddEncoding(3, 10, 12, 0));
    ASSERT_TRUE(font.Cmap->AddMapping(3, 10, 0x1F600, 49));
    Policies(0, 0, 0, 0, 0, 0);
    Select({50});
    const std::vector<uint8_t> original = Save();
    ASSERT_TRUE(font.DeleteGlyphs());
    const std::vector<uint8_t> changed = Save();
    const std::vector<uint8_t> cmap = qlrtest::TableBytes(changed, "cmap");
    // The count at byte 2 of cmap no longer includes the emptied (3, 10) encoding.
    EXPECT_EQ(ReadU16(cmap.data() + 2), 3); // (0, 0), (1, 0), (3, 1)
    std::string log;
    EXPECT_TRUE(qlrtest::OtsAccepts(changed, log)) << log;
    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_TRUE(Save() == original);
}

TEST_F(GlyphDelete, WithoutASelectionNothingHappens) {
    Select({});
    EXPECT_FALSE(font.DeleteGlyphs());
    EXPECT_FALSE(font.UndoStore.CanUndo());
}

// The only pair uses index 4, which is glyph 5 counted from 1. Removing glyph 5 therefore leaves
// the subtable empty.
TEST_F(GlyphDelete, RemoveGlyphFromKerningDropsAnEmptiedTable) {
    Kerning({{3, 4, 1}});
    font.RemoveGlyphFromKerning(5);
    EXPECT_FALSE(font.HasKern);
}

} // namespace
