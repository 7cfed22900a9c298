/*
 * Checks TViewMapping, the conversion between font units and window coordinates. Zoom gives pixels
 * per 1000 font units; the scroll positions shift the view and the y axis points up in font space.
 * The scroll ranges are checked to collapse when the design space is narrower than the window, and
 * pixel results are checked to stay bounded for absurd coordinates. The ZoomTest cases check the
 * edit model's zoom commands: clamping, keeping the view middle, fit-to-glyph, the percentage box,
 * ending the tool state, and the glyph header box written on redraw.
 */
#include "edit_model_fixture.h"
#include "glyphedit/model/view_mapping.h"

#include <gtest/gtest.h>

namespace qlrtest {
namespace {

using qlr::TViewMapping;

TEST(ViewMapping, FontAndScreenConvertBothWays) {
    TViewMapping v;
    v.Zoom = 250;
    v.Width = 301; // odd: the middle is a half pixel
    v.Height = 200;
    v.UpdateScrollRanges();
    v.Horizontal.SetPosition(37);
    v.Vertical.SetPosition(-12);
    // x: 1000 * 250 / 1000 = 250, minus scroll 37, plus half the width 150.5. y is flipped: -400
    // gives +100, the scroll of -12 adds 12, and half the height adds 100. Converting back
    // recovers the font point.
    const qlr::TScreenPoint s = v.FontToScreen(1000, -400);
    EXPECT_DOUBLE_EQ(s.X, 250 - 37 + 150.5);
    EXPECT_DOUBLE_EQ(s.Y, 100 + 12 + 100);
    const qlr::TFontPoint f = v.ScreenToFont(s.X, s.Y);
    EXPECT_NEAR(f.X, 1000, 1e-9);
    EXPECT_NEAR(f.Y, -400, 1e-9);
}

TEST(ViewMapping, ScrollRangesKeepAQuarterOfTheWindowAtEitherEnd) {
    TViewMapping v;
    v.Zoom = 100;
    v.Width = 505;
    v.Height = 308;
    v.UpdateScrollRanges();
    // round(100 * -16384 / 1000 + 3 * 505 div 8) = round(-1638.4 + 189)
    EXPECT_EQ(v.Horizontal.Min, -1449);
    // The ranges are symmetric. The vertical margin is 3 * 308 div 8 = 115.
    EXPECT_EQ(v.Horizontal.Max, 1638 - 189);
    EXPECT_EQ(v.Vertical.Min, -1638 + 115);
    EXPECT_TRUE(v.Horizontal.Enabled);
}

TEST(ViewMapping, ScrollBarsCollapseWhenTheDesignSpaceIsNarrowerThanTheWindow) {
    TViewMapping v;
    v.Zoom = 1;
    v.Width = 505;
    v.Height = 308;
    v.Horizontal.Position = 7;
    // At zoom 1 the design space spans only about 33 pixels, so the range is 0 to 0, the earlier
    // position 7 is reset, and both bars are disabled.
    v.UpdateScrollRanges();
    EXPECT_EQ(v.Horizontal.Min, 0);
    EXPECT_EQ(v.Horizontal.Max, 0);
    EXPECT_EQ(v.Horizontal.Position, 0);
    EXPECT_FALSE(v.Horizontal.Enabled);
    EXPECT_FALSE(v.Vertical.Enabled);
}

TEST(ViewMapping, FarAwayCoordinatesDoNotOverflowPixels) {
    TViewMapping v;
    v.Zoom = 128000;
    // Both results are capped at 1e9 pixels. The y of -1e300 becomes +1e9 because the y axis is
    // flipped.
    const qlr::TDevicePoint p = v.FontToPixel(1e300, -1e300);
    EXPECT_EQ(p.X, 1000000000);
    EXPECT_EQ(p.Y, 1000000000);
}

class ZoomTest : public EditFontFixture {};

TEST_F(ZoomTest, SetZoomClampsAndIgnoresTheSameValue) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100)});
    int redraws = 0;
    m.Hooks.Redraw = [&] { ++redraws; };
    struct Case {
        double asked, expected;
        int redraws;
    };
    for (const Case& c :
         {Case{0.5, 1, 1}, Case{200000, 128000, 1}, Case{128000, 128000, 0}, Case{100, 100, 1}}) {
        redraws = 0;
        m.SetZoom(c.asked);
        EXPECT_EQ(m.Zoom(), c.expected) << c.asked;
        EXPECT_EQ(redraws, c.redraws) << c.asked;
    }
}

TEST_F(ZoomTest, SetZoomKeepsTheMiddleOfTheViewInTheMiddle) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100)});
    m.ScrollTo(300, -200);
    const qlr::TFontPoint before = m.View().ScreenToFont(200, 200);
    m.SetZoom(4000);
    const qlr::TFontPoint after = m.View().ScreenToFont(200, 200);
    EXPECT_NEAR(after.X, before.X, 0.5);
    EXPECT_NEAR(after.Y, before.Y, 0.5);
    // The font point under window point (200,200) may drift only half a unit across the zoom
    // change.
    EXPECT_EQ(m.View().HPos(), 1200); // not held at the old range's end
}

TEST_F(ZoomTest, ZoomToFitFillsNinetyFivePercentAndCentres) {
    qlr::TGlyphEditModel& m = Open({Square(100, 200, 400)});
    m.ZoomToFit();
    // The 400-unit square fills 95% of the view, and its centre (300,400) lands on the view's
    // middle (200,200).
    EXPECT_DOUBLE_EQ(m.Zoom(), 400 * 1000 * 0.95 / 400);
    const qlr::TScreenPoint centre = m.View().FontToScreen(300, 400);
    EXPECT_NEAR(centre.X, 200, 0.5);
    EXPECT_NEAR(centre.Y, 200, 0.5);
}

TEST_F(ZoomTest, ZoomToFitOfALineOrNothing) {
    qlr::TGlyphEditModel& line = Open({{On(50, 0), On(50, 800), On(50, 400)}});
    line.ZoomToFit();
    EXPECT_DOUBLE_EQ(line.Zoom(), 100); // zx = 100 for the zero width, zy = 475
    qlr::TGlyphEditModel& empty = Open({});
    empty.ZoomToFit();
    EXPECT_DOUBLE_EQ(empty.Zoom(), 100);
}

TEST_F(ZoomTest, ZoomBoxShowsAPercentageWithTwoDecimals) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100)});
    m.SetZoom(100);
    EXPECT_EQ(m.ZoomBoxText(), "10.00");
    m.SetZoom(1000);
    EXPECT_EQ(m.ZoomBoxText(), "100.00");
    // The box shows Zoom / 10, so 123.456 reads 12.35.
    m.SetZoom(123.456);
    EXPECT_EQ(m.ZoomBoxText(), "12.35");
}

TEST_F(ZoomTest, ZoomChangeEndsTheToolState) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100)});
    m.NewUserDefinedContour();
    m.SetZoom(2000);
    EXPECT_EQ(m.ToolState(), qlr::tool_state::kIdle);
}

TEST_F(ZoomTest, RedrawStoresTheRoundedBoxOfThePoints) {
    // -7.6 rounds to -8 and 11.5 to 12, while the existing note covers -3.5. While redraw is
    // locked, RedrawGlyph leaves the header alone. UnlockRedraw runs the pending redraw on the now
    // empty outline, which zeroes the header.
    qlr::TGlyphEditModel& m = Open({{On(10.5, -3.5), On(11.5, 20.4), Off(-7.6, 5)}});
    qlr::TGlyphHeader h;
    ASSERT_TRUE(font->Glyf->GetGlyphHeader(2, h));
    EXPECT_EQ(h.XMin, -8);
    EXPECT_EQ(h.YMin, -4); // halves to even
    EXPECT_EQ(h.XMax, 12);
    EXPECT_EQ(h.YMax, 20);
    m.LockRedraw();
    font->Glyf->SetGlyphOutline(2, OutlineOf({}));
    m.RedrawGlyph();
    ASSERT_TRUE(font->Glyf->GetGlyphHeader(2, h));
    EXPECT_EQ(h.XMax, 12); // locked: nothing happens
    m.UnlockRedraw();
    ASSERT_TRUE(font->Glyf->GetGlyphHeader(2, h));
    EXPECT_EQ(h, qlr::TGlyphHeader{});
}

TEST_F(ZoomTest, AbsurdCoordinatesAtHighZoomDrawNothingButKeepTheOutline) {
    // At the highest zoom no polygon is produced, yet the outline still holds all 8 points.
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100), Square(1e9, 1e9, 10)});
    m.SetZoom(128000);
    EXPECT_EQ(m.Polygons().Count(), 0u);
    EXPECT_EQ(Points().size(), 8u);
}

} // namespace
} // namespace qlrtest
