/*
 * Tests the TFTglyf glyph table: loading glyf and loca buffers of either loca format, saving them
 * back, refusing broken input, and editing glyphs, components, selection, bounds and maxima.
 * Hand-made entries are encoded to glyf bytes by TGlyphEncoder in Encode and loaded through
 * TableOf. Glyph numbers passed to the table start at 1, while component GlyphIndex values count
 * entries from 0. So the component index of glyph k is k - 1, as the shift and bounds tests below
 * rely on.
 */
#include "font/byte_order.h"
#include "font/glyf.h"
#include "font/glyf_codec.h"
#include "glyf_test_glyphs.h"
#include "platform/user_messages.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

using qlrtest::CompositeEntry;
using qlrtest::OffsetComponent;
using qlrtest::SameGlyph;
using qlrtest::SimpleEntry;
using qlrtest::SquareEntry;

// The glyf bytes and the matching loca offsets produced by Encode.
struct Tables {
    std::vector<uint8_t> glyf, loca;
};

// glyf and a loca of the given format for the entries.
Tables Encode(const std::vector<TGlyphEntry>& entries, int16_t format) {
    // Each entry's start offset goes into loca before its bytes are encoded, so loca ends with one
    // entry more than there are glyphs.
    Tables t;
    TGlyphEncoder encoder;
    BinaryWriter loca;
    for (const TGlyphEntry& e : entries) {
        // Format 1 stores byte offsets in 32 bits; any other format stores half the offset in 16
        // bits, which only works because every glyph's length is even (see the 17-byte glyph
        // padded to 18 below).
        format == 1 ? loca.U32(uint32_t(t.glyf.size())) : loca.U16(uint16_t(t.glyf.size() / 2));
        EXPECT_EQ(encoder.Encode(e, t.glyf), TGlyphWriteError::None);
    }
    // The closing offset marks the end of the last glyph: three glyphs in format 1 give 4 entries,
    // 16 bytes of loca.
    format == 1 ? loca.U32(uint32_t(t.glyf.size())) : loca.U16(uint16_t(t.glyf.size() / 2));
    t.loca = loca.Take();
    return t;
}

// Always the long format, with the glyph count taken from the entries; a failed load is reported
// through EXPECT_TRUE and the table is still returned.
TFTglyf TableOf(const std::vector<TGlyphEntry>& entries) {
    const Tables t = Encode(entries, 1);
    TFTglyf glyf;
    EXPECT_TRUE(glyf.LoadFromBuffer(t.glyf, t.loca, 1, uint16_t(entries.size())));
    return glyf;
}

// Glyph 1 a square of 10, glyph 2 empty, glyph 3 a square of 20.
std::vector<TGlyphEntry> ThreeGlyphs() {
    std::vector<TGlyphEntry> g;
    g.push_back(SquareEntry(10));
    // A default entry is an empty glyph, as GetGlyphType(2) shows in the first test.
    g.emplace_back();
    g.push_back(SquareEntry(20));
    return g;
}

// Reads the i-th long-format entry, 4 bytes each, without a bounds check; i must not exceed the
// glyph count.
uint32_t LocaAt(const std::vector<uint8_t>& loca, size_t i) {
    return ReadU32(&loca[4 * i]);
}

// Loads a short-format table and checks that the save switches to format 1 while keeping every
// offset and every glyf byte.
TEST(GlyfTable, ShortLocaIsWrittenLongWithEvenOffsets) {
    std::vector<TGlyphEntry> g = ThreeGlyphs();
    g.push_back(SimpleEntry({{1, 5, 5}}, {0})); // 17 bytes, padded to 18
    g.push_back(SquareEntry(30));
    const Tables in = Encode(g, 0);
    TFTglyf glyf;
    ASSERT_TRUE(glyf.LoadFromBuffer(in.glyf, in.loca, 0, uint16_t(g.size())));
    ASSERT_EQ(glyf.GetGlyphCount(), 5);
    EXPECT_EQ(glyf.GetGlyphType(2), kGlyphEmpty);

    std::vector<uint8_t> out, loca;
    int16_t format = 0;
    ASSERT_TRUE(glyf.SaveToBuffer(out, loca, format));
    EXPECT_EQ(format, 1);
    // Five glyphs need six loca entries of 4 bytes each.
    ASSERT_EQ(loca.size(), 4u * 6);
    EXPECT_EQ(LocaAt(loca, 1), LocaAt(loca, 2)); // the empty glyph adds no bytes
    EXPECT_EQ(LocaAt(loca, 4) - LocaAt(loca, 3), 18u);
    for (size_t i = 0; i <= 5; ++i) {
        EXPECT_EQ(LocaAt(loca, i) % 2, 0u) << i;
        // The long offsets are the short entries doubled, so the saved layout equals the loaded
        // one.
        EXPECT_EQ(LocaAt(loca, i), ReadU16(&in.loca[2 * i]) * 2u) << i;
    }
    EXPECT_EQ(LocaAt(loca, 5), out.size());
    EXPECT_EQ(out, in.glyf);

    // Reloading the saved pair proves the new loca matches the unchanged glyf bytes.
    TFTglyf again;
    ASSERT_TRUE(again.LoadFromBuffer(out, loca, 1, 5));
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(SameGlyph(*again.Entry(i), *glyf.Entry(i))) << i;
}

// Every broken case must fail the load and leave the table with no glyphs.
TEST(GlyfTable, BrokenLocaOrGlyfFailsTheLoadCleanly) {
    const Tables good = Encode(ThreeGlyphs(), 1);
    struct Case {
        const char* what;
        Tables t;
        int16_t format;
        uint16_t count;
    };
    std::vector<Case> cases;
    cases.push_back({"no glyphs", good, 1, 0});
    cases.push_back({"loca format 2", good, 2, 3});
    cases.push_back({"loca format -1", good, -1, 3});
    // Four glyphs need five loca entries, but the good loca holds only four.
    cases.push_back({"loca too short for the glyph count", good, 1, 4});
    Tables beyond = good;
    // Byte 12 is the fourth entry, the closing offset of three glyphs, moved 2 bytes past the end
    // of glyf.
    WriteU32(&beyond.loca[12], uint32_t(good.glyf.size() + 2));
    cases.push_back({"last offset beyond glyf", beyond, 1, 3});
    Tables decreasing = good;
    // The second entry is raised to the closing offset, so the third entry is smaller than it.
    WriteU32(&decreasing.loca[4], LocaAt(good.loca, 3));
    cases.push_back({"decreasing offsets", decreasing, 1, 3});
    Tables cut = good;
    // glyf now ends 2 bytes before the closing offset.
    cut.glyf.resize(cut.glyf.size() - 2);
    cases.push_back({"glyf cut short", cut, 1, 3});
    Tables firstBeyond = good;
    // 65536 lies beyond the few bytes that two squares and an empty glyph take.
    WriteU32(&firstBeyond.loca[0], 0x10000);
    cases.push_back({"first offset beyond glyf", firstBeyond, 1, 3});
    Tables shortBeyond = Encode(ThreeGlyphs(), 0);
    // In short format the fourth entry is at byte 6; 0xFFFF doubled is 131070 bytes, far past
    // glyf.
    WriteU16(&shortBeyond.loca[6], 0xFFFF);
    cases.push_back({"short offset beyond glyf", shortBeyond, 0, 3});
    Tables corrupt = good;
    // A negative contour count other than -1 names no glyph kind, so the first glyph cannot be
    // decoded.
    WriteU16(&corrupt.glyf[0], uint16_t(-3)); // numberOfContours -3
    cases.push_back({"numberOfContours -3", corrupt, 1, 3});

    for (const Case& c : cases) {
        TFTglyf glyf;
        EXPECT_FALSE(glyf.LoadFromBuffer(c.t.glyf, c.t.loca, c.format, c.count)) << c.what;
        EXPECT_EQ(glyf.GetGlyphCount(), 0) << c.what;
    }
    TFTglyf glyf;
    EXPECT_TRUE(glyf.LoadFromBuffer(good.glyf, good.loca, 1, 3));
    // A count of 2 leaves the fourth and closing loca entries unused, which the load accepts.
    EXPECT_TRUE(glyf.LoadFromBuffer(good.glyf, good.loca, 1, 2)); // more loca than glyphs is fine
}

TEST(GlyfTable, AGlyphTheFormatCannotHoldRefusesTheSaveWithAMessage) {
    TFTglyf glyf = TableOf(ThreeGlyphs());
    TGlyphOutline outline;
    ASSERT_TRUE(glyf.GetGlyphOutline(3, outline));
    // 40000 exceeds the 16-bit coordinate range of the glyf format, so saving must refuse.
    outline.Points[1].X = 40000; // dragged far off
    ASSERT_TRUE(glyf.SetGlyphOutline(3, outline));

    RecordingMessages messages;
    ScopedMessages scope(messages);
    // Both buffers start non-empty to show that a refused save clears them.
    std::vector<uint8_t> out = {1}, loca = {1};
    int16_t format = 0;
    EXPECT_FALSE(glyf.SaveToBuffer(out, loca, format));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(loca.empty());
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text,
              "Glyph 3 has a point outside the range -32768 to 32767 and cannot be saved.");

    // 32767 is the top of the range, so this save succeeds.
    outline.Points[1].X = 32767;
    glyf.SetGlyphOutline(3, outline);
    EXPECT_TRUE(glyf.SaveToBuffer(out, loca, format));
}

TEST(GlyfTable, ComponentsOfGlyphsThatDoNotExistAreKeptAndHarmless) {
    std::vector<TGlyphEntry> g;
    g.push_back(SquareEntry(10));
    TComponent pointMatched;
    pointMatched.GlyphIndex = 0;
    pointMatched.ArgsAreXYValues = false;
    pointMatched.ParentPoint = 70;
    // Two components name glyphs that do not exist (500 and 65535), and the point-matched one
    // names parent point 70 of a four-point square.
    g.push_back(CompositeEntry({OffsetComponent(500, 1, 1), OffsetComponent(0, 5, 0),
                                OffsetComponent(65535, 0, 0), pointMatched}));
    TFTglyf glyf = TableOf(g);
    ASSERT_EQ(glyf.GetComponentCount(2), 4);
    EXPECT_EQ(glyf.GetComponents(2)[0].GlyphIndex, 500);

    glyf.RecomputeAllBounds();
    // The square shifted by 5 spans 5 to 15 and the point-matched square stays at 0 to 10; the
    // missing glyphs add nothing, giving 0 to 15 by 0 to 10.
    EXPECT_EQ(glyf.GetGlyphBounds(2), (TIntBox{0, 0, 15, 10}));
    // Two reachable squares give 8 points and 2 contours, all 4 components count as elements, and
    // the depth is 1.
    EXPECT_EQ(glyf.GetCompositeMaxima(), (TCompositeMaxima{8, 2, 4, 1}));
    // Indices from 1 up move by one; index 0 stays, 500 becomes 501, and 65535 has no room above
    // it.
    glyf.ShiftComponentIndices(1, +1);
    EXPECT_EQ(glyf.GetComponents(2)[0].GlyphIndex, 501);
    EXPECT_EQ(glyf.GetComponents(2)[2].GlyphIndex, 65535); // nowhere to go

    std::vector<uint8_t> out, loca;
    int16_t format = 0;
    // The save and reload keep all four components, including the ones naming absent glyphs.
    ASSERT_TRUE(glyf.SaveToBuffer(out, loca, format));
    TFTglyf again;
    ASSERT_TRUE(again.LoadFromBuffer(out, loca, 1, 2));
    EXPECT_TRUE(SameGlyph(*again.Entry(2), *glyf.Entry(2)));
}

TEST(GlyfTable, CompositeBoundsFollowTheCombinedTransforms) {
    std::vector<TGlyphEntry> g;
    g.push_back(SquareEntry(10));
    TComponent half = OffsetComponent(0, 100, 0);
    // Half scale turns the square of 10 into one of 5, placed at (100, 0): bounds 100 to 105 by 0
    // to 5.
    half.XScale = half.YScale = 0.5;
    g.push_back(CompositeEntry({half})); // 2: square 5 at (100, 0)
    TComponent turned = OffsetComponent(1, 0, 50);
    turned.TwoByTwo = true; // a quarter turn: (x, y) -> (-y, x)
    turned.XScale = turned.YScale = 0;
    turned.Scale01 = 1;
    turned.Scale10 = -1;
    g.push_back(CompositeEntry({turned, OffsetComponent(0, -3, -4)})); // 3
    TFTglyf glyf = TableOf(g);
    glyf.RecomputeAllBounds();
    EXPECT_EQ(glyf.GetGlyphBounds(2), (TIntBox{100, 0, 105, 5}));
    // Glyph 2 turned: x in -5 ... 0, y in 100 ... 105, then up by 50; plus the square at (-3, -4).
    EXPECT_EQ(glyf.GetGlyphBounds(3), (TIntBox{-5, -4, 7, 155}));
    // The union of glyph 1 (0 to 10 both ways), glyph 2 and glyph 3 gives -5 to 105 by -4 to 155.
    EXPECT_EQ(glyf.ComputeFontBounds(), (TIntBox{-5, -4, 105, 155}));
}

TEST(GlyfTable, FontBoundsCountOnlyGlyphsWithAnOutline) {
    std::vector<TGlyphEntry> g;
    g.push_back(SimpleEntry({{1, 10, 20}, {1, 30, 40}}, {1}));
    g.emplace_back();
    TFTglyf glyf = TableOf(g);
    glyf.RecomputeAllBounds();
    // Neither a simple glyph without points nor a composite without components may widen the font
    // box.
    ASSERT_TRUE(glyf.MakeSimpleGlyph(2)); // a simple glyph without points yet
    glyf.InsertGlyph(3, kGlyphComposite);
    EXPECT_EQ(glyf.ComputeFontBounds(), (TIntBox{10, 20, 30, 40}));

    glyf.MakeEmptyGlyph(1);
    // With no outline left, the font box is the default TIntBox.
    EXPECT_EQ(glyf.ComputeFontBounds(), (TIntBox{}));
}

TEST(GlyfTable, BoundsAreRoundedHalfToEven) {
    TFTglyf glyf = TableOf(ThreeGlyphs());
    TGlyphHeader h;
    ASSERT_TRUE(glyf.GetGlyphHeader(1, h));
    // Half to even: -100.5 becomes -100, 99.5 becomes 100, 0.5 becomes 0 and 1.5 becomes 2.
    h.XMin = -100.5;
    h.XMax = 99.5;
    h.YMin = 0.5;
    h.YMax = 1.5;
    ASSERT_TRUE(glyf.SetGlyphHeader(1, h));
    EXPECT_EQ(glyf.GetGlyphBounds(1), (TIntBox{-100, 0, 100, 2}));
    // The empty glyph has no header, so its bounds are the default box.
    EXPECT_EQ(glyf.GetGlyphBounds(2), (TIntBox{}));
}

TEST(GlyfTable, MaximaFollowTheOpenTypeDefinitions) {
    std::vector<TGlyphEntry> g;
    // The labels on the right are component indices, one less than glyph numbers.
    g.push_back(SquareEntry(10));                                  // 0: 4 points, 1 contour
    g.push_back(SimpleEntry(std::vector<TGlyphPoint>(7), {2, 6})); // 1: 7 points, 2 contours
    g.emplace_back();                                              // 2: empty
    g.push_back(CompositeEntry({OffsetComponent(0, 0, 0), OffsetComponent(2, 0, 0)})); // 3
    g.push_back(CompositeEntry({OffsetComponent(3, 0, 0), OffsetComponent(1, 0, 0),
                                OffsetComponent(3, 9, 9)})); // 4: nests 3 twice
    g.push_back(CompositeEntry({OffsetComponent(4, 0, 0)})); // 5: nests 4
    TFTglyf glyf = TableOf(g);
    // Only entry 1 sets the simple maxima, with 7 points and 2 contours. Entry 4 reaches 1 + 2 + 1
    // = 4 contours through its 3 components, and entry 5 adds one more level on top of it.
    EXPECT_EQ(glyf.GetSimpleMaxima(), (TSimpleMaxima{7, 2}));
    // Glyph 5 has 4 + 7 + 4 points; depth counts the levels: 5 -> 4 -> 3.
    EXPECT_EQ(glyf.GetCompositeMaxima(), (TCompositeMaxima{15, 4, 3, 3}));
}

TEST(GlyfTable, MaximaAndBoundsSurviveComponentCycles) {
    std::vector<TGlyphEntry> g;
    g.push_back(SquareEntry(10));
    // Entries 1 and 2 name each other, and entry 3 names itself, so every walk of components must
    // stop at a glyph already on its path.
    g.push_back(CompositeEntry({OffsetComponent(0, 0, 0), OffsetComponent(2, 0, 0)}));
    g.push_back(CompositeEntry({OffsetComponent(1, 0, 0)}));
    g.push_back(CompositeEntry({OffsetComponent(3, 0, 0)})); // refers to itself
    TFTglyf glyf = TableOf(g);
    const TCompositeMaxima m = glyf.GetCompositeMaxima();
    // Only the square is reached from glyph 2, giving 4 points; the walk 1 to 2 counts as depth 2
    // before the cycle is cut.
    EXPECT_EQ(m.MaxCompositePoints, 4);
    EXPECT_EQ(m.MaxComponentDepth, 2);
    glyf.RecomputeAllBounds();
    EXPECT_EQ(glyf.GetGlyphBounds(2), (TIntBox{0, 0, 10, 10}));
    // A glyph made only of itself ends up with no outline and the default box.
    EXPECT_EQ(glyf.GetGlyphBounds(4), (TIntBox{}));
}

TEST(GlyfTable, DoublingCompositesDoNotExplode) {
    // Each glyph uses the one before it twice: 2^60 placements if walked naively.
    std::vector<TGlyphEntry> g;
    g.push_back(SquareEntry(10));
    for (uint16_t i = 1; i <= 60; ++i)
        g.push_back(CompositeEntry({OffsetComponent(i - 1, 0, 0), OffsetComponent(i - 1, 1, 0)}));
    TFTglyf glyf = TableOf(g);
    const TCompositeMaxima m = glyf.GetCompositeMaxima();
    // 4 points times 2^60 placements is far beyond 16 bits, so the count stops at 65535.
    EXPECT_EQ(m.MaxCompositePoints, 65535); // saturated
    EXPECT_EQ(m.MaxComponentDepth, 60);
    glyf.RecomputeAllBounds();
    // Glyph 2 puts squares at x 0 and 1, spanning 0 to 11; glyph 3 puts that at 0 and 1 again,
    // spanning 0 to 12.
    EXPECT_EQ(glyf.GetGlyphBounds(3), (TIntBox{0, 0, 12, 10}));
}

TEST(GlyfTable, InsertDeleteAndShiftKeepComponentsOnTheirGlyphs) {
    std::vector<TGlyphEntry> g = ThreeGlyphs();
    // Glyph 4 uses glyph 3 (index 2) and glyph 1 (index 0).
    g.push_back(CompositeEntry({OffsetComponent(2, 0, 0), OffsetComponent(0, 0, 0)})); // 4
    TFTglyf glyf = TableOf(g);

    // Insert at 2 as the glyph operations do: the entry, then the indices.
    ASSERT_TRUE(glyf.InsertGlyph(2, kGlyphEmpty));
    // After inserting glyph 2, the glyphs from index 1 up have moved, so index 2 becomes 3 while
    // index 0 stays.
    glyf.ShiftComponentIndices(1, +1);
    ASSERT_EQ(glyf.GetGlyphCount(), 5);
    // A newly inserted glyph comes back selected.
    EXPECT_TRUE(glyf.IsSelected(2));
    EXPECT_EQ(glyf.GetGlyphType(2), kGlyphEmpty);
    EXPECT_EQ(glyf.GetComponents(5)[0].GlyphIndex, 3);
    EXPECT_EQ(glyf.GetComponents(5)[1].GlyphIndex, 0);
    // Glyph 4 is the old glyph 3, still named by the composite now at glyph 5.
    EXPECT_TRUE(glyf.IsUsedInComposite(4));
    EXPECT_FALSE(glyf.IsUsedInComposite(2));

    ASSERT_TRUE(glyf.DeleteGlyph(2));
    // Deleting glyph 2 moves indices from 2 down by one, so 3 returns to 2.
    glyf.ShiftComponentIndices(2, -1);
    EXPECT_EQ(glyf.GetComponents(4)[0].GlyphIndex, 2);
    EXPECT_TRUE(SameGlyph(*glyf.Entry(3), g[2]));

    // Glyph 0 does not exist, and with 4 glyphs left the highest insert position is 5, which
    // appends.
    EXPECT_FALSE(glyf.InsertGlyph(0, kGlyphEmpty));
    EXPECT_FALSE(glyf.InsertGlyph(6, kGlyphEmpty));
    EXPECT_TRUE(glyf.InsertGlyph(5, kGlyphSimple)); // after the last
    // Five glyphs now, so glyph 6 cannot be deleted.
    EXPECT_FALSE(glyf.DeleteGlyph(6));
}

TEST(GlyfTable, ComponentEdits) {
    std::vector<TGlyphEntry> g = ThreeGlyphs();
    g.push_back(CompositeEntry(
        {OffsetComponent(2, 0, 0), OffsetComponent(0, 0, 0), OffsetComponent(2, 5, 5)}));
    TFTglyf glyf = TableOf(g);

    // AddComponent returns the new component count, and the added component gets the defaults
    // checked below.
    EXPECT_EQ(glyf.AddComponent(4, 1), 4);
    const TComponent& added = glyf.GetComponents(4)[3];
    EXPECT_EQ(added.GlyphIndex, 1);
    EXPECT_TRUE(added.ArgsAreXYValues);
    EXPECT_TRUE(added.RoundXYToGrid);
    EXPECT_EQ(added.XScale, 1.0);
    EXPECT_EQ(added.XOffset, 0);
    // A simple glyph takes no components, and 0 is returned.
    EXPECT_EQ(glyf.AddComponent(1, 1), 0); // not composite

    // Every reference to index 2 goes, leaving indices 0 and then 1.
    glyf.RemoveComponentReferences(4, 2); // the glyph used twice goes twice
    ASSERT_EQ(glyf.GetComponentCount(4), 2);
    EXPECT_EQ(glyf.GetComponents(4)[0].GlyphIndex, 0);
    EXPECT_EQ(glyf.GetComponents(4)[1].GlyphIndex, 1);
    EXPECT_FALSE(glyf.IsUsedInComposite(3));

    // Component numbers start at 1: with two components, 3 and 0 are out of range, and a simple
    // glyph has none to delete.
    EXPECT_FALSE(glyf.DeleteComponent(4, 3));
    EXPECT_FALSE(glyf.DeleteComponent(4, 0));
    EXPECT_FALSE(glyf.DeleteComponent(1, 1));
    // Removing component 1 leaves the reference to index 1.
    EXPECT_TRUE(glyf.DeleteComponent(4, 1));
    ASSERT_EQ(glyf.GetComponentCount(4), 1);
    EXPECT_EQ(glyf.GetComponents(4)[0].GlyphIndex, 1);
    EXPECT_TRUE(glyf.GetComponents(1).empty());
}

TEST(GlyfTable, TypeChangesAndInstructions) {
    std::vector<TGlyphEntry> g;
    // Glyph 1 is simple with two instruction bytes, glyph 2 composite with one, glyph 3 empty.
    g.push_back(SimpleEntry({{1, 0, 0}}, {0}, {1, 2}));
    g.push_back(CompositeEntry({OffsetComponent(0, 0, 0)}, {3}));
    g.emplace_back();
    TFTglyf glyf = TableOf(g);

    EXPECT_TRUE(glyf.RemoveInstructions(1));
    // RemoveInstructions reports true only when there were instructions to remove.
    EXPECT_FALSE(glyf.RemoveInstructions(1));
    EXPECT_TRUE(glyf.RemoveInstructions(2));
    EXPECT_FALSE(glyf.RemoveInstructions(3));
    EXPECT_TRUE(glyf.Entry(1)->Simple->Instructions.empty());

    // An empty glyph turned composite is selected and starts without components.
    ASSERT_TRUE(glyf.SetGlyphType(3, kGlyphComposite));
    EXPECT_EQ(glyf.GetGlyphType(3), kGlyphComposite);
    EXPECT_TRUE(glyf.IsSelected(3));
    EXPECT_EQ(glyf.GetComponentCount(3), 0);
    EXPECT_EQ(glyf.AddComponent(3, 0), 1);

    ASSERT_TRUE(glyf.MakeEmptyGlyph(2));
    EXPECT_EQ(glyf.GetGlyphType(2), kGlyphEmpty);
    // Making a glyph empty clears its selection and its components.
    EXPECT_FALSE(glyf.IsSelected(2));
    EXPECT_EQ(glyf.GetComponentCount(2), 0);
    ASSERT_TRUE(glyf.MakeSimpleGlyph(2));
    EXPECT_EQ(glyf.GetGlyphType(2), kGlyphSimple);
    TGlyphOutline outline;
    ASSERT_TRUE(glyf.GetGlyphOutline(2, outline));
    EXPECT_TRUE(outline.Points.empty());
    // 5 names no glyph type.
    EXPECT_FALSE(glyf.SetGlyphType(2, 5));
    EXPECT_FALSE(glyf.GetGlyphOutline(3, outline)); // composite
}

TEST(GlyfTable, HeaderAndOutlineGoInAndOut) {
    TFTglyf glyf = TableOf(ThreeGlyphs());
    TGlyphHeaderBlock block;
    // Glyph 3 is the square of 20, so its header counts 1 contour, 4 points and no instructions.
    ASSERT_TRUE(glyf.GetGlyphHeaderBlock(3, block));
    TGlyphHeader h;
    ASSERT_TRUE(DecodeGlyphHeader(block, h));
    EXPECT_EQ(h.NumberOfContours, 1);
    EXPECT_EQ(h.NumberOfPoints, 4);
    EXPECT_EQ(h.InstructionLength, 0);
    EXPECT_FALSE(glyf.GetGlyphHeaderBlock(2, block)); // empty glyph

    TGlyphOutline outline;
    outline.Points = {{1, 0, 0}, {0, 50, 100}, {1, 100, 0}};
    outline.EndPoints = {2};
    outline.Instructions = {7};
    ASSERT_TRUE(glyf.SetGlyphOutline(3, outline));
    h.XMin = -1;
    h.YMax = 100;
    // h still carries the old counts; only the bounds fields of the block are taken, since the
    // counts follow the arrays.
    ASSERT_TRUE(glyf.SetGlyphHeaderBlock(3, EncodeGlyphHeader(h)));
    // A block cut to its first 10 bytes is refused.
    EXPECT_FALSE(glyf.SetGlyphHeaderBlock(3, std::span<const uint8_t>(block).first(10)));
    TGlyphHeader now;
    ASSERT_TRUE(glyf.GetGlyphHeader(3, now));
    EXPECT_EQ(now.NumberOfPoints, 3); // the counts follow the arrays
    EXPECT_EQ(now.InstructionLength, 1);
    EXPECT_EQ(now.XMin, -1);
    EXPECT_EQ(now.YMax, 100);
    TGlyphOutline back;
    ASSERT_TRUE(glyf.GetGlyphOutline(3, back));
    EXPECT_EQ(back.Points, outline.Points);
    EXPECT_EQ(back.Instructions, outline.Instructions);
    // Recomputing replaces the hand-set -1 and 100 with the triangle's own extent.
    ASSERT_TRUE(glyf.RecomputeGlyphBounds(3));
    EXPECT_EQ(glyf.GetGlyphBounds(3), (TIntBox{0, 0, 100, 100}));
}

TEST(GlyfTable, SelectionAndTheMessageForGlyphsThatDoNotExist) {
    TFTglyf glyf = TableOf(ThreeGlyphs());
    // Loading selects nothing.
    EXPECT_EQ(glyf.GetSelectedCount(), 0); // nothing selected after loading
    RecordingMessages messages;
    ScopedMessages scope(messages);
    glyf.SetSelected(3, true);
    glyf.SetSelected(1, true);
    // The selection comes back in ascending order whatever order it was made in.
    EXPECT_EQ(glyf.GetSelection(), (std::vector<int>{1, 3}));
    glyf.SetSelected(0, true);
    // Glyphs 0 and 4 lie outside 1 to 3; each posts one information message and selects nothing.
    glyf.SetSelected(4, true);
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[0].text, "GlyphSelect not existing glyph0");
    EXPECT_EQ(messages.entries[1].text, "GlyphSelect not existing glyph4");
    EXPECT_EQ(messages.entries[1].icon, MessageIcon::Information);
    EXPECT_EQ(glyf.GetSelectedCount(), 2);

    const int wanted[] = {2, 9};
    // The new selection replaces the old one, and 9, beyond the glyph count, is dropped.
    glyf.SetSelection(wanted);
    EXPECT_EQ(glyf.GetSelection(), (std::vector<int>{2}));
    EXPECT_FALSE(glyf.IsSelected(4));
    glyf.SetSelected(2, false);
    EXPECT_EQ(glyf.GetSelectedCount(), 0);
}

} // namespace
} // namespace qlr
