// The hhea extremes and the use-my-metrics advances, computed from glyph records.
#include "font/horizontal_extremes.h"
#include "font/use_my_metrics.h"

#include <gtest/gtest.h>

namespace qlr {
// Lets gtest print a THorizontalExtremes in a failed EXPECT_EQ. The fields appear in the order the
// expected braces below use: AdvanceWidthMax, MinLeftSideBearing, MinRightSideBearing, XMaxExtent.
void PrintTo(const THorizontalExtremes& e, std::ostream* os) {
    *os << "{" << e.AdvanceWidthMax << ", " << e.MinLeftSideBearing << ", " << e.MinRightSideBearing
        << ", " << e.XMaxExtent << "}";
}
} // namespace qlr

namespace {

using namespace qlr;

// Each contour is a single point at (xMin, 0) that ends at its own index. So contours = 0 yields a
// simple glyph with no contours, which the extremes then treat as having no outline.
TGlyphEntry Simple(double xMin, double xMax, int contours = 1) {
    TGlyphEntry g;
    g.GlyphType = kGlyphSimple;
    g.Simple = std::make_unique<TGlyphSimpleData>();
    g.Simple->XMin = xMin;
    g.Simple->XMax = xMax;
    for (int i = 0; i < contours; ++i) {
        g.Simple->Points.push_back({1, xMin, 0});
        g.Simple->EndPoints.push_back(uint16_t(i));
    }
    return g;
}

// useMyMetrics: index of the flagged component, -1 for none.
TGlyphEntry Composite(std::vector<uint16_t> components, int useMyMetrics, double xMin,
                      double xMax) {
    // Every component sits at x offset 100. The flag is set only on the component whose position
    // equals useMyMetrics, so -1 flags none. Component numbers are 0-based file indices, one below
    // the hmtx glyph number.
    TGlyphEntry g;
    g.GlyphType = kGlyphComposite;
    g.Composite = std::make_unique<TGlyphCompositeData>();
    g.Composite->XMin = xMin;
    g.Composite->XMax = xMax;
    for (size_t i = 0; i < components.size(); ++i) {
        TComponent c;
        c.GlyphIndex = components[i];
        c.XOffset = 100;
        c.UseMyMetrics = int(i) == useMyMetrics;
        g.Composite->Components.push_back(c);
    }
    return g;
}

TGlyphEntry Empty() {
    return TGlyphEntry{};
}

// Pair i becomes the metric of glyph i + 1 as (advance, left side bearing). Glyph numbers here
// start at 1, while the vectors of glyphs start at 0.
TFThmtx Metrics(std::vector<std::pair<uint16_t, int16_t>> m) {
    TFThmtx hmtx;
    for (size_t i = 0; i < m.size(); ++i)
        hmtx.InsertMetric(i + 1, MakeMetric(m[i].first, m[i].second));
    return hmtx;
}

TEST(HorizontalExtremes, CoverEveryGlyphWithAnOutline) {
    struct Case {
        const char* what;
        std::vector<TGlyphEntry> (*glyphs)();
        std::vector<std::pair<uint16_t, int16_t>> metrics;
        THorizontalExtremes expected;
    };
    // First case traced: the right bearing is advance - lsb - (xMax - xMin), so 500 - 50 - 400 =
    // 50 and 600 + 20 - 720 = -100, minimum -100. The extent is lsb + width, giving 450 and 700,
    // maximum 700. In case 5 the rounded box -100 to 100 is 200 wide, so 300 + 100 - 200 = 200.
    const Case cases[] = {
        {"simple glyphs",
         [] {
             std::vector<TGlyphEntry> v;
             v.push_back(Simple(50, 450));
             v.push_back(Simple(-20, 700));
             return v;
         },
         {{500, 50}, {600, -20}},
         {600, -20, -100, 700}},
        {"a composite counts like any other glyph",
         [] {
             std::vector<TGlyphEntry> v;
             v.push_back(Simple(50, 450));
             v.push_back(Composite({0}, -1, -300, 450));
             return v;
         },
         {{500, 50}, {500, -300}},
         {500, -300, 50, 450}},
        {"empty glyphs and glyphs without contours add only their advance",
         [] {
             std::vector<TGlyphEntry> v;
             v.push_back(Simple(10, 20));
             v.push_back(Empty());
             v.push_back(Simple(0, 0, 0));
             return v;
         },
         {{30, 10}, {900, -500}, {800, -400}},
         {900, 10, 10, 20}},
        {"no outline at all",
         [] {
             std::vector<TGlyphEntry> v;
             v.push_back(Empty());
             v.push_back(Empty());
             return v;
         },
         {{250, 0}, {300, 0}},
         {300, 0, 0, 0}},
        {"boxes are rounded half to even: -100.5 and 99.5 give -100 and 100",
         [] {
             std::vector<TGlyphEntry> v;
             v.push_back(Simple(-100.5, 99.5));
             return v;
         },
         {{300, -100}},
         {300, -100, 200, 100}},
    };
    for (const Case& c : cases) {
        const std::vector<TGlyphEntry> glyphs = c.glyphs();
        EXPECT_EQ(ComputeHorizontalExtremes(glyphs, Metrics(c.metrics)), c.expected) << c.what;
    }
}

TEST(UseMyMetrics, TakesTheAdvanceAndKeepsTheOwnSideBearing) {
    std::vector<TGlyphEntry> glyphs;
    glyphs.push_back(Simple(0, 400));                  // glyph 1 (file 0)
    glyphs.push_back(Simple(0, 300));                  // glyph 2
    glyphs.push_back(Composite({0, 1}, 0, 100, 500));  // A flagged, offset 100
    glyphs.push_back(Composite({0, 1}, -1, 100, 500)); // no flag
    TFThmtx hmtx = Metrics({{500, 0}, {350, 0}, {999, 100}, {777, 100}});
    // Glyph 3 flags component 0, file glyph 0, so it takes glyph 1's advance 500 but keeps its own
    // bearing 100. Glyph 4 flags nothing and keeps 777.
    ApplyUseMyMetricsAll(glyphs, hmtx);
    EXPECT_EQ(hmtx.GetMetric(3), MakeMetric(500, 100));
    EXPECT_EQ(hmtx.GetMetric(4), MakeMetric(777, 100));
}

TEST(UseMyMetrics, TheLastFlaggedComponentWins) {
    std::vector<TGlyphEntry> glyphs;
    glyphs.push_back(Simple(0, 400));
    glyphs.push_back(Simple(0, 300));
    glyphs.push_back(Composite({0, 1}, 1, 0, 400));
    // Now both components are flagged. The expectation below shows that component 1, glyph 2 with
    // advance 350, decides, while the bearing 7 stays.
    glyphs[2].Composite->Components[0].UseMyMetrics = true;
    TFThmtx hmtx = Metrics({{500, 0}, {350, 0}, {1, 7}});
    ApplyUseMyMetrics(glyphs, hmtx, 3);
    EXPECT_EQ(hmtx.GetMetric(3), MakeMetric(350, 7));
}

TEST(UseMyMetrics, ChainsAreFollowedWhateverTheGlyphOrder) {
    // Glyph 1 takes its advance from glyph 2, which takes its own from glyph 3.
    std::vector<TGlyphEntry> glyphs;
    // Glyph 1 is listed before glyph 2, whose advance it needs. A single pass in order would leave
    // glyph 1 with glyph 2's old advance 2 instead of 640.
    glyphs.push_back(Composite({1}, 0, 0, 10));
    glyphs.push_back(Composite({2}, 0, 0, 10));
    glyphs.push_back(Simple(0, 10));
    // A cycle (4 -> 5 -> 4) and a component beyond the glyph count stop quietly.
    glyphs.push_back(Composite({4}, 0, 0, 10));
    glyphs.push_back(Composite({3}, 0, 0, 10));
    // Index 60000 is far beyond the six glyphs, so glyph 6 keeps (6, 6).
    glyphs.push_back(Composite({60000}, 0, 0, 10));
    TFThmtx hmtx = Metrics({{1, 1}, {2, 2}, {640, 3}, {4, 4}, {5, 5}, {6, 6}});
    ApplyUseMyMetricsAll(glyphs, hmtx);
    EXPECT_EQ(hmtx.GetMetric(1), MakeMetric(640, 1));
    EXPECT_EQ(hmtx.GetMetric(2), MakeMetric(640, 2));
    // For the cycle, only agreement between glyphs 4 and 5 is checked, not which advance they
    // settle on.
    EXPECT_EQ(MetricAdvance(hmtx.GetMetric(4)), MetricAdvance(hmtx.GetMetric(5)));
    EXPECT_EQ(hmtx.GetMetric(6), MakeMetric(6, 6));
}

} // namespace
