/*
 * Tests hit testing: TEvenOddRegion pixel coverage, bounds and containment, then point, contour,
 * frame handle, guide and metric line picking on a TGlyphEditModel opened through EditFontFixture,
 * and the rubber-band selectors. Contours are built with On, Off and Square. The model finders
 * return a 1-based index, with 0 meaning nothing was hit.
 */
#include "edit_model_fixture.h"
#include "glyphedit/model/even_odd_region.h"
#include "glyphedit/model/hit_tests.h"

#include <gtest/gtest.h>

namespace qlrtest {
namespace {

using qlr::TDevicePoint;

// A pixel counts when its centre lies inside the polygon, so column 10 (centre 10.5) is outside
// the 0 ... 10 square. Bounds are right and bottom exclusive.
TEST(EvenOddRegion, PixelsWhoseCentresLieInside) {
    const TDevicePoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const qlr::TEvenOddRegion r(square);
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_TRUE(r.Contains(9, 9));
    EXPECT_FALSE(r.Contains(10, 5));
    EXPECT_FALSE(r.Contains(-1, 5));
    EXPECT_EQ(r.Bounds(), (qlr::TIntRect{0, 0, 10, 10}));
    // A figure eight of one polygon: even-odd leaves its crossing region's
    // overlap out, a sliver covers no pixel.
    const TDevicePoint sliver[] = {{0, 0}, {10, 0}, {10, 0}};
    // Three points on one line enclose no area, so no pixel centre is inside.
    EXPECT_TRUE(qlr::TEvenOddRegion(sliver).Empty());
    const TDevicePoint twice[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10},
                                  {0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(qlr::TEvenOddRegion(twice).Empty()); // wound twice: every pixel crossed twice
}

// IsInside holds when the receiver's pixels all lie in the argument. The across square reaches
// pixel 120, past the outer square's 100. A region is inside itself.
TEST(EvenOddRegion, Containment) {
    const TDevicePoint outer[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const TDevicePoint inner[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const TDevicePoint across[] = {{90, 90}, {120, 90}, {120, 120}, {90, 120}};
    const qlr::TEvenOddRegion o(outer), i(inner), a(across);
    EXPECT_TRUE(i.IsInside(o));
    EXPECT_FALSE(o.IsInside(i));
    EXPECT_FALSE(a.IsInside(o));
    EXPECT_TRUE(o.IsInside(o));
}

class HitTest : public EditFontFixture {};

// At zoom 1000 in a 400 x 400 area, font (x, y) is pixel (200 + x, 200 - y).

TEST_F(HitTest, PointAtPrefersTheHighestNumberWithinThreePixels) {
    // Points map to pixels (200, 200), (202, 198) and (250, 200). A hit needs at most 3 pixels on
    // each axis. At (200, 200) both points 1 and 2 qualify and 2 wins. (196, 200) is 4 away from
    // point 1, and (250, 196) is 4 away from point 3.
    qlr::TGlyphEditModel& m = Open({{On(0, 0), Off(2, 2), On(50, 0)}});
    struct Case {
        int32_t x, y;
        int expected;
    };
    for (const Case& c : {Case{200, 200, 2}, Case{197, 203, 1}, Case{203, 201, 2},
                          Case{196, 200, 0}, Case{250, 197, 3}, Case{250, 196, 0}})
        EXPECT_EQ(m.PointAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    m.SetShowAllPoints(false); // hidden off-curve points are still hit
    EXPECT_EQ(m.PointAt(202, 198), 2);
}

// The squares cover pixels 180 ... 220, 100 ... 300 and 195 ... 205. At (190, 190) the later
// contour 2 also contains the pixel, yet contour 1, the smaller, is returned.
TEST_F(HitTest, ContourAtFindsTheInnermostOfNestedContours) {
    qlr::TGlyphEditModel& m =
        Open({Square(-20, -20, 40), Square(-100, -100, 200), Square(-5, -5, 10)});
    EXPECT_EQ(m.ContourAt(200, 200), 3);
    EXPECT_EQ(m.ContourAt(190, 190), 1);
    EXPECT_EQ(m.ContourAt(120, 120), 2);
    EXPECT_EQ(m.ContourAt(350, 200), 0);
}

// Contour 1 covers pixels x 200 ... 300, y 100 ... 200, and contour 2 covers x 250 ... 350, y 50
// ... 150.
TEST_F(HitTest, ContourAtPrefersTheLaterOfOverlappingContours) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100), Square(50, 50, 100)});
    EXPECT_EQ(m.ContourAt(275, 125), 2); // in both
    EXPECT_EQ(m.ContourAt(210, 190), 1);
}

// Handle columns sit outside the frame's left and right edges or around its centre. Column 92 and
// row 92 still hit the top-left handle, 91 and 90 miss, and 99 lies between frame and handle. The
// middle column spans centre ± 3: 147 hits, 146 and 154 miss.
TEST_F(HitTest, HandleAtByColumnAndRow) {
    qlr::TSelectionFrame f;
    f.Visible = true;
    f.Rect = {100, 100, 200, 180};
    f.Centre = {150, 140};
    struct Case {
        int32_t x, y;
        int handle;
    };
    const Case cases[] = {
        {95, 95, qlr::kHandleTopLeft},       {150, 95, qlr::kHandleTop},
        {205, 95, qlr::kHandleTopRight},     {205, 140, qlr::kHandleRight},
        {205, 185, qlr::kHandleBottomRight}, {150, 185, qlr::kHandleBottom},
        {95, 185, qlr::kHandleBottomLeft},   {95, 140, qlr::kHandleLeft},
        {150, 140, qlr::kHandleNone},        {92, 92, qlr::kHandleTopLeft},
        {91, 91, qlr::kHandleNone},          {90, 95, qlr::kHandleNone},
        {99, 95, qlr::kHandleNone},          {154, 95, qlr::kHandleNone},
        {146, 95, qlr::kHandleNone},         {147, 95, qlr::kHandleTop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qlr::HandleAt(f, c.x, c.y), c.handle) << c.x << "," << c.y;
    // A narrow frame: the side columns are tried before the middle one.
    f.Rect = {100, 100, 102, 180};
    // Pixel 104 is 3 from the centre and 2 right of the right edge. The right column is checked
    // first, so it gives the top-right handle.
    f.Centre = {101, 140};
    EXPECT_EQ(qlr::HandleAt(f, 97, 95), qlr::kHandleTopLeft);
    EXPECT_EQ(qlr::HandleAt(f, 104, 95), qlr::kHandleTopRight);
    f.Visible = false;
    EXPECT_EQ(qlr::HandleAt(f, 95, 95), qlr::kHandleNone);
}

TEST_F(HitTest, GuidesAndMetricLinesWithinTwoPixels) {
    qlr::TGlyphEditModel& m = Open({Square(50, 0, 100)});
    guides.AddHorizontal(100);
    guides.AddHorizontal(101);
    guides.AddVertical(-30);
    EXPECT_EQ(m.HorizontalGuideAt(100), 1); // y 100 is pixel 100, first of two near ones
    EXPECT_EQ(m.HorizontalGuideAt(97), 2);
    EXPECT_EQ(m.HorizontalGuideAt(96), 0);
    EXPECT_EQ(m.VerticalGuideAt(172), 1);
    EXPECT_EQ(m.VerticalGuideAt(167), 0);
    // Glyph 2 of the test font: advance 600, left side bearing 100; xMin 50.
    const qlr::TMetricLines lines = m.MetricLines();
    // OriginX is xMin 50 minus side bearing 100, so -50 (pixel 150), and AdvanceX is -50 + 600 =
    // 550 (pixel 750).
    EXPECT_EQ(lines.OriginX, -50);
    EXPECT_EQ(lines.AdvanceX, 550);
    EXPECT_EQ(m.MetricLineAt(152), qlr::kMetricOrigin);
    EXPECT_EQ(m.MetricLineAt(748), qlr::kMetricAdvance);
    EXPECT_EQ(m.MetricLineAt(160), 0);
}

// The squares cover pixels x 200 ... 250 and 300 ... 350 (both y 150 ... 200), and x 50 ... 60.
// The rectangle's corners may come in any order. The first rectangle ends at x 340, so contour 2
// sticks out and is left out.
TEST_F(HitTest, RubberBandTakesContoursCompletelyInside) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 50), Square(100, 0, 50), Square(-150, 150, 10)});
    const std::vector<uint16_t> hits = qlr::ContoursInRectangle(
        m.Polygons(), m.Rasterizer().PolygonContours, {340, 220}, {190, 140});
    EXPECT_EQ(hits, (std::vector<uint16_t>{1}));
    EXPECT_EQ(qlr::ContoursInRectangle(m.Polygons(), m.Rasterizer().PolygonContours, {190, 140},
                                       {360, 210}),
              (std::vector<uint16_t>{1, 2}));
}

// Points lie at pixel x 200, 210, 220 and 240 on row 200. Widening x 203 ... 218 by 3 gives 200
// ... 221, which takes the first three.
TEST_F(HitTest, RubberBandOfPointsIsWidenedByThreePixels) {
    qlr::TGlyphEditModel& m = Open({{On(0, 0), Off(10, 0), On(20, 0), On(40, 0)}});
    const std::vector<uint16_t> hits =
        qlr::PointsInRectangle(Points(), m.View(), {203, 203}, {218, 197});
    EXPECT_EQ(hits, (std::vector<uint16_t>{1, 2, 3}));
}

} // namespace
} // namespace qlrtest
