// Every TrueType file of the installed font packages: every glyph draws at the
// overview's size into a canvas that checks the polygons, and its box from the
// rasterizer is the box of its resolved outline points.
#include "font/glyph_outline.h"
#include "raster/canvas.h"
#include "support/font_glyphs.h"
#include "support/sfnt_tables.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qlrtest {
namespace {

// Counts the fills and checks that polygons close up and stay near the bitmap.
class CheckingCanvas final : public qlr::TBitmapCanvas {
public:
    int fills = 0;
    bool sound = true;

    qlr::TPolyFillMode SetPolyFillMode(qlr::TPolyFillMode m) override { return m; }
    void SetBrushColor(qlr::TColor) override {}
    qlr::TColor PenColor() const override { return 0; }
    bool Polygon(std::span<const qlr::TDevicePoint> points) override {
        const int32_t count[] = {int32_t(points.size())};
        return PolyPolygon(points, count);
    }
    bool PolyPolygon(std::span<const qlr::TDevicePoint> points,
                     std::span<const int32_t> counts) override {
        ++fills;
        size_t total = 0;
        for (const int32_t c : counts)
            total += size_t(c);
        sound &= total == points.size();
        for (const qlr::TDevicePoint& p : points)
            sound &= p.X >= -6 && p.X <= 57 && p.Y >= 9 && p.Y <= 72;
        return true;
    }
    int32_t Width() const override { return 52; }
    int32_t Height() const override { return 67; }
};

class RasterCorpus : public testing::TestWithParam<std::string> {};

TEST_P(RasterCorpus, EveryGlyphDrawsAndMeasures) {
    FontGlyphs font = LoadFontGlyphs(GetParam());
    if (!font.ok)
        GTEST_SKIP() << "no glyph outlines: " << GetParam();
    qlr::TFTglyf& glyf = font.glyf;
    for (int g = 1; g <= glyf.GetGlyphCount(); ++g) {
        CheckingCanvas canvas;
        // An overview cell of 52 x 52 pixels under a 15-pixel caption, 26 points.
        ASSERT_TRUE(glyf.DrawGlyphBitmap(g, canvas, 9, 24, 14, 26, font.unitsPerEm))
            << "glyph " << g;
        ASSERT_TRUE(canvas.sound) << "glyph " << g;
        if (glyf.GetGlyphType(g) == qlr::kGlyphEmpty)
            continue;
        ASSERT_TRUE(glyf.RecomputeGlyphBounds(g));
        ASSERT_EQ(glyf.GetGlyphBounds(g),
                  qlr::MeasureResolvedOutlines(
                      qlr::ResolveGlyphOutlines(glyf.Entries(), uint32_t(g - 1)).Outlines))
            << "glyph " << g;
    }
}

std::string FontName(const testing::TestParamInfo<std::string>& info) {
    return FontTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllFonts, RasterCorpus, testing::ValuesIn(AllSystemFonts()), FontName);

} // namespace
} // namespace qlrtest
