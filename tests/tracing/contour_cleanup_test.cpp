#include "trace_fixtures.h"
#include "tracing/boundary_follower.h"
#include "tracing/contour_cleanup.h"
#include "tracing/pixel_steps.h"

#include <gtest/gtest.h>
#include <vector>

namespace qlr {
namespace {

constexpr uint8_t On = kPointOnCurve;
constexpr uint8_t Off = kPointOffCurve;

struct P {
    int x, y;
    uint8_t type = On;
    friend bool operator==(const P&, const P&) = default;
};
using Contour = std::vector<P>;

TContourList ListOf(const std::vector<Contour>& contours) {
    TContourList list;
    for (const Contour& c : contours) {
        TScreenTrueTypePointList& l = list.Add();
        for (const P& p : c)
            l.Points.push_back({p.x, p.y, p.type});
    }
    return list;
}

std::vector<Contour> ContoursOf(const TContourList& list) {
    std::vector<Contour> out;
    for (const TScreenTrueTypePointList& l : list.Items) {
        Contour& c = out.emplace_back();
        for (const TScreenTrueTypePoint& p : l.Points)
            c.push_back({p.X, p.Y, p.Type});
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const P& p) {
    return os << "(" << p.x << "," << p.y << (p.type == Off ? ",off" : "") << ")";
}

TEST(RemoveKnees, StaircaseLosesItsInnerCorners) {
    // The outline of a three-row staircase, as the boundary walk gives it.
    const TRgbImage image =
        qlrtest::AsciiBitmap({"......", ".#....", ".##...", ".###..", "......"});
    TDynamicArray grid(image.Width(), image.Height());
    Binarise(image, 128, false, grid);
    ClassifyCorners(grid, true);
    TContourList list;
    FollowBoundaries(grid, true, 0, list);
    const Contour walked = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                            {3, 3}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 0}};
    for (TScreenTrueTypePoint& p : list.Items[0].Points)
        p.Type = On;
    ASSERT_EQ(ContoursOf(list), std::vector<Contour>{walked});
    RemoveKnees(list);
    EXPECT_EQ(
        ContoursOf(list),
        (std::vector<Contour>{
            {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {2, 1}, {1, 0}}}));
}

TEST(RemoveKnees, OnlyTheFourRightTurnsCount) {
    struct Case {
        Contour before, after;
    } cases[] = {
        // +x then +y, -x then -y, -y then +x, +y then -x: the corner goes.
        {{{0, 0}, {1, 0}, {1, 1}, {5, 5}}, {{0, 0}, {1, 1}, {5, 5}}},
        {{{5, 5}, {4, 5}, {4, 4}, {0, 0}}, {{5, 5}, {4, 4}, {0, 0}}},
        {{{0, 9}, {0, 8}, {1, 8}, {5, 5}}, {{0, 9}, {1, 8}, {5, 5}}},
        {{{0, 0}, {0, 1}, {-1, 1}, {-5, 9}}, {{0, 0}, {-1, 1}, {-5, 9}}},
        // Left turns and longer steps stay.
        {{{0, 0}, {0, 1}, {1, 1}, {5, 5}}, {{0, 0}, {0, 1}, {1, 1}, {5, 5}}},
        {{{0, 0}, {2, 0}, {2, 1}, {5, 5}}, {{0, 0}, {2, 0}, {2, 1}, {5, 5}}},
        // The walk wraps: the first point's neighbours are the last and the second.
        {{{1, 0}, {1, 1}, {5, 5}, {0, 0}}, {{1, 1}, {5, 5}, {0, 0}}},
    };
    for (const Case& c : cases) {
        TContourList list = ListOf({c.before});
        RemoveKnees(list);
        EXPECT_EQ(ContoursOf(list), std::vector<Contour>{c.after})
            << ::testing::PrintToString(c.before);
    }
}

TEST(DirectionAngle, DegreesFromNorthClockwiseWithYDown) {
    struct Case {
        double dx, dy, angle;
    } cases[] = {{0, 0, 0},  {0, 1, 0},    {1, 0, 90},    {0, -1, 180}, {-1, 0, 270},
                 {1, 1, 45}, {1, -1, 135}, {-1, -1, 225}, {-1, 1, 315}};
    for (const Case& c : cases)
        EXPECT_NEAR(DirectionAngle(c.dx, c.dy), c.angle, 1e-9) << c.dx << "," << c.dy;
}

TEST(RemoveStraightPoints, PointsInLineWithOnCurveNeighboursGo) {
    struct Case {
        double maxAngle;
        Contour before, after;
    } cases[] = {
        // Two points in the middle of sides; stops once 4 points remain.
        {7.5,
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        // The last point goes first, then the test wraps round to the first point.
        {7.5,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 7}, {0, 3}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        // A slight bend: within 7.5 degrees but not within 1.
        {7.5,
         {{0, 0}, {10, 1}, {20, 0}, {20, 10}, {10, 12}, {0, 10}},
         {{0, 0}, {20, 0}, {20, 10}, {10, 12}, {0, 10}}},
        {1,
         {{0, 0}, {10, 1}, {20, 0}, {20, 10}, {10, 12}, {0, 10}},
         {{0, 0}, {10, 1}, {20, 0}, {20, 10}, {10, 12}, {0, 10}}},
        // An off-curve neighbour keeps a point in line; the off-curve point
        // itself goes when its neighbours are on-curve.
        {7.5,
         {{0, 0}, {5, 0, Off}, {10, 0}, {15, 0}, {15, 10}, {0, 10}},
         {{0, 0}, {15, 0}, {15, 10}, {0, 10}}},
        {7.5,
         {{0, 0}, {5, 0}, {10, 0, Off}, {15, 5}, {15, 10}, {0, 10}},
         {{0, 0}, {5, 0}, {10, 0, Off}, {15, 5}, {15, 10}, {0, 10}}},
        // Contours of 4 points are left alone.
        {7.5, {{0, 0}, {5, 0}, {10, 0}, {5, 5}}, {{0, 0}, {5, 0}, {10, 0}, {5, 5}}},
    };
    for (const Case& c : cases) {
        TContourList list = ListOf({c.before});
        RemoveStraightPoints(list, c.maxAngle);
        EXPECT_EQ(ContoursOf(list), std::vector<Contour>{c.after})
            << ::testing::PrintToString(c.before) << " " << c.maxAngle;
    }
}

TEST(RemoveMidpoints, PointsWithinHalfAUnitOfTheirNeighboursMiddleGo) {
    struct Case {
        Contour before, after;
    } cases[] = {
        {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        // Half a unit off in both directions still counts; further does not.
        {{{0, 0}, {5, 0, Off}, {11, 1}, {10, 10}, {0, 10}}, {{0, 0}, {11, 1}, {10, 10}, {0, 10}}},
        {{{0, 0}, {6, 2}, {11, 1}, {10, 10}, {0, 10}},
         {{0, 0}, {6, 2}, {11, 1}, {10, 10}, {0, 10}}},
        {{{0, 0}, {5, 0}, {10, 0}, {5, 5}}, {{0, 0}, {5, 0}, {10, 0}, {5, 5}}},
    };
    for (const Case& c : cases) {
        TContourList list = ListOf({c.before});
        RemoveMidpoints(list);
        EXPECT_EQ(ContoursOf(list), std::vector<Contour>{c.after})
            << ::testing::PrintToString(c.before);
    }
}

TEST(RemoveDoublePoints, EqualNeighboursMerge) {
    struct Case {
        Contour before, after;
    } cases[] = {
        {{{0, 0}, {0, 0}, {5, 5}, {9, 0, Off}}, {{0, 0}, {5, 5}, {9, 0, Off}}},
        // Two equal off-curve points become one on-curve point.
        {{{0, 0}, {5, 5, Off}, {5, 5, Off}, {9, 0}}, {{0, 0}, {5, 5}, {9, 0}}},
        // An off-curve point before an equal on-curve point goes.
        {{{0, 0}, {5, 5, Off}, {5, 5}, {9, 0}}, {{0, 0}, {5, 5}, {9, 0}}},
        {{{0, 0}, {5, 5}, {5, 5, Off}, {9, 0}}, {{0, 0}, {5, 5}, {9, 0}}},
        // Three in a row.
        {{{0, 0}, {5, 5, Off}, {5, 5, Off}, {5, 5, Off}, {9, 0}}, {{0, 0}, {5, 5}, {9, 0}}},
        // The first point repeats the last one.
        {{{0, 0}, {5, 5}, {9, 0, Off}, {0, 0}}, {{5, 5}, {9, 0, Off}, {0, 0}}},
    };
    for (const Case& c : cases) {
        TContourList list = ListOf({c.before});
        RemoveDoublePoints(list);
        EXPECT_EQ(ContoursOf(list), std::vector<Contour>{c.after})
            << ::testing::PrintToString(c.before);
    }
}

TEST(RemoveSmallAndInvalidContours, DropByPointCount) {
    TContourList list = ListOf({{{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 0}}, {{0, 0}}, {}});
    RemoveInvalidContours(list);
    EXPECT_EQ(list.Count(), 1);
    list = ListOf({{{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 0}}, {{0, 0}}});
    RemoveSmallContours(list, 2);
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
} // namespace qlr
