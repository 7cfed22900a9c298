/*
 * Checks the contour transforms of the glyph edit model. Low-level calls are checked with an
 * explicit contour list, wrapped by hand in BeginUpdate and EndUpdate to form one undo step. The
 * toolbar Apply commands and handle drags derive their origin from the selection frame and record
 * their own named actions. Also checked: undo and redo precision, repeating an edit, no-op and
 * refused inputs, point-mode position edits, and that every command does nothing when the
 * selection has no measured frame.
 */
#include "edit_model_fixture.h"
#include "glyphedit/model/transform_toolbar_state.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace qlrtest {
namespace {

using std::numbers::pi;

class TransformTest : public EditFontFixture {
protected:
    // Contour 1 a square, contour 2 a curve, contour 3 a small triangle.
    qlr::TGlyphEditModel& OpenThree() {
        // Point indexes 0 to 3 are the square, with (100,100) at index 2. Indexes 4 to 6 are the
        // curve and 7 to 9 the triangle.
        return Open({Square(0, 0, 100),
                     {On(200, 0), Off(250, 80), On(300, 0)},
                     {On(-50, -50), On(-40, -50), On(-45, -40)}});
    }
};

TEST_F(TransformTest, EachOperationMapsOnlyTheListedContours) {
    const uint16_t first[] = {1};
    struct Case {
        const char* name;
        std::function<void(qlr::TGlyphEditModel&)> run;
        qlr::TGlyphPoint corner; // where (100, 100) of contour 1 goes
    };
    // The corner values are consistent with these computations. Move: (100+10, 100-20). Stretch
    // about (50,50): 50 + 2*50 = 150 and 50 - 0.5*50 = 25. Rotation by pi/2 sends (100,100) to
    // (100,-100). Skew: 100 + 0.5*(100-20) = 140. With both skew factors set, only x is applied.
    const Case cases[] = {
        {"move",
         [&](auto& m) {
             m.MoveContours({10, 20}, first);
         },
         On(110, 80)},
        {"stretch",
         [&](auto& m) {
             m.StretchContours({{}, 2, -0.5, 50, 50}, first);
         },
         On(150, 25)},
        {"rotate",
         [&](auto& m) {
             m.RotateContours({pi / 2, 0, 0}, first);
         },
         On(100, -100)},
        {"skew x",
         [&](auto& m) {
             m.SkewContours({0.5, 0, 0, 20}, first);
         },
         On(140, 100)},
        {"skew y",
         [&](auto& m) {
             m.SkewContours({0, 0.5, 20, 0}, first);
         },
         On(100, 140)},
        {"skew both: x only",
         [&](auto& m) {
             m.SkewContours({0.5, 3, 0, 20}, first);
         },
         On(140, 100)},
    };
    // Each case checks that only contour 1 moves, with indexes 4 onward unchanged exactly. The
    // selection must become {1}, and undo and redo must reproduce the before and after points.
    for (const Case& c : cases) {
        qlr::TGlyphEditModel& m = OpenThree();
        const std::vector<qlr::TGlyphPoint> before = Points();
        m.UndoOption().BeginUpdate(c.name);
        c.run(m);
        m.UndoOption().EndUpdate();
        const std::vector<qlr::TGlyphPoint> after = Points();
        EXPECT_NEAR(after[2].X, c.corner.X, 1e-9) << c.name;
        EXPECT_NEAR(after[2].Y, c.corner.Y, 1e-9) << c.name;
        ExpectNear(std::vector(after.begin() + 4, after.end()),
                   std::vector(before.begin() + 4, before.end()), 0);
        EXPECT_EQ(m.SelectedContours().ToVector(), (std::vector<uint16_t>{1})) << c.name;
        m.UndoEdit();
        ExpectNear(Points(), before);
        m.RedoEdit();
        ExpectNear(Points(), after);
    }
}

TEST_F(TransformTest, UndoRecordsTheInverseNotTheOldPoints) {
    qlr::TGlyphEditModel& m = OpenThree();
    const std::vector<qlr::TGlyphPoint> before = Points();
    m.SelectContour(1);
    m.SelectContour(2);
    // Both contours turn about the centre of the shared selection frame.
    m.ApplyRotation(90); // about the frame centre
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Rotate contours");
    // 16 + 16 bytes per entry for a 24-byte record, a count and two numbers:
    // nothing near the size of the points themselves.
    EXPECT_EQ(m.UndoOption().MemoryUsed(), 2 * (24 + 2 + 4 + 16));
    m.UndoEdit();
    // Undo applies the recorded inverse transform instead of stored points, so the points come
    // back only to within rounding error.
    ExpectNear(Points(), before, 1e-9);
}

// The move is written to y as +5, so point 4 goes from (200,0) to (205,5). Each repeat re-applies
// the move to the recorded contour 2, ignoring the later selection of contour 3, and reselects
// contour 2. Each repeat is its own undo step, so three undos restore (200,0).
TEST_F(TransformTest, RepeatMovesTheSameContoursAgainEvenAfterTheSelectionChanged) {
    qlr::TGlyphEditModel& m = OpenThree();
    const uint16_t second[] = {2};
    m.UndoOption().BeginUpdate("Move contours");
    m.MoveContours({5, -5}, second);
    m.UndoOption().EndUpdate();
    m.SetContourSelection(std::vector<uint16_t>{3});
    ASSERT_TRUE(m.RepeatEdit());
    EXPECT_EQ(Points()[4], On(210, 10));
    EXPECT_EQ(m.SelectedContours().ToVector(), (std::vector<uint16_t>{2}));
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Move contours");
    ASSERT_TRUE(m.RepeatEdit());
    EXPECT_EQ(Points()[4], On(215, 15));
    m.UndoEdit();
    m.UndoEdit();
    m.UndoEdit();
    EXPECT_EQ(Points()[4], On(200, 0));
}

TEST_F(TransformTest, MirrorBothWaysTurnsHalfRoundTheFrameCentre) {
    qlr::TGlyphEditModel& m = OpenThree();
    m.SelectContour(1);
    const std::vector<qlr::TGlyphPoint> before = Points();
    // Mirroring in neither direction still records an action, yet leaves every point unchanged.
    m.ApplyMirror(false, false);
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Mirror contours");
    ExpectNear(Points(), before, 0);
    m.ApplyMirror(true, true);
    const qlr::TFontPoint c =
        m.View().ScreenToFont(m.SelectionFrame().Centre.X, m.SelectionFrame().Centre.Y);
    // Mirroring both ways maps p to 2c - p, and point 0 is (0,0), so it lands on twice the frame
    // centre.
    EXPECT_NEAR(Points()[0].X, 2 * c.X, 1e-9);
    EXPECT_NEAR(Points()[0].Y, 2 * c.Y, 1e-9);
}

TEST_F(TransformTest, ScaleSizeAndPositionWorkOnTheFrame) {
    qlr::TGlyphEditModel& m = OpenThree();
    m.SelectContour(1); // frame pixels 200 ... 300, 100 ... 200
    // Size sets the frame to 50 by 200 font units. Scale then takes percentages: 50 * 2 = 100 and
    // 200 * 0.5 = 100.
    m.ApplySize(50, 200);
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Resize contours");
    EXPECT_NEAR(Points()[2].X - Points()[0].X, 50, 1e-9);
    EXPECT_NEAR(Points()[2].Y - Points()[0].Y, 200, 1e-9);
    m.ApplyScale(200, 50);
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Stretch contours");
    EXPECT_NEAR(Points()[2].X - Points()[0].X, 100, 1e-9);
    EXPECT_NEAR(Points()[2].Y - Points()[0].Y, 100, 1e-9);
    m.ApplyPosition(-30, 40, qlr::TCheckState::Grayed);
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Move contours");
    EXPECT_NEAR(Points()[0].X, -30, 1e-9); // the lower-left corner lands on (X, Y)
    EXPECT_NEAR(Points()[0].Y, 40, 1e-9);
    // A missing X keeps the current x and moves only in y.
    m.ApplyPosition(std::nullopt, 0, qlr::TCheckState::Grayed);
    EXPECT_NEAR(Points()[0].X, -30, 1e-9);
    EXPECT_NEAR(Points()[0].Y, 0, 1e-9);
}

TEST_F(TransformTest, SkewWithBothValuesIsOneActionOfTwoSkews) {
    qlr::TGlyphEditModel& m = Open({Square(-50, -50, 100)});
    m.SelectContour(1);
    int redraws = 0;
    m.Hooks.Redraw = [&] { ++redraws; };
    m.ApplySkew(0.5, 0.5);
    EXPECT_EQ(redraws, 1); // locked while both run
    EXPECT_EQ(m.UndoOption().Position(), 1);
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Skew contours");
    // (50, 50): x first, 50 + 0.5 * 50 = 75; then y on the skewed point, 50 + 0.5 * 75.
    EXPECT_NEAR(Points()[2].X, 75, 1e-9);
    EXPECT_NEAR(Points()[2].Y, 87.5, 1e-9);
    // All-zero skew factors record nothing, so the single earlier step is still the one undone.
    m.ApplySkew(0, 0);
    EXPECT_EQ(m.UndoOption().Position(), 1);
    m.UndoEdit();
    EXPECT_NEAR(Points()[2].X, 50, 1e-9);
    EXPECT_NEAR(Points()[2].Y, 50, 1e-9);
}

TEST_F(TransformTest, PositionInPointModeMovesEachPointAndSetsTheFlags) {
    qlr::TGlyphEditModel& m = OpenThree();
    m.SetEditMode(false);
    m.SelectPoint(2);
    m.SelectPoint(6);
    // Points 2 and 6 are indexes 1 and 5. Unchecked makes both off-curve, and X becomes 7 while
    // each keeps its own y.
    m.ApplyPosition(7, std::nullopt, qlr::TCheckState::Unchecked);
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Change points");
    EXPECT_EQ(Points()[1], Off(7, 0));
    EXPECT_EQ(Points()[5], Off(7, 80)); // y unchanged
    m.UndoEdit();
    EXPECT_EQ(Points()[1], On(100, 0));
    EXPECT_EQ(Points()[5], Off(250, 80));
    m.ApplyRotation(90); // only Position works in point mode
    EXPECT_FALSE(m.UndoOption().CanUndo());
}

TEST_F(TransformTest, AZeroScaleIsRefusedBecauseItCouldNotBeUndone) {
    qlr::TGlyphEditModel& m = OpenThree();
    m.SelectContour(1);
    // A zero scale and a subnormal 1e-320 scale are both refused, leaving no undo step and the
    // corner unchanged.
    m.ApplyScale(0, 100);
    m.ApplyScale(1e-320, 100);
    EXPECT_FALSE(m.UndoOption().CanUndo());
    EXPECT_EQ(Points()[2], On(100, 100));
}

TEST_F(TransformTest, WithoutAMeasuredFrameTheContourCommandsDoNothing) {
    // A contour far beyond what the drawing can hold at this zoom: the redraw
    // has no rectangles, so the selection has no frame to work from.
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100), Square(4e9, 0, 10)});
    m.SelectContour(1);
    ASSERT_FALSE(m.SelectionFrame().Visible);
    const qlr::TTransformToolbarState toolbar = qlr::UpdateTransformToolbar(m);
    EXPECT_FALSE(toolbar.ContourPagesEnabled);
    EXPECT_FALSE(toolbar.PositionEnabled);
    const std::vector<qlr::TGlyphPoint> before = Points();
    const std::function<void()> commands[] = {
        [&] { m.ApplyPosition(10, 10, qlr::TCheckState::Grayed); },
        [&] { m.ApplyRotation(90); },
        [&] { m.ApplyScale(200, 50); },
        [&] { m.ApplyMirror(true, true); },
        [&] { m.ApplySize(50, 50); },
        [&] { m.ApplySkew(1, 1); },
        [&] { m.FinishContourMove(10, 10); },
        [&] {
            m.FinishHandleDrag(qlr::kHandleRight, {305, 150}, {405, 150});
        },
    };
    // SCOPED_TRACE reports which command broke if a point moved or an undo step appeared.
    for (size_t k = 0; k < std::size(commands); ++k) {
        SCOPED_TRACE(k);
        commands[k]();
        ExpectNear(Points(), before, 0);
        EXPECT_FALSE(m.UndoOption().CanUndo());
    }
}

TEST_F(TransformTest, MovesAndTransformsKeepTheInstructions) {
    // None of these commands changes the point count or order, so the instructions must survive
    // every one of them.
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100)}, 2, {0xB0, 0x01});
    m.SelectContour(1);
    m.ApplyRotation(45);
    m.ApplyScale(50, 50);
    m.ApplySkew(1, 0);
    m.FinishContourMove(5, 5);
    m.SetEditMode(false);
    m.SelectPoint(1);
    m.FinishPointMove(3, 0);
    EXPECT_EQ(m.Outline().Instructions, (std::vector<uint8_t>{0xB0, 0x01}));
}

TEST_F(TransformTest, HandleDragsOfBothFrameTypes) {
    qlr::TGlyphEditModel& m = Open({Square(0, 0, 100)}); // frame 200 ... 300, 100 ... 200
    m.SelectContour(1);
    // Dragging the right handle 100 pixels across the 100-pixel frame doubles the width, so point
    // 1 goes from x 100 to 200.
    m.FinishHandleDrag(qlr::kHandleRight, {305, 150}, {405, 150});
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Stretch contours");
    EXPECT_NEAR(Points()[1].X, 200, 1e-9);
    m.UndoEdit();
    m.SetFrameType(qlr::kFrameRotateSkew);
    // On the rotate/skew frame, moving the top bar 50 pixels right skews the top edge (point 3) by
    // 50 while the bottom (point 0) stays. A corner drag rotates instead.
    m.FinishHandleDrag(qlr::kHandleTop, {250, 95}, {300, 95});
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Skew contours");
    EXPECT_NEAR(Points()[3].X, 50, 1e-9); // the top edge moved right by 50
    EXPECT_NEAR(Points()[0].X, 0, 1e-9);
    m.UndoEdit();
    m.FinishHandleDrag(qlr::kHandleBottomRight, {305, 205}, {195, 205});
    EXPECT_EQ(m.UndoOption().GetUndoName(), "Rotate contours");
}

} // namespace
} // namespace qlrtest
