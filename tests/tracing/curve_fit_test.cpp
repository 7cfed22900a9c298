#include "tracing/curve_fit.h"
#include "tracing/curve_samples.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace qlr {
namespace {

using TPoint = TCurveSamples::TPoint;

TEST(CurveSamples, SampleCountFollowsTheBend) {
    struct Case {
        TPoint c;
        int steps;
    } cases[] = {
        {{50, 0}, 2},                        // straight: B(0.5) is C itself
        {{50, 10}, 21},                      // B(0.5) lies 5 from C
        {{50, 0.124}, 2},                    // 4 x 0.062 rounds to 0, raised to 1
        {{50, 0.3}, 2},     {{50, 0.75}, 3}, // 4 x 0.375 = 1.5 rounds half to even: 2
        {{50, 1.25}, 3},                     // 2.5 rounds to 2 as well
        {{50, 1.75}, 5},                     // 3.5 rounds to 4
        {{50, 5000}, 1000},
    };
    for (const Case& c : cases) {
        TCurveSamples curve;
        curve.Build({0, 0}, c.c, {100, 0});
        EXPECT_EQ(curve.Steps(), c.steps) << c.c.Y;
        EXPECT_EQ(curve[0].X, 0);
        EXPECT_EQ(curve[curve.Steps()].X, 100);
    }
}

TEST(CurveSamples, SearchFindsTheFirstNearestSampleAhead) {
    TCurveSamples curve;
    curve.Build({0, 0}, {50, 0}, {100, 0}); // samples at x = 0, 50, 100
    struct Case {
        TPoint p;
        int k0;
        int index;
        bool ranOut;
    } cases[] = {
        {{10, 3}, 0, 0, false},   {{30, 3}, 0, 1, false},
        {{60, -3}, 1, 1, false},  {{10, 3}, 1, 1, false}, // only forward from the start
        {{99, 0}, 0, 2, true},                            // closer all the way to the end
        {{25, 0}, 0, 0, false},                           // a tie does not move on
        {{5000, 0}, 0, 0, false},                         // no sample comes within the first bound
    };
    for (const Case& c : cases) {
        const TCurveSamples::TSearch s = curve.Search(c.p, c.k0);
        EXPECT_EQ(s.Index, c.index) << c.p.X << "," << c.p.Y << " from " << c.k0;
        EXPECT_EQ(s.RanOut, c.ranOut) << c.p.X << "," << c.p.Y << " from " << c.k0;
    }
}

// Long searches cross blocks of samples without looking at each; they must
// still end exactly where the step-by-step search ends.
TEST(CurveSamples, BlockwiseSearchEqualsTheStepwiseSearch) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-4000, 4000);
    std::uniform_real_distribution<double> unit(-1, 1);
    int long_ = 0;
    for (int curveIndex = 0; curveIndex < 400; ++curveIndex) {
        const TPoint p0{std::round(coordinate(random)), std::round(coordinate(random))};
        const double span = std::pow(10.0, 1 + 2.5 * (unit(random) + 1) / 2);
        const TPoint p2{p0.X + std::round(span * unit(random)),
                        p0.Y + std::round(span * unit(random))};
        const TPoint c{(p0.X + p2.X) / 2 + span * unit(random),
                       (p0.Y + p2.Y) / 2 + span * unit(random)};
        TCurveSamples curve;
        curve.Build(p0, c, p2);
        for (int i = 0; i < 200; ++i) {
            // Points near the curve, round it, and far off; integer and not.
            const double t = (unit(random) + 1) / 2 * 1.4 - 0.2;
            const TPoint on = CurvePoint(p0, c, p2, t);
            const double spread = i % 4 == 0   ? 2
                                  : i % 4 == 1 ? span / 4
                                  : i % 4 == 2 ? span
                                               : 5 * span;
            TPoint p{on.X + spread * unit(random), on.Y + spread * unit(random)};
            if (i % 2)
                p = {std::round(p.X), std::round(p.Y)};
            const int k0 = int(random() % unsigned(curve.Steps() + 1)) * (i % 3 == 0 ? 0 : 1);
            const TCurveSamples::TSearch fast = curve.Search(p, k0);
            const TCurveSamples::TSearch plain = curve.SearchOneByOne(p, k0);
            ASSERT_EQ(fast.Index, plain.Index) << curveIndex << "/" << i;
            ASSERT_EQ(fast.RanOut, plain.RanOut) << curveIndex << "/" << i;
            long_ += plain.Index - k0 > 64;
        }
    }
    EXPECT_GT(long_, 1000); // the blockwise path was exercised
}

TScreenTrueTypePointList Contour(std::initializer_list<std::pair<int, int>> points) {
    TScreenTrueTypePointList list;
    for (auto [x, y] : points)
        list.Points.push_back({x, y, kPointUnclassified});
    return list;
}

TEST(CurveFitter, ParabolicRunFitsOneCurveBentTowardsIt) {
    // y = x² / 20 from (0, 0) to (20, 20). The fit starts from the chord and
    // stops once every point lies within the limit, so the control point has
    // moved from (10, 10) towards the curve's own (10, 0).
    TScreenTrueTypePointList points;
    for (int x = 0; x <= 20; ++x)
        points.Points.push_back({x, int(std::lround(x * x / 20.0)), kPointUnclassified});
    const std::atomic<bool> cancel{false};
    TCurveFitter fitter(2, 2, 50, cancel, nullptr, points.Count());
    fitter.Load(points);
    const TQuadraticFit fit = fitter.FitQuadratic(0, 20);
    EXPECT_LE(std::sqrt(fit.MaxDistance2), 2);
    EXPECT_LE(fit.Error, 2);
    EXPECT_LT(fit.ControlY, 10 - 2);
    EXPECT_GT(fit.Iterations, 1);
}

TEST(CurveFitter, ShortContoursBecomeLinesAndLimitsOfZeroGiveThePolygon) {
    const std::atomic<bool> cancel{false};
    {
        TCurveFitter fitter(2, 2, 50, cancel, nullptr, 3);
        TScreenTrueTypePointList out;
        ASSERT_TRUE(fitter.FitContour(Contour({{0, 0}, {0, 5}, {5, 5}}), out));
        // The segment 0..3 wraps round to the first point again.
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(out.Points[0].Type, kPointOnCurve);
    }
    {
        // A 4 x 4 square: with no error allowed every fit fails and the
        // contour splits down to segments of at most 3 steps.
        const TScreenTrueTypePointList square = Contour({{0, 0},
                                                         {0, 1},
                                                         {0, 2},
                                                         {0, 3},
                                                         {0, 4},
                                                         {1, 4},
                                                         {2, 4},
                                                         {3, 4},
                                                         {4, 4},
                                                         {4, 3},
                                                         {4, 2},
                                                         {4, 1},
                                                         {4, 0},
                                                         {3, 0},
                                                         {2, 0},
                                                         {1, 0}});
        TCurveFitter fitter(0, 0, 60, cancel, nullptr, square.Count());
        TScreenTrueTypePointList out;
        ASSERT_TRUE(fitter.FitContour(square, out));
        for (const TScreenTrueTypePoint& p : out.Points)
            EXPECT_EQ(p.Type, kPointOnCurve);
        EXPECT_EQ(out.Points.front().X, 0);
        EXPECT_EQ(out.Points.front().Y, 0);
        EXPECT_EQ(out.Points.back().X, 0); // back at the start
        EXPECT_EQ(out.Points.back().Y, 0);
    }
}

TEST(CurveFitter, CancelStopsBeforeTheNextFit) {
    std::atomic<bool> cancel{true};
    TCurveFitter fitter(2, 2, 50, cancel, nullptr, 4);
    TScreenTrueTypePointList out;
    EXPECT_FALSE(fitter.FitContour(Contour({{0, 0}, {0, 5}, {5, 5}, {5, 0}}), out));
    EXPECT_EQ(out.Count(), 0);
}

} // namespace
} // namespace qlr
