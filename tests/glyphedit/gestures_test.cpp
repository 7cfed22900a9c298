#include "edit_model_fixture.h"
#include "glyphedit/model/gestures.h"
#include "glyphedit/model/selection_frame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qlrtest {
namespace {

using qlr::TDevicePoint;
using std::numbers::pi;

// Zoom 1000 in a 400 x 400 area: font (x, y) is pixel (200 + x, 200 - y).
qlr::TViewMapping UnitView(double zoom = 1000) {
    qlr::TViewMapping v;
    v.Zoom = zoom;
    v.Width = v.Height = 400;
    v.UpdateScrollRanges();
    return v;
}

TEST(DragThreshold, FourPixelsAreAClickFiveADrag) {
    struct Case {
        TDevicePoint current;
        bool drag;
    };
    for (const Case& c : {Case{{104, 100}, false}, Case{{105, 100}, true}, Case{{96, 100}, false},
                          Case{{95, 100}, true}, Case{{100, 104}, false}, Case{{100, 105}, true},
                          Case{{100, 95}, true}, Case{{104, 104}, false}})
        EXPECT_EQ(qlr::BeyondDragThreshold({100, 100}, c.current), c.drag)
            << c.current.X << "," << c.current.Y;
}

TEST(ContourMove, TheFrameCornerLandsOnWholeFontUnits) {
    const qlr::TViewMapping v = UnitView(300); // 0.3 pixels per unit
    const qlr::TIntRect frame{137, 80, 260, 190};
    for (int dx = -7; dx <= 7; dx += 3) {
        const qlr::TOffsetRecord o = qlr::ContourMoveOffset(v, frame, dx, 2 * dx);
        const qlr::TFontPoint corner = v.ScreenToFont(frame.Left, frame.Top);
        const double x = corner.X + o.Dx, y = corner.Y - o.Dy;
        EXPECT_NEAR(x, std::nearbyint(x), 1e-9) << dx;
        EXPECT_NEAR(y, std::nearbyint(y), 1e-9) << dx;
        EXPECT_NEAR(o.Dx, dx / 0.3, 1 / 0.3) << dx; // within a pixel of the mouse
    }
}

TEST(PointMove, OffsetIsTheMouseInFontUnitsNotRounded) {
    const qlr::TOffsetRecord o = qlr::PointMoveOffset(UnitView(300), 3, -2);
    EXPECT_DOUBLE_EQ(o.Dx, 10);
    EXPECT_DOUBLE_EQ(o.Dy, -2000.0 / 300);
}

TEST(StretchHandle, ScalesAndAnchorsByHandle) {
    const qlr::TViewMapping v = UnitView();
    const qlr::TIntRect frame{100, 100, 300, 200}; // font x -100 ... 100, y 0 ... 100
    struct Case {
        int handle;
        int32_t dx, dy;
        double sx, sy, ax, ay;
    };
    const Case cases[] = {
        {qlr::kHandleNone, 30, 40, 1, 1, 0, 50},
        {qlr::kHandleTopLeft, -20, -10, 1.1, 1.1, 100, 0},
        {qlr::kHandleTop, 99, -50, 1, 1.5, 0, 0},
        {qlr::kHandleTopRight, 20, 0, 1, 1, -100, 0}, // corner: the smaller magnitude
        {qlr::kHandleRight, 100, 0, 1.5, 1, -100, 50},
        {qlr::kHandleBottomRight, 50, 50, 1.25, 1.25, -100, 100},
        {qlr::kHandleBottom, 0, -50, 1, 0.5, 0, 100},
        {qlr::kHandleBottomLeft, 40, 10, 0.8, 0.8, 100, 100},
        {qlr::kHandleLeft, 300, 0, -0.5, 1, 100, 50}, // dragged past the other edge: mirrored
    };
    for (const Case& c : cases) {
        const qlr::TStretchRecord s = qlr::StretchFromHandle(c.handle, frame, c.dx, c.dy, v);
        EXPECT_DOUBLE_EQ(s.ScaleX, c.sx) << c.handle;
        EXPECT_DOUBLE_EQ(s.ScaleY, c.sy) << c.handle;
        if (c.handle != qlr::kHandleNone) {
            EXPECT_DOUBLE_EQ(s.AnchorX, c.ax) << c.handle;
            EXPECT_DOUBLE_EQ(s.AnchorY, c.ay) << c.handle;
        }
    }
    EXPECT_EQ(qlr::StretchFromHandle(qlr::kHandleNone, frame, 30, 40, v).Frame,
              (qlr::TIntRect{130, 140, 330, 240}));
    EXPECT_EQ(qlr::StretchFromHandle(qlr::kHandleLeft, frame, 300, 0, v).Frame,
              (qlr::TIntRect{300, 100, 400, 200}));
}

TEST(StretchHandle, ScalesStopAtOneHundredth) {
    const qlr::TViewMapping v = UnitView();
    const qlr::TIntRect frame{100, 100, 1100, 1100};
    // A frame dragged to a thousandth of its size.
    qlr::TStretchRecord s = qlr::StretchFromHandle(qlr::kHandleBottomRight, frame, -999, -999, v);
    EXPECT_DOUBLE_EQ(s.ScaleX, 0.01);
    EXPECT_DOUBLE_EQ(s.ScaleY, 0.01);
    s = qlr::StretchFromHandle(qlr::kHandleRight, frame, -1000, 0, v); // exactly 0
    EXPECT_DOUBLE_EQ(s.ScaleX, 0.01);
    s = qlr::StretchFromHandle(qlr::kHandleRight, frame, -1005, 0, v); // -0.005
    EXPECT_DOUBLE_EQ(s.ScaleX, -0.01);
    // A corner keeps each sign but takes the smaller magnitude.
    s = qlr::StretchFromHandle(qlr::kHandleBottomRight, frame, -1500, 500, v);
    EXPECT_DOUBLE_EQ(s.ScaleX, -0.5);
    EXPECT_DOUBLE_EQ(s.ScaleY, 0.5);
    // A frame without width counts as one pixel wide.
    s = qlr::StretchFromHandle(qlr::kHandleRight, {100, 100, 100, 200}, 3, 0, v);
    EXPECT_DOUBLE_EQ(s.ScaleX, 4);
}

TEST(Rotation, AnglesFromTheDownwardVerticalTowardsTheRight) {
    const TDevicePoint c{100, 100};
    struct Case {
        double x, y, angle;
    };
    for (const Case& k : {Case{100, 150, 0}, Case{150, 150, pi / 4}, Case{150, 100, pi / 2},
                          Case{150, 50, 3 * pi / 4}, Case{100, 50, pi}, Case{50, 50, 5 * pi / 4},
                          Case{50, 100, 3 * pi / 2}, Case{50, 150, -pi / 4}, Case{100, 100, 0}})
        EXPECT_NEAR(qlr::AngleAt(c, k.x, k.y), k.angle, 1e-12) << k.x << "," << k.y;
    EXPECT_NEAR(qlr::RotationDragAngle(3 * pi / 2, 0), pi / 2, 1e-12);
    EXPECT_NEAR(qlr::RotationDragAngle(0, 3 * pi / 2), -pi / 2, 1e-12);
    EXPECT_NEAR(qlr::RotationDragAngle(0, pi), pi, 1e-12);
}

TEST(Rotation, ReleaseTurnsClockwiseWhenTheMouseGoesClockwise) {
    const qlr::TViewMapping v = UnitView();
    // From below the centre round to its left: clockwise on the screen.
    const qlr::TRotationRecord r = qlr::RotationFromDrag({200, 200}, {200, 250}, {150, 200}, v);
    EXPECT_NEAR(r.Angle, -3 * pi / 2, 1e-12); // start - drag: the same turn as +pi/2
    EXPECT_EQ(r.CentreX, 0);
    EXPECT_EQ(r.CentreY, 0);
    const auto q = qlr::RotatedFramePreview({100, 100, 300, 200}, {200, 150}, pi / 2);
    EXPECT_NEAR(q[0].X, 150, 1e-9); // the top-left corner turned anticlockwise on screen
    EXPECT_NEAR(q[0].Y, 250, 1e-9);
}

TEST(Skew, FactorsAndAnchorsByEdgeHandle) {
    const qlr::TViewMapping v = UnitView();
    const qlr::TIntRect frame{100, 100, 300, 200}; // 200 x 100 pixels
    struct Case {
        int handle;
        double fx, fy, ax, ay;
    };
    const Case cases[] = {
        {qlr::kHandleTop, 0.2, 0, 0, 0},       // anchor: the bottom edge (y 0)
        {qlr::kHandleBottom, -0.2, 0, 0, 100}, // the top edge (y 100)
        {qlr::kHandleRight, 0, -0.05, -100, 50},
        {qlr::kHandleLeft, 0, 0.05, 100, 50},
    };
    for (const Case& c : cases) {
        const qlr::TSkewRecord s = qlr::SkewFromHandle(c.handle, frame, 20, 10, v);
        EXPECT_DOUBLE_EQ(s.FactorX, c.fx) << c.handle;
        EXPECT_DOUBLE_EQ(s.FactorY, c.fy) << c.handle;
        if (c.fx != 0) {
            EXPECT_DOUBLE_EQ(s.AnchorY, c.ay) << c.handle;
        } else {
            EXPECT_DOUBLE_EQ(s.AnchorX, c.ax) << c.handle;
        }
    }
    EXPECT_EQ(qlr::SkewShift(qlr::kHandleTop, 20, 10), 20);
    EXPECT_EQ(qlr::SkewShift(qlr::kHandleLeft, 20, 10), 10);
    const auto q = qlr::SkewedFramePreview(qlr::kHandleRight, frame, 20, 10);
    EXPECT_EQ(q[1], (TDevicePoint{300, 110}));
    EXPECT_EQ(q[0], (TDevicePoint{100, 100}));
}

TEST(Snapping, FirstGuideWithANearPositionWinsThenTheNearestPosition) {
    struct Case {
        std::vector<int32_t> positions, guides;
        int32_t adjustment;
    };
    const Case cases[] = {
        {{100, 200}, {105}, 5},
        {{100, 200}, {111}, 0},       // 11 pixels: too far
        {{100, 200}, {110}, 10},      // exactly 10: near enough
        {{100, 107}, {104}, -3},      // nearest of the two
        {{100, 200}, {195, 101}, -5}, // the first guide with a candidate, not the nearest
        {{100}, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qlr::SnapAdjustment(c.positions, c.guides), c.adjustment);
}

TEST(Snapping, AContourDragPutsTheNearestFrameEdgeOnTheGuide) {
    const qlr::TViewMapping v = UnitView();
    qlr::TGuideLines g;
    g.AddHorizontal(-20); // pixel row 220
    g.AddVertical(0);     // pixel column 200
    const TDevicePoint snapped = qlr::SnapContourDrag({100, 100, 150, 150}, {0, 0}, {53, 66}, g, v);
    // Edges after the move: left 153, right 203 -> column 200; bottom 216 -> row 220.
    EXPECT_EQ(snapped, (TDevicePoint{50, 70}));
    EXPECT_EQ(qlr::SnapStretchDrag(qlr::kHandleTop, {100, 100, 150, 150}, {0, 0}, {53, 66}, g, v),
              (TDevicePoint{53, 66})); // the top edge (row 166) is 54 pixels away
}

TEST(ZoomTool, ClickDoublesRectangleFillsTheWindow) {
    qlr::TViewMapping v = UnitView(100);
    qlr::TZoomChange z = qlr::ZoomToolResult(v, false, {300, 100}, {300, 100});
    EXPECT_EQ(z.Zoom, 200);
    EXPECT_EQ(z.HPos, 200); // the click comes to the centre
    EXPECT_EQ(z.VPos, -200);
    z = qlr::ZoomToolResult(v, true, {100, 100}, {200, 150}); // 100 x 50
    EXPECT_EQ(z.Zoom, 400);
    EXPECT_EQ(z.HPos, -200);
    z = qlr::ZoomToolResult(v, true, {100, 100}, {104, 300}); // too narrow: doubles
    EXPECT_EQ(z.Zoom, 200);
    v.Zoom = 100000;
    EXPECT_EQ(qlr::ZoomToolResult(v, false, {0, 0}, {0, 0}).Zoom, 128000);
}

class MetricDropTest : public EditFontFixture {};

TEST_F(MetricDropTest, NewAdvanceAndSideBearingFromADroppedLine) {
    // Glyph 2: advance 600, side bearing 100; its xMin becomes 50 (origin at -50).
    struct Case {
        int line;
        int32_t x;
        uint16_t advance;
        int16_t lsb;
    };
    const Case cases[] = {
        {qlr::kMetricAdvance, 700, 750, 100},
        {qlr::kMetricAdvance, -50, 0, 100},
        {qlr::kMetricAdvance, -100, 50, 150}, // left of the origin: the origin moves there
        {qlr::kMetricOrigin, 0, 550, 50},
        {qlr::kMetricOrigin, 600, 50, -500}, // past the advance line: it becomes the origin
    };
    for (const Case& c : cases) {
        Open({Square(50, 0, 100)});
        font->Hmtx->SetMetric(2, qlr::MakeMetric(600, 100));
        model->DropMetricLine(c.line, c.x);
        const uint32_t m = font->Hmtx->GetMetric(2);
        EXPECT_EQ(qlr::MetricAdvance(m), c.advance) << c.line << " at " << c.x;
        EXPECT_EQ(qlr::MetricLeftSideBearing(m), c.lsb) << c.line << " at " << c.x;
        // One undoable step that puts the old metrics back, and redo the new ones.
        EXPECT_EQ(model->UndoOption().GetUndoName(), "Change metrics");
        EXPECT_FALSE(model->UndoOption().CanRepeat());
        model->UndoEdit();
        EXPECT_EQ(font->Hmtx->GetMetric(2), qlr::MakeMetric(600, 100));
        model->RedoEdit();
        EXPECT_EQ(font->Hmtx->GetMetric(2), m);
    }
    // A line dropped where it was changes nothing and records nothing.
    Open({Square(50, 0, 100)});
    font->Hmtx->SetMetric(2, qlr::MakeMetric(600, 100));
    model->DropMetricLine(qlr::kMetricAdvance, 550);
    EXPECT_FALSE(model->UndoOption().CanUndo());
    // Metrics the table cannot hold are not written.
    Open({Square(50, 0, 100)});
    font->Hmtx->SetMetric(2, qlr::MakeMetric(600, 100));
    model->DropMetricLine(qlr::kMetricAdvance, 70000);
    EXPECT_EQ(qlr::MetricAdvance(font->Hmtx->GetMetric(2)), 600);
    EXPECT_FALSE(model->UndoOption().CanUndo());
}

TEST(GuideLines, AtMostOneHundredOfEachKind) {
    qlr::TGuideLines g;
    for (int k = 0; k < 100; ++k)
        EXPECT_TRUE(g.AddHorizontal(k));
    EXPECT_FALSE(g.AddHorizontal(500));
    EXPECT_TRUE(g.AddVertical(1));
    g.RemoveHorizontal(1);
    EXPECT_EQ(g.Horizontal().front(), 1);
    g.MoveVertical(1, -40);
    g.MoveVertical(2, 99); // no such guide
    EXPECT_EQ(g.Vertical(), (std::vector<int32_t>{-40}));
    g.SetVisible(false);
    g.Reset();
    EXPECT_TRUE(g.Horizontal().empty());
    EXPECT_TRUE(g.Visible());
}

} // namespace
} // namespace qlrtest
