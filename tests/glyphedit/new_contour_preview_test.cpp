/*
 * Tests BuildNewContourPreview, which turns the contour being drawn, a view mapping, the mouse
 * position in pixels and a closed flag into point marks and a device-space polyline. The path
 * starts at the first point and follows lines or sampled curves. It ends at the mouse, or back at
 * the first point when closed.
 */
#include "edit_model_fixture.h"
#include "glyphedit/model/new_contour_preview.h"

#include <gtest/gtest.h>

namespace qlrtest {
namespace {

// With zoom 1000 on a 400x400 view, the tests see font (0, 0) at pixel (200, 200) and (100, 0) at
// (300, 200): one unit per pixel, with y flipped.
qlr::TViewMapping UnitView() {
    qlr::TViewMapping v;
    v.Zoom = 1000;
    v.Width = v.Height = 400;
    v.UpdateScrollRanges();
    return v;
}

qlr::TTrueTypeContour ContourOf(std::initializer_list<qlr::TTrueTypePoint> points) {
    qlr::TTrueTypeContour c;
    for (const qlr::TTrueTypePoint& p : points)
        c.AddPoint(p);
    return c;
}

TEST(NewContourPreview, StraightLinesEndAtTheMouse) {
    const qlr::TNewContourPreview p = qlr::BuildNewContourPreview(
        ContourOf({{0, 0, true}, {100, 0, true}}), UnitView(), {300, 300}, false);
    ASSERT_EQ(p.Marks.size(), 2u);
    EXPECT_TRUE(p.Marks[0].First);
    EXPECT_FALSE(p.Marks[1].First);
    // (0,0) becomes (200,200) and (100,0) becomes (300,200); the mouse (300,300) is already in
    // pixels and is appended as it is.
    EXPECT_EQ(p.Path, (std::vector<qlr::TDevicePoint>{{200, 200}, {300, 200}, {300, 300}}));
    EXPECT_EQ(p.Mouse, (qlr::TDevicePoint{300, 300}));
}

TEST(NewContourPreview, CurvesThroughOffCurvePointsAndClosing) {
    // On, off, on: one curve; closed, back to the first point.
    const qlr::TTrueTypeContour c = ContourOf({{0, 0, true}, {50, 100, false}, {100, 0, true}});
    const qlr::TNewContourPreview open = qlr::BuildNewContourPreview(c, UnitView(), {0, 0}, false);
    // More than five entries means the curve was sampled, not drawn as one chord.
    ASSERT_GT(open.Path.size(), 5u);
    EXPECT_EQ(open.Path.front(), (qlr::TDevicePoint{200, 200}));
    // The curve's middle (t = 1/2) lies at (50, 50): pixel (250, 150).
    EXPECT_NE(std::find(open.Path.begin(), open.Path.end(), qlr::TDevicePoint{250, 150}),
              open.Path.end());
    EXPECT_EQ(open.Path.back(), (qlr::TDevicePoint{0, 0}));
    const qlr::TNewContourPreview closed = qlr::BuildNewContourPreview(c, UnitView(), {0, 0}, true);
    EXPECT_EQ(closed.Path.back(), (qlr::TDevicePoint{200, 200}));
    EXPECT_EQ(closed.Marks[1].OnCurve, false);
    // A trailing off-curve point waits for its end: straight lines until then.
    const qlr::TNewContourPreview trailing = qlr::BuildNewContourPreview(
        ContourOf({{0, 0, true}, {50, 100, false}}), UnitView(), {10, 10}, false);
    EXPECT_EQ(trailing.Path, (std::vector<qlr::TDevicePoint>{{200, 200}, {250, 100}, {10, 10}}));
    // An empty contour gives no path, even with a mouse position.
    EXPECT_TRUE(qlr::BuildNewContourPreview({}, UnitView(), {1, 1}, false).Path.empty());
}

} // namespace
} // namespace qlrtest
