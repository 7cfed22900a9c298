/*
 * Drives TEditInteraction with synthetic mouse, ruler, key and double-click events on a model
 * opened through EditFontFixture. Each test checks the resulting selection, tool state, frame
 * type, drag preview, undo entry, guides, metrics or font points. Snapping and live redraw are off
 * by default, and tests that need them switch them on after SetUp. Click and Drag wrap the press,
 * move and release sequence, and pixel numbers follow the zoom 1000 mapping noted above the class.
 */
#include "edit_model_fixture.h"
#include "glyphedit/model/interaction.h"

#include <gtest/gtest.h>

namespace qlrtest {
namespace {

using qlr::TDevicePoint;
using qlr::TEditInteraction;
namespace ts = qlr::tool_state;

// Zoom 1000 in a 400 x 400 area: font (x, y) is pixel (200 + x, 200 - y).
class InteractionTest : public EditFontFixture {
protected:
    // With snapping and live redraw off, a drag moves contours by exactly the mouse offset and
    // writes the font on release.
    void SetUp() override {
        EditFontFixture::SetUp();
        qlr::CurrentSettings().SnapToGridlines = false;
        qlr::CurrentSettings().RedrawWhileMoving = false;
    }
    // Setting both back to true keeps the changed global settings from reaching later tests.
    void TearDown() override {
        qlr::CurrentSettings().SnapToGridlines = true;
        qlr::CurrentSettings().RedrawWhileMoving = true;
    }
    // Contour 1: the square (0, 0)-(100, 100), pixels 200 ... 300 and 100 ... 200.
    // Contour 2: a square far to the left, pixels 50 ... 80.
    TEditInteraction& OpenTwo() {
        // Any test that opens another font must build a new TEditInteraction on the new model, as
        // the tests further down do.
        Open({Square(0, 0, 100), Square(-150, 120, 30)});
        ui = std::make_unique<TEditInteraction>(*model);
        return *ui;
    }
    // Press and release at one point, so no move is seen and the press counts as a click.
    void Click(TDevicePoint p, bool shift = false) {
        ui->MouseDown(p, true, shift);
        ui->MouseUp(p);
    }
    // The midpoint move, using integer division, means the interaction sees two moves before the
    // release, as a real drag would.
    void Drag(TDevicePoint from, TDevicePoint to, bool shift = false) {
        ui->MouseDown(from, true, shift);
        ui->MouseMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2}, true);
        ui->MouseMove(to, true);
        ui->MouseUp(to);
    }
    std::unique_ptr<TEditInteraction> ui;
};

// Pixel (250, 150) lies inside contour 1. Clicking the selected contour again flips between the
// stretch and rotate/skew frames.
TEST_F(InteractionTest, ClickSelectsAndClickingTheSelectionSwitchesTheFrameType) {
    OpenTwo();
    Click({250, 150});
    EXPECT_EQ(model->SelectedContours().ToVector(), (std::vector<uint16_t>{1}));
    EXPECT_EQ(model->FrameType(), qlr::kFrameStretch);
    EXPECT_EQ(model->StatusText, "Contour : [1] with 4 Points");
    Click({250, 150});
    EXPECT_EQ(model->FrameType(), qlr::kFrameRotateSkew);
    Click({250, 150});
    EXPECT_EQ(model->FrameType(), qlr::kFrameStretch);
    Click({390, 390}); // nothing there
    EXPECT_TRUE(model->SelectedContours().Empty());
    EXPECT_EQ(model->ToolState(), ts::kIdle);
}

// A 4 pixel move leaves the press a click, with no undo entry. At 5 pixels the contour frame {200,
// 100, 300, 200} is previewed shifted by 5, and at one pixel per unit the release moves the points
// by 5 font units.
TEST_F(InteractionTest, FourPixelsAreStillAClickFiveMoveTheContour) {
    OpenTwo();
    ui->MouseDown({250, 150}, true, false);
    ui->MouseMove({254, 150}, true);
    EXPECT_EQ(model->ToolState(), ts::kPressedContour);
    ui->MouseUp({254, 150});
    EXPECT_FALSE(model->UndoOption().CanUndo());
    ui->MouseDown({250, 150}, true, false);
    ui->MouseMove({255, 150}, true);
    EXPECT_EQ(model->ToolState(), ts::kMovingContours);
    EXPECT_EQ(ui->Preview().Shape, qlr::TDragPreview::Kind::MovedFrame);
    EXPECT_EQ(ui->Preview().Rect, (qlr::TIntRect{205, 100, 305, 200}));
    ui->MouseUp({255, 150});
    EXPECT_EQ(model->UndoOption().GetUndoName(), "Move contours");
    EXPECT_EQ(Points()[0], On(5, 0));
    // Contour 1 has four points, so index 4 is the first point of contour 2.
    EXPECT_EQ(Points()[4], On(-150, 120)); // the other contour stays
}

TEST_F(InteractionTest, LiveRedrawMovesOnlyThePictureUntilRelease) {
    qlr::CurrentSettings().RedrawWhileMoving = true;
    OpenTwo();
    Click({250, 150});
    ui->MouseDown({250, 150}, true, false);
    ui->MouseMove({270, 150}, true);
    ASSERT_TRUE(model->LiveOffset().has_value());
    // Shifted 20 pixels, contour 1 spans pixels 220 ... 320, so 315 hits it only in the live
    // picture.
    EXPECT_EQ(model->ContourAt(315, 150), 1); // the polygons show the moved contour
    EXPECT_EQ(Points()[0], On(0, 0));         // the font does not
    ui->MouseUp({270, 150});
    EXPECT_FALSE(model->LiveOffset().has_value());
    EXPECT_EQ(Points()[0], On(20, 0));
    model->UndoEdit();
    EXPECT_EQ(Points()[0], On(0, 0));
}

TEST_F(InteractionTest, SnappingPutsTheMovedFrameOnAGuide) {
    qlr::CurrentSettings().SnapToGridlines = true;
    OpenTwo();
    guides.AddVertical(30); // pixel 230
    Click({250, 150});
    // The left edge would land on pixel 227, 3 short of the guide at 230, and snaps onto it.
    Drag({250, 150}, {277, 150}); // left edge to 227, three pixels short of the guide
    EXPECT_EQ(Points()[0], On(30, 0));
}

TEST_F(InteractionTest, SnappingWithLiveRedrawMeasuresFromTheFrameAtThePress) {
    qlr::CurrentSettings().SnapToGridlines = true;
    qlr::CurrentSettings().RedrawWhileMoving = true;
    OpenTwo();
    guides.AddVertical(30); // pixel 230
    Click({250, 150});
    ui->MouseDown({250, 150}, true, false);
    // The left edge (pixel 200 at the press) follows the mouse: 205, 212,
    // then 227, three pixels short of the guide, where it snaps on, and it
    // stays there while the mouse rests.
    const struct {
        int32_t mouseX;
        double liveDx;
    } moves[] = {{255, 5}, {262, 12}, {277, 30}, {277, 30}, {278, 30}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.mouseX);
        ui->MouseMove({move.mouseX, 150}, true);
        ASSERT_TRUE(model->LiveOffset().has_value());
        EXPECT_DOUBLE_EQ(model->LiveOffset()->Dx, move.liveDx);
        EXPECT_DOUBLE_EQ(model->LiveOffset()->Dy, 0);
    }
    ui->MouseUp({278, 150});
    EXPECT_FALSE(model->LiveOffset().has_value());
    EXPECT_EQ(Points()[0], On(30, 0));
    // Point 2, the square's far corner (100, 100), moved by the same 30 units.
    EXPECT_EQ(Points()[2], On(130, 100));
}

// Each pass reopens the font, so the two zoom paths start from the same state.
TEST_F(InteractionTest, AZoomChangeDuringALiveDragDropsTheMovedPicture) {
    qlr::CurrentSettings().RedrawWhileMoving = true;
    for (const bool fit : {false, true}) {
        SCOPED_TRACE(fit ? "zoom to fit" : "zoom");
        OpenTwo();
        Click({250, 150});
        ui->MouseDown({250, 150}, true, false);
        ui->MouseMove({270, 150}, true);
        ASSERT_TRUE(model->LiveOffset().has_value());
        if (fit)
            model->ZoomToFit();
        else
            model->SetZoom(500);
        EXPECT_FALSE(model->LiveOffset().has_value());
        EXPECT_EQ(model->ToolState(), ts::kIdle);
        // The polygons are those of the font's points again.
        const qlr::TViewMapping& view = model->View();
        // Font (5, 50) lies only in the unmoved contour. (115, 50) would be inside the contour
        // shifted by 20 units.
        EXPECT_EQ(model->ContourAt(view.PixelX(5), view.PixelY(50)), 1);
        EXPECT_EQ(model->ContourAt(view.PixelX(115), view.PixelY(50)), 0);
        // After the drop, the release changes nothing and leaves no undo entry.
        ui->MouseUp({270, 150});
        EXPECT_EQ(Points()[0], On(0, 0));
        EXPECT_FALSE(model->UndoOption().CanUndo());
    }
}

TEST_F(InteractionTest, LeavingALivePointDragElsewhereDropsTheMovedPicture) {
    qlr::CurrentSettings().RedrawWhileMoving = true;
    OpenTwo();
    // Point mode. The press at (200, 200) lands on point 1, font (0, 0).
    model->SetEditMode(false);
    ui->MouseDown({200, 200}, true, false); // point 1
    ui->MouseMove({220, 200}, true);
    ASSERT_TRUE(model->LiveOffset().has_value());
    model->SetToolState(ts::kIdle); // the window lost the focus
    EXPECT_FALSE(model->LiveOffset().has_value());
    ui->MouseUp({220, 200});
    EXPECT_EQ(Points()[0], On(0, 0));
}

// The first band spans pixels 10 ... 320 by 10 ... 210, which encloses both contours. The band 10
// ... 100 encloses only contour 2 (pixels 50 ... 80).
TEST_F(InteractionTest, RubberBandTogglesContoursAndInPointModeHiddenPoints) {
    OpenTwo();
    Drag({10, 10}, {320, 210});
    EXPECT_EQ(model->SelectedContours().ToVector(), (std::vector<uint16_t>{1, 2}));
    Drag({10, 10}, {100, 100}, true); // with Shift the selection is kept and toggled
    EXPECT_EQ(model->SelectedContours().ToVector(), (std::vector<uint16_t>{1}));
    Drag({10, 10}, {100, 100}); // without, a press on nothing clears it first
    EXPECT_EQ(model->SelectedContours().ToVector(), (std::vector<uint16_t>{2}));

    Open({{On(0, 0), Off(50, 80), On(100, 0)}});
    ui = std::make_unique<TEditInteraction>(*model);
    model->SetEditMode(false);
    model->SetShowAllPoints(false);
    // With hidden off-curve points, the band x 240 ... 270, y 100 ... 130 takes only the off-curve
    // point at pixel (250, 120).
    Drag({240, 100}, {270, 130});
    EXPECT_EQ(model->SelectedPoints().ToVector(), (std::vector<uint16_t>{2}));
}

TEST_F(InteractionTest, ShiftClickOnASelectedPointDeselectsOnlyIt) {
    Open({{On(0, 0), Off(50, 80), On(100, 0)}});
    ui = std::make_unique<TEditInteraction>(*model);
    model->SetEditMode(false);
    // Points 1 and 3 sit at pixels (200, 200) and (300, 200).
    Click({200, 200});
    Click({300, 200}, true);
    EXPECT_EQ(model->SelectedPoints().ToVector(), (std::vector<uint16_t>{1, 3}));
    Click({300, 200}, true);
    EXPECT_EQ(model->SelectedPoints().ToVector(), (std::vector<uint16_t>{1}));
    EXPECT_EQ(model->StatusText, "Point on Curve: [0,0]");
}

TEST_F(InteractionTest, PointDragMovesBySelectedPointsByTheMouseOffset) {
    Open({{On(0, 0), Off(50, 80), On(100, 0)}});
    ui = std::make_unique<TEditInteraction>(*model);
    model->SetEditMode(false);
    // At zoom 2000 the mouse offset (7, -3) pixels becomes (3.5, 1.5) font units, y flipped, so
    // (50, 80) goes to (53.5, 81.5).
    model->SetZoom(2000); // two pixels per unit: the offset is not rounded
    const qlr::TDevicePoint p = model->View().FontToPixel(50, 80);
    Drag(p, {p.X + 7, p.Y - 3});
    EXPECT_EQ(model->UndoOption().GetUndoName(), "Move points");
    EXPECT_EQ(Points()[1], Off(53.5, 81.5));
}

TEST_F(InteractionTest, ARightClickOnAnUnselectedContourSelectsItBeforeTheMenu) {
    OpenTwo();
    // A press with false as the second argument is the right-click this test names. (60, 60) lies
    // inside contour 2.
    EXPECT_EQ(ui->MouseDown({60, 60}, false, false), TEditInteraction::TPressResult::ContourMenu);
    EXPECT_EQ(model->SelectedContours().ToVector(), (std::vector<uint16_t>{2}));
    EXPECT_EQ(model->ToolState(), ts::kIdle);
    model->SetEditMode(false);
    EXPECT_EQ(ui->MouseDown({60, 60}, false, false), TEditInteraction::TPressResult::PointMenu);
}

TEST_F(InteractionTest, HandleDragsStretchAndRotate) {
    OpenTwo();
    Click({250, 150});
    // The right stretch handle: 2 ... 9 pixels right of the frame, at its middle.
    Drag({305, 150}, {405, 150});
    EXPECT_EQ(model->UndoOption().GetUndoName(), "Stretch contours");
    EXPECT_NEAR(Points()[1].X, 200, 1e-9);
    model->UndoEdit();
    Click({250, 150});                      // second click: rotation handles
    ui->MouseDown({305, 205}, true, false); // the bottom-right corner
    ui->MouseMove({305, 95}, true);
    EXPECT_EQ(ui->Preview().Shape, qlr::TDragPreview::Kind::Quadrilateral);
    EXPECT_EQ(model->StatusText.rfind("rotating: ", 0), 0u);
    ui->MouseUp({400, 400}); // the release uses the last drag point
    EXPECT_EQ(model->UndoOption().GetUndoName(), "Rotate contours");
    // From the bottom-right corner up to the top-right: a quarter turn
    // anticlockwise about the centre (50, 50).
    EXPECT_NEAR(Points()[0].X, 100, 1e-9);
    // Point 0 is (-50, -50) from the centre. A quarter turn anticlockwise gives (50, -50), that is
    // (100, 0).
    EXPECT_NEAR(Points()[0].Y, 0, 1e-9);
}

TEST_F(InteractionTest, AHandlePressedAndReleasedDoesNothing) {
    OpenTwo();
    Click({250, 150});
    // The second click presses and releases the right stretch handle at (305, 150) without moving.
    Click({305, 150});
    EXPECT_EQ(model->UndoOption().Position(), 0);
}

TEST_F(InteractionTest, GuidesArePulledFromTheRulersMovedAndRemoved) {
    OpenTwo();
    // A drag from the top ruler released at pixel y 50 adds a horizontal guide at font y 200 - 50
    // = 150.
    ui->RulerMouseDown(true, {100, -10}, true);
    ui->RulerMouseMove({100, 50});
    EXPECT_EQ(ui->Preview().Shape, qlr::TDragPreview::Kind::NewGuide);
    EXPECT_EQ(ui->Preview().LinePosition, 50);
    ui->RulerMouseUp({100, 50});
    EXPECT_EQ(guides.Horizontal(), (std::vector<int32_t>{150}));
    ui->RulerMouseDown(false, {-10, 100}, true);
    ui->RulerMouseUp({-5, 100}); // outside the drawing area: not added
    EXPECT_TRUE(guides.Vertical().empty());

    // Moving the guide: the drag starts once the mouse is more than 3 pixels
    // away from the reference in both directions.
    ui->MouseDown({200, 51}, true, false);
    // The 2 pixel x offset stays within 3, so LineDragState stays 0 although y moved by 29.
    ui->MouseMove({202, 80}, true);
    EXPECT_EQ(ui->LineDragState(), 0);
    ui->MouseMove({210, 80}, true);
    EXPECT_EQ(ui->LineDragState(), 3);
    ui->MouseUp({210, 80});
    // Released at pixel y 80, the guide goes to font y 200 - 80 = 120.
    EXPECT_EQ(guides.Horizontal(), (std::vector<int32_t>{120}));
    EXPECT_EQ(model->ToolState(), ts::kIdle);
    // Dragged above the window: removed.
    ui->MouseDown({200, 80}, true, false);
    ui->MouseMove({210, 40}, true);
    // Releasing at pixel y -3, above the drawing area, removes the guide.
    ui->MouseUp({210, -3});
    EXPECT_TRUE(guides.Horizontal().empty());
}

// The press at pixel x 550 is on the advance line (font 350).
TEST_F(InteractionTest, DraggingTheAdvanceLineLeftOfTheOriginGivesAPositiveWidth) {
    OpenTwo();
    // Glyph 2: advance 600, side bearing 100, xMin -150: origin at -250, advance at 350.
    ui->MouseDown({550, 10}, true, false);
    ui->MouseMove({500, 30}, true);
    // Pixel -100 is font -300, left of the origin at -250.
    ui->MouseMove({-100, 30}, true);
    EXPECT_EQ(ui->Preview().Shape, qlr::TDragPreview::Kind::MetricLine);
    ui->MouseUp({-100, 30});
    const uint32_t m = font->Hmtx->GetMetric(2);
    // The two lines trade roles. The origin becomes -300 and the advance line stays at -250, so
    // the advance is 50 and the side bearing is -150 - (-300) = 150.
    EXPECT_EQ(qlr::MetricAdvance(m), 50);
    EXPECT_EQ(qlr::MetricLeftSideBearing(m), 150);
}

TEST_F(InteractionTest, ZoomToolClickAndRectangle) {
    OpenTwo();
    model->SetToolState(ts::kZoomArmed);
    // A click with the zoom tool armed doubles the zoom from 1000 to 2000, then the tool goes back
    // to idle.
    Click({250, 150});
    EXPECT_EQ(model->Zoom(), 2000);
    EXPECT_EQ(model->ToolState(), ts::kIdle);
    model->SetToolState(ts::kZoomArmed);
    // Dragging a 200 by 50 pixel rectangle with the zoom tool armed sets the zoom to 4000.
    Drag({100, 100}, {300, 150});
    EXPECT_EQ(model->Zoom(), 4000);
}

TEST_F(InteractionTest, KeysRunTheCommandsOfTheMode) {
    OpenTwo();
    Click({250, 150});
    EXPECT_FALSE(ui->KeyDown(qlr::TEditKey::C, false, true, false)); // with Ctrl: ignored
    EXPECT_TRUE(ui->KeyDown(qlr::TEditKey::C, false, false, false));
    EXPECT_EQ(model->UndoOption().GetUndoName(), "Change direction");
    EXPECT_TRUE(ui->KeyDown(qlr::TEditKey::Delete, false, false, false));
    // Delete removed the selected contour 1, leaving one contour.
    EXPECT_EQ(model->ContourCount(), 1);
    EXPECT_FALSE(ui->KeyDown(qlr::TEditKey::Delete, false, false, false)); // nothing selected
    ui->DoubleClick();
    EXPECT_FALSE(model->ContourMode());
    // In point mode, pixel (50, 50) is the corner at font (-150, 150) of the remaining square.
    Click({50, 50});
    EXPECT_TRUE(ui->KeyDown(qlr::TEditKey::F, false, false, false));
    EXPECT_EQ(model->UndoOption().GetUndoName(), "Off curve");
    EXPECT_TRUE(ui->KeyDown(qlr::TEditKey::Insert, false, false, false));
    EXPECT_EQ(model->UndoOption().GetUndoName(), "Add points");
}

TEST_F(InteractionTest, BuildingAContourTakesPressesUntilEscape) {
    OpenTwo();
    model->NewUserDefinedContour();
    ui->MouseDown({100, 100}, true, false);
    // The second press has false as its second argument and adds point 2, which is off-curve.
    ui->MouseDown({150, 100}, false, false);
    ui->MouseMove({170, 120}, false);
    EXPECT_EQ(ui->NewContourMouse(), (TDevicePoint{170, 120}));
    ASSERT_EQ(model->NewContour().Count(), 2u);
    EXPECT_FALSE(model->NewContour().Points()[1].OnCurve);
    ui->DoubleClick(); // no mode change while building
    EXPECT_TRUE(model->ContourMode());
    EXPECT_TRUE(ui->KeyDown(qlr::TEditKey::Escape, false, false, false));
    EXPECT_EQ(model->ToolState(), ts::kIdle);
    // After Escape the model still holds two contours, the same count OpenTwo opened.
    EXPECT_EQ(model->ContourCount(), 2);
}

} // namespace
} // namespace qlrtest
