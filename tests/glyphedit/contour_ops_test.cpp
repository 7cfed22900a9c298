/*
 * Tests the contour commands of the glyph edit model. These are reversing, deleting, restoring at
 * given numbers, building a contour by clicks, and importing traced contours, together with the
 * guards that refuse them. Each test opens glyph 2 of the fixture font with known contours, runs
 * commands, and reads the outline back through Points and Ends. It then checks the undo name and
 * that undo and redo return the outline exactly. The commands act only on selected contours in
 * contour mode. In the wrong mode, with no selection, or when the end points do not cover the
 * points, they change nothing and leave no undo step.
 */
#include "edit_model_fixture.h"
#include "glyphedit/model/contour_block.h"

#include <gtest/gtest.h>

namespace qlrtest {
namespace {

class ContourOpsTest : public EditFontFixture {
protected:
    // Four contours of 4, 3, 5 and 3 points.
    qlr::TGlyphEditModel& OpenFour() {
        // The end points are 3, 6, 11 and 14, so contour 3 holds zero-based points 7 to 11.
        return Open({Square(0, 0, 100),
                     {On(200, 0), Off(250, 80), On(300, 0)},
                     {On(0, 200), On(10, 200), Off(20, 230), On(30, 200), On(40, 260)},
                     {On(-50, -50), On(-40, -50), On(-45, -40)}});
    }
};

TEST_F(ContourOpsTest, ReversingTwiceRestoresTheContour) {
    qlr::TGlyphEditModel& m = OpenFour();
    const std::vector<qlr::TGlyphPoint> before = Points();
    m.SelectContour(3);
    m.ChangeDirection();
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Change direction");
    const std::vector<qlr::TGlyphPoint> reversed = Points();
    // Contour 3 is reversed point for point without rotation, so its last point comes first.
    ExpectNear(std::vector(reversed.begin() + 7, reversed.begin() + 12),
               {On(40, 260), On(30, 200), Off(20, 230), On(10, 200), On(0, 200)}, 0);
    m.ChangeDirection();
    ExpectNear(Points(), before, 0);
    m.UndoEdit();
    // Two undos are needed, one for each reversal.
    m.UndoEdit();
    ExpectNear(Points(), before, 0);
}

TEST_F(ContourOpsTest, UndoOfDeleteContoursPutsThemBackAtTheirFormerNumbers) {
    qlr::TGlyphEditModel& m = OpenFour();
    const std::vector<qlr::TGlyphPoint> before = Points();
    // Selection order does not matter. Contours 2 and 4 go, which leaves the 4-point and 5-point
    // contours ending at 3 and 8.
    m.SelectContour(4);
    m.SelectContour(2);
    m.DeleteContours();
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Delete contours");
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 8}));
    EXPECT_TRUE(m.SelectedContours().Empty());
    m.UndoEdit();
    ExpectNear(Points(), before, 0);
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6, 11, 14}));
    // Undo also reselects the contours it brings back.
    EXPECT_EQ(m.SelectedContours().ToVector(), (std::vector<uint16_t>{2, 4}));
    m.RedoEdit();
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 8}));
    m.UndoEdit();
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6, 11, 14}));
}

TEST_F(ContourOpsTest, DeletingEveryContourLeavesAnEmptyGlyphOnClose) {
    qlr::TGlyphEditModel& m = OpenFour();
    for (uint16_t c = 1; c <= 4; ++c)
        m.SelectContour(c);
    m.DeleteContours();
    EXPECT_EQ(m.ContourCount(), 0);
    // CloseEditor returns true once no contours are left, and the glyph is stored as empty.
    EXPECT_TRUE(m.CloseEditor());
    EXPECT_EQ(font->Glyf->GetGlyphType(2), qlr::kGlyphEmpty);
}

TEST_F(ContourOpsTest, ClosingWithContoursLeavesTheGlyphSimple) {
    qlr::TGlyphEditModel& m = OpenFour();
    EXPECT_FALSE(m.CloseEditor());
    EXPECT_EQ(font->Glyf->GetGlyphType(2), qlr::kGlyphSimple);
}

TEST_F(ContourOpsTest, RestoreRefusesNumbersThatCannotBeTheFormerOnes) {
    qlr::TGlyphEditModel& m = OpenFour();
    const std::vector<uint8_t> block = qlr::BuildContourBlock(
        OutlineOf({Square(0, 0, 1), Square(5, 5, 1)}), std::vector<uint16_t>{1, 2}, 1000);
    struct Case {
        std::vector<uint16_t> numbers;
        bool inserted;
    };
    for (const Case& c : {Case{{1}, false}, Case{{0, 2}, false}, Case{{7, 2}, false},
                          Case{{3, 3}, false}, Case{{6, 5}, true}}) {
        const std::vector<uint16_t> restored =
            m.InsertContours(block, qlr::TGlyphEditModel::TInsertMode::Restore, c.numbers);
        EXPECT_EQ(!restored.empty(), c.inserted) << c.numbers.size();
    }
    // The pair went to numbers 6 and 5 in the order the numbers gave them.
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6, 11, 14, 18, 22}));
    // Point 15 starts contour 5, which holds the block's second square because the second number
    // given was 5.
    EXPECT_EQ(Points()[15], On(5, 5));
}

TEST_F(ContourOpsTest, ANewContourIsBuiltByClicking) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100)});
    m.SelectContour(1);
    // Starting a new contour clears the contour selection and enters the new-contour state.
    m.NewUserDefinedContour();
    EXPECT_EQ(m.ToolState(), qlr::tool_state::kNewContour);
    EXPECT_TRUE(m.SelectedContours().Empty());
    // The view is 400 pixels square at one pixel per font unit with font (0, 0) at its centre. So
    // font x is the pixel x minus 200 and font y is 200 minus the pixel y: (150, 250) maps to
    // (-50, -50).
    m.NewContourAddPoint(150, 250, true); // font (-50, -50)
    m.NewContourAddPoint(250.5, 250, false);
    m.NewContourApply(); // two points: nothing added, the state ends
    EXPECT_EQ(m.ToolState(), qlr::tool_state::kIdle);
    EXPECT_EQ(m.ContourCount(), 1);
    EXPECT_FALSE(m.UndoOption().CanUndo());

    m.NewUserDefinedContour();
    // Each new contour starts with an empty point list.
    EXPECT_EQ(m.NewContour().Count(), 0u);
    m.NewContourAddPoint(150, 250, true);
    m.NewContourAddPoint(250.5, 250, false);
    m.NewContourAddPoint(200, 300, true);
    m.NewContourAddPoint(1, 1, true);
    // NewContourBack drops the last click, (1, 1), which leaves three points, enough for Apply to
    // add a contour.
    m.NewContourBack();
    m.NewContourApply();
    EXPECT_EQ(m.UndoOption().GetUndoName(), "New contour");
    const std::vector<qlr::TGlyphPoint> points = Points();
    ExpectNear(std::vector(points.begin() + 4, points.end()),
               {On(-50, -50), Off(50.5, -50), On(0, -100)});
    EXPECT_EQ(m.SelectedContours().ToVector(), (std::vector<uint16_t>{2}));
    m.UndoEdit();
    EXPECT_EQ(m.ContourCount(), 1);

    m.NewUserDefinedContour();
    for (int k = 0; k < 5; ++k)
        m.NewContourAddPoint(k * 10, k * 7, true);
    m.NewContourCancel();
    EXPECT_EQ(m.ContourCount(), 1);
    m.NewContourAddPoint(1, 1, true); // not building any more
    // After Cancel the five points stay in NewContour, and further clicks are not added.
    EXPECT_EQ(m.NewContour().Count(), 5u);
}

TEST_F(ContourOpsTest, ImportedTracedContoursAreOneUndoStep) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100)});
    qlr::TTracedContours traced(3);
    traced[0].Points = {On(0, 0), On(10, 0), Off(5, 5)};
    traced[1].Points = {On(0, 0), On(1, 1)}; // too short: skipped
    traced[2].Points = {On(20, 20), On(30, 20), On(30, 30), On(20, 30)};
    int redraws = 0;
    m.Hooks.Redraw = [&] { ++redraws; };
    m.SelectContour(1);
    // A single redraw for the whole import, whatever the number of contours.
    m.ImportContours(traced);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Add converted bitmap");
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6, 10}));
    // Traced anticlockwise, they arrive clockwise from the same first point,
    // as TrueType's outer contours run.
    const std::vector<qlr::TGlyphPoint> points = Points();
    // The triangle (0,0), (10,0), (5,5) is reversed behind its first point into (0,0), (5,5),
    // (10,0).
    EXPECT_EQ(points[4], On(0, 0));
    EXPECT_EQ(points[5], Off(5, 5));
    EXPECT_EQ(std::vector<qlr::TGlyphPoint>(points.begin() + 7, points.end()),
              (std::vector<qlr::TGlyphPoint>{On(20, 20), On(20, 30), On(30, 30), On(30, 20)}));
    EXPECT_EQ(m.SelectedContours().ToVector(), (std::vector<uint16_t>{2, 3}));
    m.UndoEdit();
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3}));
    m.RedoEdit();
    EXPECT_EQ(Ends(), (std::vector<uint16_t>{3, 6, 10}));
    m.ImportContours({traced[1]});
    EXPECT_EQ(m.UndoOption().Position(), 1); // nothing to add: no step
}

TEST_F(ContourOpsTest, ContourCommandsNeedContourModeAndASelection) {
    qlr::TGlyphEditModel& m = OpenFour();
    // In contour mode with nothing selected these do nothing. Point mode then refuses them even
    // with a contour selected.
    m.ChangeDirection();
    m.DeleteContours();
    EXPECT_TRUE(m.CutContours().empty());
    m.SetEditMode(false);
    m.SelectPoint(1);
    m.SelectContour(1);
    m.ChangeDirection();
    m.DeleteContours();
    EXPECT_FALSE(m.UndoOption().CanUndo());
    EXPECT_EQ(m.ContourCount(), 4);
}

TEST_F(ContourOpsTest, AnOutlineWhoseContoursDoNotCoverItsPointsIsNotEdited) {
    qlr::TGlyphEditModel& m = OpenFour();
    qlr::TGlyphOutline broken = m.Outline();
    // An end point of 12 leaves points 13 and 14 outside any contour.
    broken.EndPoints.back() = 12; // two points belong to no contour
    font->Glyf->SetGlyphOutline(2, broken);
    m.SetEditMode(false);
    m.SetPointSelection(std::vector<uint16_t>{14, 15});
    m.AddPoints();
    m.DeletePoints();
    m.SetEditMode(true);
    m.SelectContour(4);
    m.DeleteContours();
    m.ChangeDirection();
    // The outline still has its 15 points, so neither the point commands nor the contour commands
    // ran.
    EXPECT_EQ(m.Outline().Points.size(), 15u);
    EXPECT_FALSE(m.UndoOption().CanUndo());
}

} // namespace
} // namespace qlrtest
