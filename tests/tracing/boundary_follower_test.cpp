/*
 * Tests FollowBoundaries together with the pixel steps that feed it. Follow binarises at 128,
 * clears the border, erodes or dilates, classifies corners and walks. Small ASCII bitmaps check
 * exact point sequences. Random bitmaps check that contours are closed chains of unit steps whose
 * signed areas add up to the ink. Further tests cover the diagonals switch, the direction of
 * holes, the minimum point count and ink grown back onto the border.
 */
#include "trace_fixtures.h"
#include "tracing/boundary_follower.h"
#include "tracing/pixel_steps.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace qlr {
namespace {

using Rows = std::vector<std::string>;
using Points = std::vector<std::pair<int, int>>;

// The grid is kept beside the contours so a test can look at what the walk left in its cells.
struct TTraced {
    TContourList contours;
    TDynamicArray grid{0, 0};
};

// The order matters: ClearBorder runs before ErodeDilate so a grow pass can put ink back on the
// border. ClassifyCorners must see the same diagonals flag as FollowBoundaries.
TTraced Follow(const TRgbImage& image, bool diagonals, int minimumPoints = 0, int grow = 0) {
    TTraced t;
    t.grid = TDynamicArray(image.Width(), image.Height());
    Binarise(image, 128, false, t.grid);
    ClearBorder(t.grid);
    ErodeDilate(t.grid, grow);
    ClassifyCorners(t.grid, diagonals);
    FollowBoundaries(t.grid, diagonals, minimumPoints, t.contours);
    return t;
}

Points PointsOf(const TScreenTrueTypePointList& list) {
    Points out;
    for (const TScreenTrueTypePoint& p : list.Points)
        out.push_back({p.X, p.Y});
    return out;
}

// Twice the area enclosed, positive for a contour that runs anticlockwise as
// seen on the screen (y downwards): down the left side first, as outer
// contours do.
long long TwiceArea(const TScreenTrueTypePointList& list) {
    // Shoelace sum. The single pixel of the first test gives (1,0),(1,1),(2,1),(2,0); the terms
    // are -1, 1, 2 and 0, which total 2, twice its area of 1.
    long long a = 0;
    const int n = list.Count();
    for (int i = 0; i < n; ++i) {
        const TScreenTrueTypePoint& p = list.Points[size_t(i)];
        const TScreenTrueTypePoint& q = list.Points[size_t((i + 1) % n)];
        a += (long long)q.X * p.Y - (long long)p.X * q.Y;
    }
    return a;
}

TEST(FollowBoundaries, OnePixelAndABarGiveTheirOutlines) {
    {
        const TTraced t = Follow(qlrtest::AsciiBitmap({"....", "..#.", "...."}), true);
        ASSERT_EQ(t.contours.Count(), 1);
        // The pixel at column 2, row 1 is outlined by x 1..2 and y 0..1, so the walk's coordinates
        // sit one below the pixel indices.
        EXPECT_EQ(PointsOf(t.contours.Items[0]), (Points{{1, 0}, {1, 1}, {2, 1}, {2, 0}}));
    }
    {
        // Without merging, the bar's top and bottom keep their middle corners (1,0) and (1,1), so
        // two pixels give 6 points.
        const TTraced t = Follow(qlrtest::AsciiBitmap({".....", ".##..", "....."}), false);
        ASSERT_EQ(t.contours.Count(), 1);
        EXPECT_EQ(PointsOf(t.contours.Items[0]),
                  (Points{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}}));
    }
}

// On any bitmap every boundary is walked exactly once: the contours are closed
// chains of unit steps, every corner is used up, and the areas (outer
// contours one way round, holes the other) add up to the ink.
TEST(FollowBoundaries, ContoursEncloseExactlyTheInk) {
    for (bool diagonals : {false, true}) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            std::mt19937 random(seed);
            // Sparse noise, dense noise and blobs with holes.
            const int density = seed % 3 == 0 ? 30 : seed % 3 == 1 ? 55 : 80;
            const int w = 8 + int(random() % 40), h = 8 + int(random() % 40);
            TRgbImage image(w, h);
            long long ink = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (int(random() % 100) < density) {
                        image.SetPixel(x, y, {0, 0, 0});
                        // Only interior pixels count as ink, because ClearBorder erases the
                        // outermost ring before the walk.
                        if (x > 0 && y > 0 && x < w - 1 && y < h - 1)
                            ++ink;
                    }
            const TTraced t = Follow(image, diagonals);
            long long area = 0;
            for (const TScreenTrueTypePointList& c : t.contours.Items) {
                for (int i = 0; i < c.Count(); ++i) {
                    const TScreenTrueTypePoint& p = c.Points[size_t(i)];
                    const TScreenTrueTypePoint& q = c.Points[size_t((i + 1) % c.Count())];
                    // Each step, including the one from the last point back to the first, moves
                    // exactly one unit along one axis.
                    ASSERT_EQ(std::abs(p.X - q.X) + std::abs(p.Y - q.Y), 1)
                        << "seed " << seed << " diagonals " << diagonals;
                }
                area += TwiceArea(c);
            }
            // Holes give negative areas, so outer contours minus holes must equal twice the inked
            // pixel count.
            EXPECT_EQ(area, 2 * ink) << "seed " << seed << " diagonals " << diagonals;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    EXPECT_EQ(t.grid.Cell(x, y) & 0x1e, 0) << x << "," << y << " seed " << seed;
        }
    }
}

TEST(FollowBoundaries, DiagonalNeighboursJoinOnlyWithDiagonals) {
    const TRgbImage image = qlrtest::AsciiBitmap({
        "......",
        ".##...",
        ".##...",
        "...##.",
        "...##.",
        "......",
    });
    // With diagonals the two 2 x 2 blocks touching at a corner make one 16-point contour.
    const TTraced with = Follow(image, true);
    ASSERT_EQ(with.contours.Count(), 1);
    // The one contour passes the touching corner twice.
    EXPECT_EQ(PointsOf(with.contours.Items[0]), (Points{{0, 0},
                                                        {0, 1},
                                                        {0, 2},
                                                        {1, 2},
                                                        {2, 2},
                                                        {2, 3},
                                                        {2, 4},
                                                        {3, 4},
                                                        {4, 4},
                                                        {4, 3},
                                                        {4, 2},
                                                        {3, 2},
                                                        {2, 2},
                                                        {2, 1},
                                                        {2, 0},
                                                        {1, 0}}));
    const TTraced without = Follow(image, false);
    // Without diagonals each block is its own contour of 8 unit steps.
    ASSERT_EQ(without.contours.Count(), 2);
    EXPECT_EQ(without.contours.Items[0].Count(), 8);
    EXPECT_EQ(without.contours.Items[1].Count(), 8);
}

TEST(FollowBoundaries, HolesRunTheOtherWayRound) {
    const TTraced t = Follow(qlrtest::AsciiBitmap({
                                 "..........",
                                 ".########.",
                                 ".##....##.",
                                 ".##....##.",
                                 ".########.",
                                 "..........",
                             }),
                             true);
    ASSERT_EQ(t.contours.Count(), 2);
    // The outer edge encloses 8 x 4 pixels, giving 64; the 4 x 2 hole gives -16.
    EXPECT_EQ(TwiceArea(t.contours.Items[0]), 2 * 8 * 4);  // outer
    EXPECT_EQ(TwiceArea(t.contours.Items[1]), -2 * 4 * 2); // hole
}

TEST(FollowBoundaries, ContoursBelowTheMinimumAreDropped) {
    const TRgbImage image = qlrtest::AsciiBitmap({
        "........",
        ".#..##..",
        "....##..",
        "........",
    });
    // The lone pixel has 4 points and the 2 x 2 block has 8. A contour is dropped when it has
    // fewer points than the minimum: 5 drops the pixel, and 9 drops both.
    struct Case {
        int minimum;
        int contours;
    } cases[] = {{0, 2}, {4, 2}, {5, 1}, {8, 1}, {9, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Follow(image, true, c.minimum).contours.Count(), c.contours) << c.minimum;
}

TEST(FollowBoundaries, InkGrownOntoTheBorderIsWalkedInsideTheImage) {
    // After clearing the border a grow pass puts ink on it again; the image
    // edge then closes the shape.
    const TRgbImage image = qlrtest::AsciiBitmap({
        "########.....",
        "########.....",
        "########.....",
        "########.....",
        "########.....",
    });
    // A grow of 1 is passed, and the block's left, top and bottom edges lie on the border.
    const TTraced t = Follow(image, true, 0, 1);
    ASSERT_GE(t.contours.Count(), 1);
    for (const TScreenTrueTypePointList& c : t.contours.Items)
        for (const TScreenTrueTypePoint& p : c.Points) {
            // With the one-unit offset, pixel 0 spans -1..0 and pixel Width-1 spans up to Width-1,
            // so these bounds keep every point on or inside the image's edges.
            EXPECT_GE(p.X, -1);
            EXPECT_LE(p.X, image.Width() - 1);
            EXPECT_GE(p.Y, -1);
            EXPECT_LE(p.Y, image.Height() - 1);
        }
}

} // namespace
} // namespace qlr
