// The polygon builder's shortcuts give exactly what the piece-by-piece walk
// gives; only the work differs.
#include "raster/polygon_builder.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace qlr {
namespace {

// Both results as plain vectors, so the defaulted == compares every point and every contour length
// in order.
struct Output {
    std::vector<TDevicePoint> points;
    std::vector<int32_t> lengths;
    bool operator==(const Output&) const = default;
};

// Feeds each point with its on-curve flag, then the contour lengths, then builds against clip. Two
// calls that differ only in skip differ only in whether SkipRunsOutside is set.
Output Build(const std::vector<TDevicePoint>& points, const std::vector<uint8_t>& onCurve,
             const std::vector<int32_t>& contours, const TIntRect& clip, bool skip) {
    TPolygonBuilderOptions options;
    options.SkipRunsOutside = skip;
    TPolygonBuilder builder(options);
    for (size_t i = 0; i < points.size(); ++i)
        builder.AddPoint(points[i], onCurve[i] != 0);
    for (int32_t c : contours)
        builder.AddContour(c);
    const TPolygons p = builder.Build(clip);
    return {{p.Points.begin(), p.Points.end()}, {p.Lengths.begin(), p.Lengths.end()}};
}

TEST(PolygonBuilder, CurvesSkippedOutsideTheRectangleGiveTheSamePolygons) {
    // Curves of every size round a small rectangle (a cell of the overview),
    // many of them far larger than it, most of their pieces outside it.
    std::mt19937 random(20240613);
    // The rectangle spans x from -1 to 52 and y from 13 to 66. The points below are centred on
    // (26, 40), near its middle, so every curve passes around or through it.
    const TIntRect clip{-1, 13, 52, 66};
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        // At a spread of 5, every point lies within about 5 units of the rectangle. At a spread of
        // 200000, nearly every point and most of each curve lie outside it, which is where
        // skipping takes effect.
        const int32_t spread = std::uniform_int_distribution<int32_t>(5, 200000)(random);
        std::uniform_int_distribution<int32_t> coordinate(-spread, spread);
        std::vector<TDevicePoint> points;
        std::vector<uint8_t> onCurve;
        std::vector<int32_t> contours;
        for (int c = 0; c < 3; ++c) {
            const int32_t length = std::uniform_int_distribution<int32_t>(3, 12)(random);
            for (int32_t k = 0; k < length; ++k) {
                points.push_back({26 + coordinate(random), 40 + coordinate(random)});
                // About one point in three is on the curve, so runs of off-curve points are
                // common.
                onCurve.push_back(random() % 3 == 0);
            }
            contours.push_back(length);
        }
        // The input is the same and only the skipping differs, so any change in points or lengths
        // fails.
        EXPECT_EQ(Build(points, onCurve, contours, clip, true),
                  Build(points, onCurve, contours, clip, false));
    }
}

TEST(PolygonBuilder, ReservingInputPerOutlineGrowsGeometrically) {
    TPolygonBuilder builder({});
    size_t reallocations = 0;
    const TDevicePoint* last = nullptr;
    for (int outline = 0; outline < 1000; ++outline) {
        // Reserves room for one outline of 64 points before each is added. The input buffer moves
        // whenever this has to reallocate.
        builder.ReserveInput(64, 1);
        // Round 0 is left out because last is still null there.
        if (builder.InputPoints().data() != last && outline > 0)
            ++reallocations;
        for (int k = 0; k < 64; ++k)
            builder.AddPoint({k, outline}, true);
        builder.AddContour(64);
        // Recorded after the outline is added, so the next round's reserve is compared against the
        // buffer this round filled.
        last = builder.InputPoints().data();
    }
    // 1000 outlines of 64 points come to 64000 points. Doubling from 64 takes about 10
    // reallocations, while growing to the exact size each time would move the buffer about 999
    // times.
    EXPECT_LT(reallocations, 30u);
}

} // namespace
} // namespace qlr
