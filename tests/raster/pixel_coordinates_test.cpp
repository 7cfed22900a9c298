#include "raster/pixel_coordinates.h"
#include "raster/pixel_coordinates_simple.h"
#include "raster/raster_error.h"
#include "raster_test_support.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

using qlrtest::PolygonCopy;
using qlrtest::Rectangle;
using qlrtest::WindingAt;

constexpr TIntRect kHugeClip{-1000000000, -1000000000, 1000000000, 1000000000};

// Font units map to device units one to one, font y = 0 at device y = 0.
TPixelCoordinates Unscaled(const TIntRect& clip = kHugeClip) {
    TPixelCoordinates pc;
    pc.ClipRect = clip;
    return pc;
}

PolygonCopy Polygons(const std::vector<TGlyphPoint>& points, const std::vector<uint16_t>& ends,
                     const TIntRect& clip = kHugeClip) {
    TPixelCoordinates pc = Unscaled(clip);
    pc.AddGlyphPoints(points, ends);
    return PolygonCopy(pc.BuildPolygons());
}

std::vector<TDevicePoint> Device(std::initializer_list<TDevicePoint> points) {
    return points;
}

TEST(PixelCoordinates, MapsFontUnitsToDevicePointsRoundingHalvesToEven) {
    TPixelCoordinates pc = Unscaled();
    pc.ScaleX = 0.5;
    pc.ScaleY = 0.5;
    pc.Height = 11; // font y = 0 at device y = 11 div 2 + OriginY = 2
    pc.OriginX = 10;
    pc.OriginY = -3;
    // x * 0.5: 1.5 -> 2, 2.5 -> 2, -1.5 -> -2; y * 0.5: 0.5 -> 0, 3.5 -> 4, -2.5 -> -2.
    pc.AddGlyphPoints(std::vector<TGlyphPoint>{{1, 3, 1}, {1, 5, 7}, {1, -3, -5}},
                      std::vector<uint16_t>{2});
    const PolygonCopy p(pc.BuildPolygons());
    EXPECT_EQ(p.points, Device({{12, 2}, {12, -2}, {8, 4}}));
}

TEST(PixelCoordinates, PlacesOutlinesByTheirTransform) {
    TPixelCoordinates pc = Unscaled();
    pc.ScaleX = pc.ScaleY = 2.0;
    TAffine quarterTurn; // (x, y) -> (-y, x), then moved by (0.25, 10.5)
    quarterTurn.XX = quarterTurn.YY = 0;
    quarterTurn.XY = 1;
    quarterTurn.YX = -1;
    quarterTurn.DX = 0.25;
    quarterTurn.DY = 10.5;
    pc.AddGlyphPoints(Rectangle(0, 0, 10, 20), std::vector<uint16_t>{3}, quarterTurn);
    // (0, 0) -> (0.25, 10.5) -> device (round(0.5), -21); (0, 20) -> (-19.75, 10.5) ...
    EXPECT_EQ(PolygonCopy(pc.BuildPolygons()).points,
              Device({{0, -21}, {-40, -21}, {-40, -41}, {0, -41}}));
    EXPECT_EQ(pc.GetBounds(), (TIntBox{-40, 21, 0, 41}));
}

TEST(PixelCoordinates, OffCurveOnlyContourIsTheSmoothCurveThroughTheMidpoints) {
    // Four control points of a square: the outline is the closed curve through
    // the midpoints of its sides.
    const PolygonCopy p = Polygons({{0, 0, 0}, {0, 0, 100}, {0, 100, 100}, {0, 100, 0}}, {3});
    ASSERT_EQ(p.lengths.size(), 1u);
    EXPECT_EQ(p.points.front(), (TDevicePoint{0, -50})); // starts at the first implied point
    for (const TDevicePoint m : {TDevicePoint{50, -100}, {100, -50}, {50, 0}})
        EXPECT_NE(std::find(p.points.begin(), p.points.end(), m), p.points.end());
    for (const TDevicePoint q : p.points) {
        // Between the diamond of the midpoints and the square of the control points.
        EXPECT_GE(std::abs(q.X - 50) + std::abs(q.Y + 50), 50);
        EXPECT_LE(std::max(std::abs(q.X - 50), std::abs(q.Y + 50)), 50);
    }
    EXPECT_GT(p.points.size(), 12u);
    EXPECT_NE(WindingAt(p.View(), 50.5, -49.5), 0);
    EXPECT_EQ(WindingAt(p.View(), 3.5, -3.5), 0); // the control square's corner stays empty
}

TEST(PixelCoordinates, ContoursOfOneOrTwoPointsDrawNothing) {
    // A single point, two on-curve points, two control points, then a triangle.
    const PolygonCopy p = Polygons({{1, 5, 5},
                                    {1, 0, 0},
                                    {1, 50, 50},
                                    {0, 0, 0},
                                    {0, 80, 0},
                                    {1, 0, 0},
                                    {1, 10, 0},
                                    {1, 0, 10}},
                                   {0, 2, 4, 7});
    ASSERT_EQ(p.lengths.size(), 1u);
    EXPECT_EQ(p.points, Device({{0, 0}, {10, 0}, {0, -10}}));
}

TEST(PixelCoordinates, FlatCurveIsTwoPiecesAndLargeCurvesAreCappedAt1000) {
    // Control point at the middle of the chord: the point at t = 1/2 is the
    // control point itself, and the curve is cut in two.
    const PolygonCopy flat = Polygons({{1, 0, 0}, {0, 50, 0}, {1, 100, 0}, {1, 50, 50}}, {3});
    EXPECT_EQ(flat.points, Device({{0, 0}, {50, 0}, {100, 0}, {50, -50}}));

    // The control point lies 10000 units from the curve: 40001 pieces wanted.
    const std::vector<TGlyphPoint> big{{1, 0, 0}, {0, 10000, 20000}, {1, 20000, 0}};
    const PolygonCopy capped = Polygons(big, {2});
    ASSERT_EQ(capped.lengths.size(), 1u);
    EXPECT_EQ(capped.points.size(), 1001u); // 1000 pieces, then the line back to the start

    TPixelCoordinatesGlyphSimple editor;
    editor.ClipRect = kHugeClip;
    editor.AddGlyphPoints(big, std::vector<uint16_t>{2});
    const TPolygons uncapped = editor.BuildPolygons();
    // Neighbouring pieces that round to the same point merge.
    EXPECT_GT(uncapped.Points.size(), 10000u);
    EXPECT_LE(uncapped.Points.size(), 40002u);
}

TEST(PixelCoordinates, OverlappingContoursUniteAndCounterWoundOnesCutHoles) {
    TPixelCoordinates pc = Unscaled();
    std::vector<TGlyphPoint> points = Rectangle(0, 0, 60, 60);
    for (const TGlyphPoint& q : Rectangle(40, 40, 100, 100)) // same direction, overlapping
        points.push_back(q);
    for (const TGlyphPoint& q : Rectangle(10, 10, 30, 30, false)) // the other direction, inside
        points.push_back(q);
    pc.AddGlyphPoints(points, std::vector<uint16_t>{3, 7, 11});
    const PolygonCopy p(pc.BuildPolygons());
    ASSERT_EQ(p.lengths.size(), 3u);
    EXPECT_NE(WindingAt(p.View(), 5.5, -5.5), 0);   // first square only
    EXPECT_NE(WindingAt(p.View(), 50.5, -50.5), 0); // overlap: winding 2, filled
    EXPECT_EQ(std::abs(WindingAt(p.View(), 50.5, -50.5)), 2);
    EXPECT_EQ(WindingAt(p.View(), 20.5, -20.5), 0); // the hole
    EXPECT_EQ(WindingAt(p.View(), 80.5, -10.5), 0); // outside both
}

TEST(PixelCoordinates, ClipAreaInsideOneContourIsCoveredByCornerPointsOnly) {
    const TIntRect clip{100, 100, 150, 130};
    const PolygonCopy p = Polygons(Rectangle(-10000, -10000, 10000, 10000), {3}, clip);
    ASSERT_EQ(p.lengths.size(), 1u);
    const std::vector<TDevicePoint> corners{{95, 95}, {155, 95}, {155, 135}, {95, 135}};
    for (const TDevicePoint q : p.points)
        EXPECT_NE(std::find(corners.begin(), corners.end(), q), corners.end()) << q.X << "," << q.Y;
    for (int y = clip.Top; y < clip.Bottom; ++y)
        for (int x = clip.Left; x < clip.Right; ++x)
            ASSERT_NE(WindingAt(p.View(), x + 0.5, y + 0.5), 0) << x << "," << y;
}

TEST(PixelCoordinates, LongSegmentPassingNearACornerWindsRoundTheCorrectSide) {
    // A segment from far above-left to below-right that passes just outside the
    // top-right corner: its midpoint lies nearer the bottom-left corner, but the
    // clip area is on the segment's lower-left side and must stay filled.
    const TIntRect clip{0, 0, 10, 10};
    TPixelCoordinates pc = Unscaled(clip);
    // Device points (font y negated): A (-100000, -5300), B (200, 10), then round
    // below and back to A, enclosing the clip area.
    pc.AddGlyphPoints(
        std::vector<TGlyphPoint>{
            {1, -100000, 5300}, {1, 200, -10}, {1, 200, -1000}, {1, -100000, -1000}},
        std::vector<uint16_t>{3});
    const PolygonCopy p(pc.BuildPolygons());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_NE(WindingAt(p.View(), x + 0.5, y + 0.5), 0) << x << "," << y;
}

TEST(PixelCoordinates, BoundsSpanEveryPointOfEveryContour) {
    TPixelCoordinates pc = Unscaled();
    EXPECT_EQ(pc.GetBounds(), (TIntBox{}));
    pc.AddGlyphPoints(std::vector<TGlyphPoint>{{1, 1, 1}}, std::vector<uint16_t>{}); // no contours
    EXPECT_EQ(pc.GetBounds(), (TIntBox{}));
    // The control point rises above the on-curve points; a two-point contour counts too.
    pc.AddGlyphPoints(
        std::vector<TGlyphPoint>{
            {1, 0.5, 0}, {0, 50, 150.5}, {1, 100, 0}, {1, -2.5, -7}, {1, 1.5, -7.5}},
        std::vector<uint16_t>{2, 4});
    EXPECT_EQ(pc.GetBounds(), (TIntBox{-2, -8, 100, 150}));
}

TEST(PixelCoordinates, InconsistentEndPointsStayWithinThePoints) {
    // End points beyond the points and going backwards, as an edit in progress may leave them.
    const PolygonCopy p = Polygons(Rectangle(0, 0, 10, 10), {3, 1, 60000});
    ASSERT_EQ(p.lengths.size(), 1u);
    EXPECT_EQ(p.points.size(), 4u);
}

TEST(PixelCoordinates, CoordinatesBeyondTheDeviceRangeRaise) {
    TPixelCoordinates pc = Unscaled();
    pc.ScaleX = pc.ScaleY = 1e7;
    EXPECT_THROW(pc.AddGlyphPoints(Rectangle(0, 0, 1000, 1000), std::vector<uint16_t>{3}),
                 TRasterError);
    TPixelCoordinates shifted = Unscaled();
    shifted.OriginX = 2147483000;
    EXPECT_THROW(shifted.AddGlyphPoints(Rectangle(0, 0, 1000, 1000), std::vector<uint16_t>{3}),
                 TRasterError);
    TPixelCoordinates notANumber = Unscaled();
    notANumber.ScaleX = NAN;
    EXPECT_THROW(notANumber.AddGlyphPoints(Rectangle(0, 0, 10, 10), std::vector<uint16_t>{3}),
                 TRasterError);
    // Coordinates near the limits overflow the squared distances of the clipper.
    TPixelCoordinates far = Unscaled();
    far.AddGlyphPoints(
        std::vector<TGlyphPoint>{{1, -2.1e9, 2.1e9}, {1, 2.1e9, -2.1e9}, {1, 2.1e9, 2.1e9}},
        std::vector<uint16_t>{2});
    EXPECT_THROW(far.BuildPolygons(), TRasterError);
}

TEST(PixelCoordinatesGlyphSimple, TracksContoursRectanglesAndFontBounds) {
    TPixelCoordinatesGlyphSimple editor;
    editor.ClipRect = kHugeClip;
    editor.Height = 200; // font y = 0 at device y = 100
    editor.OriginX = 5;
    // Contour 1: one point; 2: a triangle; 3: two points; 4: a curve whose control
    // point lies at (50, 100), far above the curve's top at (50, 50).
    editor.AddGlyphPoints(std::vector<TGlyphPoint>{{1, 7, 7},
                                                   {1, 0, 0},
                                                   {1, 10, 0},
                                                   {1, 0, 10},
                                                   {1, -3.5, 2},
                                                   {1, 40, -20},
                                                   {1, 0, 0},
                                                   {0, 50, 100},
                                                   {1, 100, 0}},
                          std::vector<uint16_t>{0, 3, 5, 8});
    const TPolygons p = editor.BuildPolygons();
    EXPECT_EQ(p.Count(), 2u);
    EXPECT_EQ(editor.PolygonContours, (std::vector<uint16_t>{2, 4}));
    ASSERT_EQ(editor.ContourRects.size(), 4u);
    EXPECT_EQ(editor.ContourRects[0], (TIntRect{12, 93, 12, 93}));
    EXPECT_EQ(editor.ContourRects[1], (TIntRect{5, 90, 15, 100}));
    EXPECT_EQ(editor.ContourRects[2], (TIntRect{1, 98, 45, 120}));
    EXPECT_EQ(editor.ContourRects[3], (TIntRect{5, 50, 105, 100}));
    EXPECT_EQ(editor.FontBounds, (TIntRect{-4, -20, 100, 100}));
}

TEST(PixelCoordinatesGlyphSimple, ChosenCornersKeepTheirMargin) {
    // A triangle round the clip area whose one edge passes the top-right corner
    // from the top-left region to the bottom-right one: device points (-5, -40),
    // (60, 15), (-5, 15).
    const TIntRect clip{0, 0, 10, 10};
    const std::vector<TGlyphPoint> points{{1, -5, 40}, {1, 60, -15}, {1, -5, -15}};
    TPixelCoordinatesGlyphSimple editor;
    editor.ClipRect = clip;
    editor.AddGlyphPoints(points, std::vector<uint16_t>{2});
    const PolygonCopy e(editor.BuildPolygons());
    EXPECT_NE(std::find(e.points.begin(), e.points.end(), TDevicePoint{15, -5}), e.points.end());
    TPixelCoordinates font = Unscaled(clip);
    font.AddGlyphPoints(points, std::vector<uint16_t>{2});
    const PolygonCopy f(font.BuildPolygons());
    EXPECT_NE(std::find(f.points.begin(), f.points.end(), TDevicePoint{10, 0}), f.points.end());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            ASSERT_NE(WindingAt(e.View(), x + 0.5, y + 0.5), 0);
            ASSERT_NE(WindingAt(f.View(), x + 0.5, y + 0.5), 0);
        }
}

} // namespace
} // namespace qlr
