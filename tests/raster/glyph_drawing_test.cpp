/*
 * Draws small glyf tables built in memory, and one installed font, onto a RecordingCanvas, then
 * checks the recorded fill calls: their polygons, brush and fill mode. It also checks what
 * DrawGlyphBitmap and DrawGlyph report when there is nothing to fill or the size cannot be drawn,
 * and that the canvas's mode is Alternate afterwards. Composite glyphs are drawn beside a simple
 * glyph holding the points their components should place, and both the polygons and the recomputed
 * bounds are compared.
 */
#include "font/font.h"
#include "font/glyf.h"
#include "raster_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

using qlrtest::CompositeEntry;
using qlrtest::OffsetComponent;
using qlrtest::PolygonCopy;
using qlrtest::RecordingCanvas;
using qlrtest::SimpleEntry;
using qlrtest::TableOf;

// At 72 points, 100 dpi and 1000 units per em one pixel is 10 font units.
constexpr double kPointSize = 72;
constexpr uint16_t kUnitsPerEm = 1000;
constexpr TDpi kDpi{100, 100};

// An on-curve square of side size with its lower-left corner at (x0, y0). It is one contour whose
// points go up the left side, across the top and down the right side.
TGlyphEntry Square(double x0, double y0, double size) {
    return SimpleEntry(
        {{1, x0, y0}, {1, x0, y0 + size}, {1, x0 + size, y0 + size}, {1, x0 + size, y0}}, {3});
}

// A right triangle whose point 2 is (100, 0), the point the point-matched case joins.
TGlyphEntry Triangle() {
    return SimpleEntry({{1, 0, 0}, {1, 0, 100}, {1, 100, 0}}, {2});
}

// What DrawGlyphBitmap hands to a 200 x 100 bitmap for glyph g (origin 50, 0):
// the polygons of its one fill call, or nothing.
PolygonCopy Drawn(const TFTglyf& glyf, int g) {
    RecordingCanvas canvas(200, 100);
    // Glyph numbers passed to the drawing calls count from 1, so glyph g is entry g - 1 of the
    // table, while component indices count entries from 0.
    EXPECT_TRUE(glyf.DrawGlyphBitmap(g, canvas, 50, 0, -1, kPointSize, kUnitsPerEm, kDpi));
    EXPECT_LE(canvas.fills.size(), 1u);
    return canvas.fills.empty() ? PolygonCopy() : canvas.fills[0].polygons;
}

TEST(GlyphDrawing, BitmapFillUsesThePenColourAndTheWindingRule) {
    std::vector<TGlyphEntry> g;
    g.push_back(Square(0, 0, 100));
    g.push_back(SimpleEntry({{1, 0, 0},
                             {1, 0, 100},
                             {1, 100, 100},
                             {1, 100, 0},
                             {1, 200, 0},
                             {1, 200, 100},
                             {1, 300, 100},
                             {1, 300, 0}},
                            {3, 7}));
    const TFTglyf glyf = TableOf(g);

    RecordingCanvas canvas(40, 30);
    canvas.pen = 0x00FF00;
    // At 10 font units per pixel the 100-unit square is 10 pixels wide, from x 5 to 15, and it
    // rises from row 17 to row 7.
    ASSERT_TRUE(glyf.DrawGlyphBitmap(1, canvas, 5, 2, 3, kPointSize, kUnitsPerEm, kDpi));
    ASSERT_EQ(canvas.fills.size(), 1u);
    const RecordingCanvas::Fill& fill = canvas.fills[0];
    // A one-contour glyph is filled with a single Polygon call; the two-contour glyph below needs
    // PolyPolygon.
    EXPECT_EQ(fill.call, RecordingCanvas::Call::Polygon);
    EXPECT_EQ(fill.mode, TPolyFillMode::Winding);
    EXPECT_EQ(fill.brush, 0x00FF00u);
    EXPECT_EQ(canvas.mode, TPolyFillMode::Alternate); // restored
    // Font y = 0 lies at 30 div 2 + 2 = 17; clipped below row 3 and to the bitmap.
    EXPECT_EQ(fill.polygons.points,
              (std::vector<TDevicePoint>{{5, 17}, {5, 7}, {15, 7}, {15, 17}}));

    ASSERT_TRUE(glyf.DrawGlyphBitmap(2, canvas, 5, 2, 3, kPointSize, kUnitsPerEm, kDpi));
    ASSERT_EQ(canvas.fills.size(), 2u);
    EXPECT_EQ(canvas.fills[1].call, RecordingCanvas::Call::PolyPolygon);
    EXPECT_EQ(canvas.fills[1].polygons.lengths, (std::vector<int32_t>{4, 4}));
    // Point 4 opens the second contour at font (200, 0). That is 20 pixels right of the origin, x
    // 25, on the same row 17.
    EXPECT_EQ(canvas.fills[1].polygons.points[4], (TDevicePoint{25, 17}));
}

TEST(GlyphDrawing, CanvasFillIsBlackAndPlacedByThePointSize) {
    std::vector<TGlyphEntry> g;
    g.push_back(Square(0, 0, 100));
    const TFTglyf glyf = TableOf(g);
    RecordingCanvas canvas;
    const TIntRect clip{0, 0, 100, 100};
    // Height = round(2 * 72.3) = 145: font y = 0 at 72 + originY.
    ASSERT_TRUE(glyf.DrawGlyph(1, canvas, clip, 10, 3, 72.3, kUnitsPerEm, {72, 72}));
    // The corners round from 75 - 7.23 = 67.77 to 68, and from 10 + 7.23 = 17.23 to 17.
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_EQ(canvas.fills[0].brush, kColorBlack);
    EXPECT_EQ(canvas.fills[0].mode, TPolyFillMode::Winding);
    // 100 units at 72.3 points, 72 dpi, 1000 upem: 7.23 pixels.
    EXPECT_EQ(canvas.fills[0].polygons.points,
              (std::vector<TDevicePoint>{{10, 75}, {10, 68}, {17, 68}, {17, 75}}));
}

TEST(GlyphDrawing, NothingToFillAndFailuresAreReported) {
    std::vector<TGlyphEntry> g;
    g.emplace_back();                                        // 1: empty
    g.push_back(SimpleEntry({{1, 0, 0}, {1, 50, 50}}, {1})); // 2: a contour too short to fill
    g.push_back(Square(0, 0, 100));                          // 3
    const TFTglyf glyf = TableOf(g);
    RecordingCanvas canvas;
    const TIntRect clip{0, 0, 100, 100};
    // Glyph 4 lies beyond the three entries and glyph 0 below the first. DrawGlyphBitmap returns
    // true with nothing recorded, while DrawGlyph returns false for the same glyph.
    for (const int glyph : {1, 2, 4, 0}) {
        EXPECT_TRUE(glyf.DrawGlyphBitmap(glyph, canvas, 0, 0, -1, kPointSize, kUnitsPerEm, kDpi));
        EXPECT_FALSE(glyf.DrawGlyph(glyph, canvas, clip, 0, 0, kPointSize, kUnitsPerEm, kDpi));
    }
    // An absurd point size and a unitsPerEm of 0 cannot be drawn.
    EXPECT_FALSE(glyf.DrawGlyphBitmap(3, canvas, 0, 0, -1, 1e15, kUnitsPerEm, kDpi));
    EXPECT_FALSE(glyf.DrawGlyphBitmap(3, canvas, 0, 0, -1, kPointSize, 0, kDpi));
    EXPECT_FALSE(glyf.DrawGlyph(3, canvas, clip, 0, 0, 1e15, kUnitsPerEm, kDpi));
    EXPECT_TRUE(canvas.fills.empty());
    EXPECT_EQ(canvas.mode, TPolyFillMode::Alternate);
}

// A composite draws exactly what a simple glyph with its placed points draws.
struct CompositeCase {
    const char* name;
    std::vector<TComponent> components; // of glyph 4; glyph 1 a square, 2 a triangle
    TGlyphEntry extra;                  // glyph 3 (a composite some cases nest)
    // Glyph 5: a simple glyph holding the points that the components of glyph 4 should end at.
    TGlyphEntry expected;
};

// Each case supplies glyph 3 and the components of glyph 4, and the test places them after the
// square and the triangle. Index 0 is the square, 1 the triangle, 2 glyph 3 and 3 glyph 4.
std::vector<CompositeCase> CompositeCases() {
    std::vector<CompositeCase> cases;
    {
        // The triangle is scaled first and then moved. Its point (100, 0) becomes (2 * 100 + 300,
        // 0) = (500, 0), and (0, 100) becomes (300, 0.5 * 100) = (300, 50). Glyph 3 is not used by
        // glyph 4 in this case.
        TComponent scaled = OffsetComponent(1, 300, 0);
        scaled.XScale = 2;
        scaled.YScale = 0.5;
        cases.push_back({"scales and offsets",
                         {OffsetComponent(0, -100, 0), scaled},
                         CompositeEntry({OffsetComponent(0, 0, 0)}),
                         SimpleEntry({{1, -100, 0},
                                      {1, -100, 100},
                                      {1, 0, 100},
                                      {1, 0, 0},
                                      {1, 300, 0},
                                      {1, 300, 50},
                                      {1, 500, 0}},
                                     {3, 6})});
    }
    {
        // Glyph 3 is the square doubled at (50, 0); glyph 4 places glyph 3 at (100, 70).
        TComponent doubled = OffsetComponent(0, 50, 0);
        // The inner offset is added to the outer one and the scale applies to the side. The square
        // starts at (50 + 100, 0 + 70) and has side 100 * 2 = 200.
        doubled.XScale = doubled.YScale = 2;
        cases.push_back({"nested composites combine their transforms",
                         {OffsetComponent(2, 100, 70)},
                         CompositeEntry({doubled}),
                         Square(150, 70, 200)});
    }
    {
        TComponent turned = OffsetComponent(1, 0, 0);
        turned.TwoByTwo = true; // a quarter turn: (x, y) -> (-y, x)
        turned.XScale = turned.YScale = 0;
        turned.Scale01 = 1;
        turned.Scale10 = -1;
        // Traced: (0, 100) goes to (-100, 0) and (100, 0) to (0, 100), while (0, 0) stays.
        cases.push_back({"two by two",
                         {turned},
                         CompositeEntry({OffsetComponent(0, 0, 0)}),
                         SimpleEntry({{1, 0, 0}, {1, -100, 0}, {1, 0, 100}}, {2})});
    }
    {
        // The triangle's point 2 (100, 0) joins the square's point 2 (100, 100).
        TComponent matched = OffsetComponent(1, 0, 0);
        // With ArgsAreXYValues false, the offset comes from the two point numbers. Parent (100,
        // 100) less child (100, 0) moves the triangle by (0, 100), so (0, 0) lands on (0, 100) and
        // (0, 100) on (0, 200).
        matched.ArgsAreXYValues = false;
        matched.ParentPoint = 2;
        matched.ChildPoint = 2;
        cases.push_back({"point-matched component",
                         {OffsetComponent(0, 0, 0), matched},
                         CompositeEntry({OffsetComponent(0, 0, 0)}),
                         SimpleEntry({{1, 0, 0},
                                      {1, 0, 100},
                                      {1, 100, 100},
                                      {1, 100, 0},
                                      {1, 0, 100},
                                      {1, 0, 200},
                                      {1, 100, 100}},
                                     {3, 6})});
    }
    {
        TComponent scaledOffset = OffsetComponent(0, 100, 100);
        scaledOffset.XScale = scaledOffset.YScale = 0.5;
        // With the offset scaled too, (100, 100) * 0.5 = (50, 50) places the half-size square of
        // side 50.
        scaledOffset.ScaledComponentOffset = true;
        cases.push_back({"scaled component offset",
                         {scaledOffset},
                         CompositeEntry({OffsetComponent(0, 0, 0)}),
                         Square(50, 50, 50)});
    }
    {
        // Glyph 3 uses glyph 4, which uses glyph 3: the way back is left out.
        cases.push_back({"cycle through another composite",
                         {OffsetComponent(0, 0, 0), OffsetComponent(2, 200, 0)},
                         CompositeEntry({OffsetComponent(3, 0, 0), OffsetComponent(1, 0, 0)}),
                         SimpleEntry({{1, 0, 0},
                                      {1, 0, 100},
                                      {1, 100, 100},
                                      {1, 100, 0},
                                      {1, 200, 0},
                                      {1, 200, 100},
                                      {1, 300, 0}},
                                     {3, 6})});
    }
    {
        // Index 3 is glyph 4 itself, so that component is left out along with its (50, 50) offset.
        // Only the triangle at the origin remains.
        cases.push_back({"component referring to its own glyph",
                         {OffsetComponent(3, 50, 50), OffsetComponent(1, 0, 0)},
                         CompositeEntry({OffsetComponent(0, 0, 0)}),
                         Triangle()});
    }
    return cases;
}

TEST(GlyphDrawing, CompositesDrawTheirPlacedComponents) {
    for (CompositeCase& c : CompositeCases()) {
        SCOPED_TRACE(c.name);
        std::vector<TGlyphEntry> g;
        g.push_back(Square(0, 0, 100));
        g.push_back(Triangle());
        g.push_back(std::move(c.extra));
        g.push_back(CompositeEntry(c.components));
        g.push_back(std::move(c.expected));
        TFTglyf glyf = TableOf(g);
        const PolygonCopy composite = Drawn(glyf, 4);
        const PolygonCopy simple = Drawn(glyf, 5);
        // A non-empty expected drawing keeps the comparisons below from passing on two empty
        // results.
        EXPECT_FALSE(simple.points.empty());
        EXPECT_EQ(composite.points, simple.points);
        EXPECT_EQ(composite.lengths, simple.lengths);

        ASSERT_TRUE(glyf.RecomputeGlyphBounds(4));
        ASSERT_TRUE(glyf.RecomputeGlyphBounds(5));
        EXPECT_EQ(glyf.GetGlyphBounds(4), glyf.GetGlyphBounds(5));
    }
}

TEST(GlyphDrawing, BoundsOfCompositesBeyondTheDeviceRangeStayClamped) {
    // Each level doubles the one below: 40 levels carry the square far beyond
    // 32 bits; the box is clamped, and the writer refuses it later.
    std::vector<TGlyphEntry> g;
    g.push_back(Square(0, 0, 100));
    for (uint16_t i = 1; i <= 40; ++i) {
        // Entry i places entry i - 1, so glyph 41, the last entry, nests all 40 levels down to the
        // square.
        TComponent c = OffsetComponent(uint16_t(i - 1), 0, 0);
        c.XScale = c.YScale = 1.99993896484375;
        g.push_back(CompositeEntry({c}));
    }
    TFTglyf glyf = TableOf(g);
    ASSERT_TRUE(glyf.RecomputeGlyphBounds(41));
    // The scales are positive and the offsets zero, so the minimum corner stays at (0, 0) while
    // the maximum is held at INT32_MAX.
    EXPECT_EQ(glyf.GetGlyphBounds(41), (TIntBox{0, 0, INT32_MAX, INT32_MAX}));
    RecordingCanvas canvas;
    EXPECT_FALSE(glyf.DrawGlyphBitmap(41, canvas, 0, 0, -1, kPointSize, kUnitsPerEm, kDpi));
}

TEST(GlyphDrawing, FontDrawsWithItsUnitsPerEm) {
    // A default-constructed font reports false from both calls and records nothing drawable.
    TFTfont empty;
    RecordingCanvas canvas;
    EXPECT_FALSE(empty.DrawGlyphBitmap(1, canvas, 0, 0, -1, kPointSize, kDpi));
    EXPECT_FALSE(empty.DrawGlyph(1, canvas, {0, 0, 100, 100}, 0, 0, kPointSize, kDpi));

    const std::string path = qlrtest::SystemFont("DejaVuSans.ttf");
    if (path.empty())
        GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    TFTfont font;
    ASSERT_TRUE(font.LoadFromFile(path));
    // The font passes its head table's units per em, 2048 here. Drawing through the font must
    // therefore equal drawing through its glyf table with 2048 given by hand.
    ASSERT_EQ(font.Head->UnitsPerEm, 2048);
    RecordingCanvas viaFont, viaTable;
    ASSERT_TRUE(font.DrawGlyphBitmap(37, viaFont, 5, 5, -1, kPointSize, kDpi)); // "A"
    ASSERT_TRUE(font.Glyf->DrawGlyphBitmap(37, viaTable, 5, 5, -1, kPointSize, 2048, kDpi));
    ASSERT_EQ(viaFont.fills.size(), 1u);
    ASSERT_EQ(viaTable.fills.size(), 1u);
    EXPECT_EQ(viaFont.fills[0].polygons.points, viaTable.fills[0].polygons.points);
}

} // namespace
} // namespace qlr
