/*
 * Tests how ResolveGlyphOutlines flattens a glyph into placed simple outlines, and how
 * MeasureResolvedOutlines turns them into a rounded integer box. The helpers build in-memory glyph
 * entries, and a vector's index is the glyph number. Each test resolves one glyph and then checks
 * three things: the Complete flag, how many outlines came out, and the measured box.
 */
#include "font/glyph_outline.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

// Points are stored as given, and ends holds the index of each contour's last point, so {3} closes
// one contour of four points.
TGlyphEntry Simple(std::vector<TGlyphPoint> points, std::vector<uint16_t> ends) {
    TGlyphEntry e;
    e.GlyphType = kGlyphSimple;
    e.Simple = std::make_unique<TGlyphSimpleData>();
    e.Simple->Points = std::move(points);
    e.Simple->EndPoints = std::move(ends);
    return e;
}

// Builds a composite entry from the given components in order; the components hold glyph numbers
// and do not check them against the vector.
TGlyphEntry Composite(std::vector<TComponent> components) {
    TGlyphEntry e;
    e.GlyphType = kGlyphComposite;
    e.Composite = std::make_unique<TGlyphCompositeData>();
    e.Composite->Components = std::move(components);
    return e;
}

// Places the referenced glyph by plain offsets; every other component field keeps its default.
TComponent Offset(uint16_t glyph, int16_t dx, int16_t dy) {
    TComponent c;
    c.GlyphIndex = glyph;
    c.XOffset = dx;
    c.YOffset = dy;
    return c;
}

// Glyph 0: a unit square 0..10.
std::vector<TGlyphEntry> SquareFont() {
    std::vector<TGlyphEntry> g;
    g.push_back(Simple({{1, 0, 0}, {1, 10, 0}, {1, 10, 10}, {1, 0, 10}}, {3}));
    return g;
}

// Glyph 1 scales the 0..10 square to 0..20 and shifts x by 5, giving x 5..25 and y 0..20. Glyph 2
// then shifts that by (100, 7), giving x 105..125 and y 7..27, so the inner transform is applied
// first.
TEST(ResolveGlyphOutlines, NestedCompositesCombineTheirTransforms) {
    auto g = SquareFont();
    TComponent scaled = Offset(0, 5, 0);
    scaled.XScale = scaled.YScale = 2.0;
    g.push_back(Composite({scaled}));            // 1: square * 2, moved by (5, 0)
    g.push_back(Composite({Offset(1, 100, 7)})); // 2: glyph 1 moved by (100, 7)
    const TResolveResult r = ResolveGlyphOutlines(g, 2);
    ASSERT_TRUE(r.Complete);
    ASSERT_EQ(r.Outlines.size(), 1u);
    EXPECT_EQ(MeasureResolvedOutlines(r.Outlines), (TIntBox{105, 7, 125, 27}));
}

// With the flag off, the 0.5 scale shrinks the square to 0..5 and the offset (10, 10) is added
// unscaled, giving 10..15. With it on, the offset becomes (5, 5), giving 5..10.
TEST(ResolveGlyphOutlines, ScaledComponentOffsetScalesTheOffsetOnlyWhenAsked) {
    auto g = SquareFont();
    TComponent c = Offset(0, 10, 10);
    c.XScale = c.YScale = 0.5;
    g.push_back(Composite({c}));
    EXPECT_EQ(MeasureResolvedOutlines(ResolveGlyphOutlines(g, 1).Outlines),
              (TIntBox{10, 10, 15, 15}));
    g[1].Composite->Components[0].ScaledComponentOffset = true;
    EXPECT_EQ(MeasureResolvedOutlines(ResolveGlyphOutlines(g, 1).Outlines),
              (TIntBox{5, 5, 10, 10}));
}

// The second square is moved so its point 0 lands on point 2 of what is already placed, (10, 10),
// so the union spans 0..20.
TEST(ResolveGlyphOutlines, PointMatchedComponentsAreMovedOntoTheirParentPoint) {
    auto g = SquareFont();
    TComponent second;
    second.GlyphIndex = 0;
    second.ArgsAreXYValues = false;
    second.ParentPoint = 2; // (10, 10) of the first square
    second.ChildPoint = 0;  // (0, 0) of the second
    g.push_back(Composite({Offset(0, 0, 0), second}));
    const TResolveResult r = ResolveGlyphOutlines(g, 1);
    ASSERT_TRUE(r.Complete);
    EXPECT_EQ(MeasureResolvedOutlines(r.Outlines), (TIntBox{0, 0, 20, 20}));

    // A missing parent point only clears Complete, so both squares overlap at 0..10.
    g[1].Composite->Components[1].ParentPoint = 99; // no such point: placed without offset
    const TResolveResult bad = ResolveGlyphOutlines(g, 1);
    EXPECT_FALSE(bad.Complete);
    EXPECT_EQ(MeasureResolvedOutlines(bad.Outlines), (TIntBox{0, 0, 10, 10}));
}

// All three glyphs report Complete false. Glyph 1 keeps only the square, glyph 3 yields nothing,
// and glyph 4 keeps its square while dropping index 77.
TEST(ResolveGlyphOutlines, CyclesAndMissingGlyphsAreLeftOutWithoutEndlessRecursion) {
    auto g = SquareFont();
    g.push_back(Composite({Offset(0, 0, 0), Offset(2, 0, 0)}));  // 1 -> 2
    g.push_back(Composite({Offset(1, 50, 0)}));                  // 2 -> 1: a cycle
    g.push_back(Composite({Offset(3, 0, 0)}));                   // 3 -> itself
    g.push_back(Composite({Offset(0, 0, 0), Offset(77, 0, 0)})); // 4 -> missing glyph
    const TResolveResult r1 = ResolveGlyphOutlines(g, 1);
    EXPECT_FALSE(r1.Complete);
    EXPECT_EQ(r1.Outlines.size(), 1u); // the square; glyph 2's way back to 1 is cut
    const TResolveResult r3 = ResolveGlyphOutlines(g, 3);
    EXPECT_FALSE(r3.Complete);
    EXPECT_TRUE(r3.Outlines.empty());
    const TResolveResult r4 = ResolveGlyphOutlines(g, 4);
    EXPECT_FALSE(r4.Complete);
    EXPECT_EQ(r4.Outlines.size(), 1u);
}

// The x values 0.5 and 2.5 round to 0 and 2, and the y values 1.5 and -0.5 round to 2 and 0. A
// default-constructed entry measures as an all-zero box.
TEST(MeasureResolvedOutlines, RoundsHalvesToEvenAndIsZeroWithoutPoints) {
    std::vector<TGlyphEntry> g;
    g.push_back(Simple({{0, 0.5, 1.5}, {1, 2.5, -0.5}}, {1}));
    EXPECT_EQ(MeasureResolvedOutlines(ResolveGlyphOutlines(g, 0).Outlines), (TIntBox{0, 0, 2, 2}));
    g.push_back(TGlyphEntry{});
    EXPECT_EQ(MeasureResolvedOutlines(ResolveGlyphOutlines(g, 1).Outlines), TIntBox{});
}

} // namespace
} // namespace qlr
