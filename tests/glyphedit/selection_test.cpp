/*
 * Checks the selection layer of the glyph editor. TNumberSelection is tested as a sorted set of
 * contour or point numbers without repeats. The edit model is tested to clear both selections only
 * when the edit mode really changes. ComputeSelectionFrame is tested to turn per-contour
 * rectangles and a window size into a frame with a centre and a clamped drawing rectangle. The
 * frame-shape functions are tested to place the dashed outline and the handles around that drawing
 * rectangle.
 */
#include "edit_model_fixture.h"
#include "glyphedit/model/number_selection.h"
#include "glyphedit/model/selection_frame.h"

#include <gtest/gtest.h>

namespace qlrtest {
namespace {

using qlr::TNumberSelection;

// Copies the selection's numbers into a vector so EXPECT_EQ can compare them with a literal list
// and print both sides on failure.
std::vector<uint16_t> Numbers(const TNumberSelection& s) {
    return {s.Numbers().begin(), s.Numbers().end()};
}

// Selecting 3 twice keeps one 3, and deselecting the absent 9 is a no-op. Toggle removes the
// present 7 and adds the absent 1. Assign replaces the whole set, so {9, 2, 9} becomes {2, 9}.
TEST(NumberSelection, StaysAscendingWithoutRepeats) {
    TNumberSelection s;
    for (const uint16_t n : {7, 3, 5, 3})
        s.Select(n);
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{3, 5, 7}));
    s.Deselect(5);
    s.Deselect(9);
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{3, 7}));
    s.Toggle(7);
    s.Toggle(1);
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{1, 3}));
    const uint16_t list[] = {9, 2, 9};
    s.Assign(list);
    EXPECT_EQ(Numbers(s), (std::vector<uint16_t>{2, 9}));
}

class SelectionModelTest : public EditFontFixture {};

TEST_F(SelectionModelTest, ChangingTheModeClearsBothSelections) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100)});
    m.SelectContour(1);
    m.SelectPoint(2);
    m.SetEditMode(true); // no change: selections stay
    EXPECT_TRUE(m.IsContourSelected(1));
    // The model opens in contour mode, so only this real switch to point mode must empty both the
    // contour and the point selection.
    m.SetEditMode(false);
    EXPECT_TRUE(m.SelectedContours().Empty());
    EXPECT_TRUE(m.SelectedPoints().Empty());
}

TEST(SelectionFrame, UnionOfTheSelectedContoursWithItsCentre) {
    const qlr::TIntRect rects[] = {{10, 20, 30, 40}, {-5, 25, 12, 90}, {100, 100, 110, 110}};
    const uint16_t selected[] = {1, 2, 7}; // 7 names no contour
    // The selection numbers are 1-based indexes into rects. The union of {10,20,30,40} and
    // {-5,25,12,90} is {-5,20,30,90}, and the centre y is (20 + 90) / 2 = 55. The frame fits the
    // 400 by 300 window, so DrawRect equals Rect.
    const qlr::TSelectionFrame f = qlr::ComputeSelectionFrame(rects, selected, 400, 300);
    ASSERT_TRUE(f.Visible);
    EXPECT_EQ(f.Rect, (qlr::TIntRect{-5, 20, 30, 90}));
    EXPECT_EQ(f.Centre, (qlr::TDevicePoint{12, 55})); // (L + R) div 2 truncates towards zero
    EXPECT_EQ(f.DrawRect, f.Rect);
    // An empty selection yields an invisible frame.
    EXPECT_FALSE(qlr::ComputeSelectionFrame(rects, {}, 400, 300).Visible);
}

// Rect keeps the true extent. The centre and the drawing rectangle are pulled into a band near the
// 100 by 50 window, so the drawing rectangle collapses to the clamped centre point.
TEST(SelectionFrame, AFrameFarOutsideTheWindowIsDrawnClamped) {
    const qlr::TIntRect rects[] = {{5000, -7000, 9000, -6000}};
    const uint16_t selected[] = {1};
    const qlr::TSelectionFrame f = qlr::ComputeSelectionFrame(rects, selected, 100, 50);
    EXPECT_EQ(f.Rect, rects[0]);
    EXPECT_EQ(f.Centre, (qlr::TDevicePoint{301, -101}));
    EXPECT_EQ(f.DrawRect, (qlr::TIntRect{301, -101, 301, -101}));
}

TEST(SelectionFrame, HandleShapesSitOnePixelOutsideTheFrame) {
    qlr::TSelectionFrame f;
    f.Visible = true;
    f.Rect = f.DrawRect = {100, 50, 200, 150};
    f.Centre = {150, 100};
    // Dashed grows DrawRect by one pixel on the right and bottom. Each handle is a 7-pixel box
    // with a one-pixel gap: the top-left one ends at (99, 49), just before corner (100, 50). Side
    // handles span centre -3 to +4, for example y 97 to 104 around 100. Handle constants are
    // 1-based, hence the -1.
    const qlr::TStretchFrameShape s = qlr::StretchFrameShape(f);
    EXPECT_EQ(s.Dashed, (qlr::TIntRect{100, 50, 201, 151}));
    EXPECT_EQ(s.Handles[qlr::kHandleTopLeft - 1], (qlr::TIntRect{92, 42, 99, 49}));
    EXPECT_EQ(s.Handles[qlr::kHandleRight - 1], (qlr::TIntRect{202, 97, 209, 104}));
    EXPECT_EQ(s.Handles[qlr::kHandleBottom - 1], (qlr::TIntRect{147, 152, 154, 159}));
    const qlr::TRotateSkewFrameShape r = qlr::RotateSkewFrameShape(f);
    // The first rotate corner box spans -5 to +4 around the top-left corner (100, 50). The second
    // edge bar is a 2-pixel-wide bar at x 205 to 206 beside the right edge.
    EXPECT_EQ(r.Corners[0].Box, (qlr::TIntRect{95, 45, 104, 54}));
    EXPECT_EQ(r.Corners[0].StartDegrees, 90);
    EXPECT_EQ(r.EdgeBars[1], (qlr::TIntRect{205, 97, 206, 104}));
}

} // namespace
} // namespace qlrtest
