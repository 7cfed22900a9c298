// Clipping must not change what is filled inside the clip rectangle: the
// winding number of every pixel centre there is that of the unclipped outline
// (apart from centres within a pixel of an edge, where a crossing rounded to
// the clip edge may move it), and no coordinate strays more than 5 units out.
#include "font/glyf.h"
#include "font/glyf_test_fonts.h"
#include "raster/glyph_feed.h"
#include "raster/pixel_coordinates.h"
#include "raster_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>
#include <random>

namespace qlr {
namespace {

using qlrtest::PolygonCopy;

constexpr TIntRect kHugeClip{-1000000000, -1000000000, 1000000000, 1000000000};

struct Outline {
    std::vector<TGlyphPoint> points;
    std::vector<uint16_t> ends;
};

// Checks one outline against one clip rectangle; returns false after the first
// mismatch (reported with what).
testing::AssertionResult ClipKeepsWinding(const std::function<void(TPixelCoordinates&)>& feed,
                                          const TIntRect& clip) {
    TPixelCoordinates whole;
    whole.ClipRect = kHugeClip;
    feed(whole);
    const PolygonCopy w(whole.BuildPolygons());
    TPixelCoordinates part;
    part.ClipRect = clip;
    feed(part);
    const PolygonCopy p(part.BuildPolygons());

    size_t first = 0;
    for (const int32_t length : p.lengths) {
        for (size_t i = first; i < first + size_t(length); ++i) {
            const TDevicePoint q = p.points[i];
            if (q.X < clip.Left - 5 || q.X > clip.Right + 5 || q.Y < clip.Top - 5 ||
                q.Y > clip.Bottom + 5)
                return testing::AssertionFailure()
                       << "point " << q.X << "," << q.Y << " far outside the clip rectangle";
            if (i > first && p.points[i - 1] == q)
                return testing::AssertionFailure() << "repeated point " << q.X << "," << q.Y;
        }
        first += size_t(length);
    }
    // Only the edges that reach the rows of the clip rectangle count.
    const qlrtest::EdgeList unclipped(w.View(), clip.Top - 2, clip.Bottom + 2);
    const qlrtest::EdgeList clipped(p.View());
    for (int32_t y = clip.Top; y < clip.Bottom; ++y) {
        for (int32_t x = clip.Left; x < clip.Right; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const int expected = unclipped.Winding(cx, cy);
            const int got = clipped.Winding(cx, cy);
            if (expected != got && unclipped.Distance(cx, cy) > 1.0)
                return testing::AssertionFailure() << "pixel " << x << "," << y << ": winding "
                                                   << got << ", unclipped " << expected;
        }
    }
    return testing::AssertionSuccess();
}

TEST(Clipping, RandomOutlinesKeepTheirWindingInsideTheClipRectangle) {
    // Small coordinates around a small rectangle: points land on its edges and
    // corners, segments pass through corners, contours wind round it several times.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(-40, 90), contours(1, 3), count(3, 9),
        percent(0, 99);
    const TIntRect clip{0, 0, 50, 40};
    for (int round = 0; round < 600; ++round) {
        Outline o;
        const int n = contours(random);
        for (int c = 0; c < n; ++c) {
            const int k = count(random);
            for (int i = 0; i < k; ++i)
                o.points.push_back({uint8_t(percent(random) < 70 ? 1 : 0),
                                    double(coordinate(random)), double(-coordinate(random))});
            o.ends.push_back(uint16_t(o.points.size() - 1));
        }
        ASSERT_TRUE(ClipKeepsWinding(
            [&](TPixelCoordinates& pc) { pc.AddGlyphPoints(o.points, o.ends); }, clip))
            << "round " << round;
    }
}

TEST(Clipping, GlyphsFarLargerThanTheClipRectangle) {
    const std::string path = qlrtest::SystemFont("DejaVuSans.ttf");
    if (path.empty())
        GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    const qlrtest::GlyfSource source = qlrtest::LoadGlyfSource(path);
    TFTglyf glyf;
    ASSERT_TRUE(
        glyf.LoadFromBuffer(source.glyf, source.loca, source.indexToLocFormat, source.numGlyphs));
    std::mt19937 random(7);
    int checked = 0;
    for (int g = 1; g <= glyf.GetGlyphCount(); g += 97) {
        glyf.RecomputeGlyphBounds(g);
        const TIntBox box = glyf.GetGlyphBounds(g);
        if (box.XMax <= box.XMin)
            continue;
        // About 16 device units per font unit: the glyph is some 30000 pixels tall.
        const double scale = 16.0;
        auto feed = [&](TPixelCoordinates& pc) {
            pc.ScaleX = pc.ScaleY = scale;
            AddGlyphOutlines(pc, glyf.Entries(), uint32_t(g - 1));
        };
        std::uniform_int_distribution<int> x(int(box.XMin * scale) - 40, int(box.XMax * scale));
        std::uniform_int_distribution<int> y(int(-box.YMax * scale) - 30, int(-box.YMin * scale));
        for (int w = 0; w < 12; ++w) {
            const int32_t left = x(random), top = y(random);
            ASSERT_TRUE(ClipKeepsWinding(feed, {left, top, left + 40, top + 30}))
                << "glyph " << g << " window " << left << "," << top;
        }
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

} // namespace
} // namespace qlr
