/*
 * Tests the point-mode commands of TGlyphEditModel: adding midpoints, deleting points, removing
 * and restoring points by number, and switching points on or off curve. Each test checks the undo
 * name, the points and contour ends afterwards, the selection, and the undo/redo round trip.
 * Selections and removal lists use point numbers from 1, while Ends() gives the 0-based index of
 * each contour's last point.
 */
#include "edit_model_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qlrtest {
namespace {

// Opens a glyph of a four-point square and a three-point on/off/on contour, so the two contours
// end at indices 3 and 6.
class PointOpsTest : public EditFontFixture {
protected:
    // Contour 1: points 1-4 (a square), contour 2: points 5-7.
    qlr::TGlyphEditModel& OpenPoints() {
        qlr::TGlyphEditModel& m = Open({Square(0, 0, 100), {On(200, 0), Off(250, 80), On(300, 0)}});
        // Commands only act in this mode, as CommandsNeedPointModeAndASelection shows.
        m.SetEditMode(false);
        return m;
    }
    void Select(std::vector<uint16_t> points) { model->SetPointSelection(points); }
};

TEST_F(PointOpsTest, AddPointsPutsMidpointsAfterTheSelectedPoints) {
    qlr::TGlyphEditModel& m = OpenPoints();
    const std::vector<qlr::TGlyphPoint> before = Points();
    // Point 1 is (0,0), point 4 is (0,100), the square's last, and point 6 is the off-curve
    // (250,80).
    Select({1, 4, 6});
    m.AddPoints();
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Add points");
    // After 1: mid of 1 and 2. After 4 (the last): mid of 4 and 1. After 6
    // (off-curve): mid of 6 and 7, off-curve like 6.
    ExpectNear(Points(), {On(0, 0), On(50, 0), On(100, 0), On(100, 100), On(0, 100), On(0, 50),
                          On(200, 0), Off(250, 80), Off(275, 40), On(300, 0)});
    // The square grew to six points (indices 0-5), the second contour to four (6-9).
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{5, 9}));
    // The new points end up with numbers 2, 6 and 9 and become the selection.
    EXPECT_EQ(m.SelectedPoints().ToVector(), (std::vector<uint16_t>{2, 6, 9}));
    m.UndoEdit();
    ExpectNear(Points(), before, 0);
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6}));
    m.RedoEdit();
    EXPECT_EQ(Points().size(), 10u);
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{5, 9}));
}

TEST_F(PointOpsTest, DeletePointsNeverTakesTheFirstOrLastPointOfAContour) {
    qlr::TGlyphEditModel& m = OpenPoints();
    Select({5, 6, 7}); // all of a three-point contour
    // Points 5 and 7 are this contour's first and last, so only 6 is deleted, which leaves two
    // points and ends {3, 5}.
    m.DeletePoints();
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Delete points");
    ExpectNear(Points(), {On(0, 0), On(100, 0), On(100, 100), On(0, 100), On(200, 0), On(300, 0)});
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 5}));
    EXPECT_TRUE(m.SelectedPoints().Empty());
    m.UndoEdit();
    EXPECT_EQ(Points()[5], Off(250, 80));
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6}));
    Select({1, 4});
    // Points 1 and 4 are the first and last of the square, so nothing qualifies; an unchanged undo
    // position shows that no command was recorded.
    const int32_t position = m.UndoOption().Position();
    m.DeletePoints(); // nothing left to delete: no action
    EXPECT_EQ(m.UndoOption().Position(), position);
    EXPECT_EQ(Points().size(), 7u);
}

TEST_F(PointOpsTest, RemoveThenUndoPutsEveryPointBackInItsContour) {
    // Contour 1: points 1-5, contour 2: points 6-9, contour 3: points 10-12.
    const std::vector<Contour> contours = {{On(0, 0), On(1, 0), On(2, 0), On(3, 0), On(4, 0)},
                                           {On(10, 0), On(11, 0), On(12, 0), On(13, 0)},
                                           {On(20, 0), Off(21, 0), On(22, 0)}};
    // Unlike DeletePoints, RemovePoints takes first and last points too. For {2,3,5,7,8}, contour
    // 1 keeps two points (end 1), contour 2 keeps two (end 3) and contour 3 keeps all three (end
    // 6).
    const struct {
        std::vector<uint16_t> removed;
        std::vector<uint16_t> endsAfter;
    } cases[] = {
        {{2, 3, 5, 7, 8}, {1, 3, 6}}, // neighbours, a last point, two of the second contour
        {{6}, {4, 7, 10}},            // the first point of the second contour
        {{5, 6}, {3, 6, 9}},          // the last of one contour and the first of the next
        {{1, 6, 10}, {3, 6, 8}},      // the first point of every contour
        {{9, 10, 11}, {4, 7, 8}},     // across a boundary, leaving one point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.removed));
        qlr::TGlyphEditModel& m = Open(contours);
        const std::vector<qlr::TGlyphPoint> before = Points();
        m.RunCommand("Delete points", [&] { m.RemovePoints(c.removed); });
        EXPECT_EQ(Ends(), c.endsAfter);
        std::vector<qlr::TGlyphPoint> expected;
        // Drops every point whose 1-based number, i + 1, is in the removed list.
        for (size_t i = 0; i < before.size(); ++i)
            if (std::find(c.removed.begin(), c.removed.end(), i + 1) == c.removed.end())
                expected.push_back(before[i]);
        ExpectNear(Points(), expected, 0);
        m.UndoEdit();
        ExpectNear(Points(), before, 0);
        EXPECT_EQ(Ends(), (std::vector<uint16_t>{4, 8, 11}));
        // Undo also selects the points it put back.
        EXPECT_EQ(m.SelectedPoints().ToVector(), c.removed);
        m.RedoEdit();
        ExpectNear(Points(), expected, 0);
        EXPECT_EQ(Ends(), c.endsAfter);
    }
}

TEST_F(PointOpsTest, RestoringAPointOutsideItsContourDoesNothing) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 10), Square(50, 50, 10)});
    const std::vector<qlr::TGlyphPoint> before = Points();
    const std::vector<qlr::TGlyphPoint> one = {On(5, 5)};
    const struct {
        uint16_t number, contour;
    } cases[] = {{2, 2}, {8, 1}, {10, 2}, {0, 1}, {3, 0}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.number << " in " << c.contour);
        const uint16_t number[] = {c.number}, contour[] = {c.contour};
        m.RestorePoints(number, contour, one);
        ExpectNear(Points(), before, 0);
        EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 7}));
    }
}

TEST_F(PointOpsTest, RemovingEveryPointOfAContourIsRefused) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 10), {On(50, 50)}});
    // 5 is the only point of its contour, the second list holds the invalid number 0, and 9 is
    // past the end; all three calls leave the five points.
    m.RemovePoints(std::vector<uint16_t>{5});
    m.RemovePoints(std::vector<uint16_t>{0, 1});
    m.RemovePoints(std::vector<uint16_t>{9});
    EXPECT_EQ(Points().size(), 5u);
}

TEST_F(PointOpsTest, OnAndOffCurveRecordTheOldFlags) {
    qlr::TGlyphEditModel& m = OpenPoints();
    Select({2, 6});
    // Points()[1] and Points()[5] are points 2 and 6, counted from 0.
    m.SetPointsOnCurve(false);
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Off curve");
    EXPECT_EQ(Points()[1].OnCurve, 0);
    EXPECT_EQ(Points()[5].OnCurve, 0);
    m.SetPointsOnCurve(true);
    EXPECT_EQ(m.UndoOption().GetUndoName(), "On curve");
    EXPECT_EQ(Points()[1].OnCurve, 1);
    EXPECT_EQ(Points()[5].OnCurve, 1);
    m.UndoEdit();
    EXPECT_EQ(Points()[1].OnCurve, 0);
    EXPECT_EQ(Points()[5].OnCurve, 0);
    m.UndoEdit();
    EXPECT_EQ(Points()[1].OnCurve, 1);
    // Each point's own old flag is restored, not one flag for all of them.
    EXPECT_EQ(Points()[5].OnCurve, 0); // it was off curve before either command
    m.RedoEdit();
    m.RedoEdit();
    EXPECT_EQ(Points()[5].OnCurve, 1);
    EXPECT_EQ(m.SelectedPoints().ToVector(), (std::vector<uint16_t>{2, 6}));
}

TEST_F(PointOpsTest, CommandsNeedPointModeAndASelection) {
    qlr::TGlyphEditModel& m = OpenPoints();
    // No selection yet, so none of these three records anything.
    m.AddPoints();
    m.DeletePoints();
    m.SetPointsOnCurve(true);
    // In contour mode, AddPoints does nothing even with a point selected.
    m.SetEditMode(true);
    m.SelectContour(1);
    m.SelectPoint(1);
    m.AddPoints();
    EXPECT_FALSE(m.UndoOption().CanUndo());
    EXPECT_EQ(Points().size(), 7u);
}

TEST_F(PointOpsTest, AGlyphHoldsAtMost65535Points) {
    Contour big;
    for (int k = 0; k < 65534; ++k)
        big.push_back(On(k % 1000, k / 1000));
    qlr::TGlyphEditModel& m = Open({big});
    m.SetEditMode(false);
    Select({1, 2});
    // 65534 points plus two midpoints would exceed 65535, so the whole command is refused with a
    // message.
    m.AddPoints();
    EXPECT_EQ(Points().size(), 65534u);
    EXPECT_TRUE(messages.Contains("65535 points"));
    Select({1});
    // One midpoint reaches exactly 65535 points, the last at index 65534.
    m.AddPoints();
    EXPECT_EQ(Points().size(), 65535u);
    EXPECT_EQ(Ends().back(), 65534);
}

} // namespace
} // namespace qlrtest
