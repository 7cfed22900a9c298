// The glyph boxes measured by the rasterizer are the boxes of the resolved
// outline points, rounded: on real fonts they agree glyph for glyph with the
// direct measurement of those points.
#include "font/glyf.h"
#include "font/glyf_test_fonts.h"
#include "font/glyph_outline.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

TEST(GlyphBounds, RasterizerBoxesAgreeWithTheOutlinePointsOnRealFonts) {
    std::vector<std::string> fonts = qlrtest::QuickCorpus();
    for (const char* name : {"LiberationSans-Regular.ttf", "FreeSerif.ttf", "DejaVuSerif.ttf"})
        if (const std::string path = qlrtest::SystemFont(name); !path.empty())
            fonts.push_back(path);
    if (fonts.empty())
        GTEST_SKIP() << "no corpus font installed";
    for (const std::string& path : fonts) {
        SCOPED_TRACE(path);
        const qlrtest::GlyfSource source = qlrtest::LoadGlyfSource(path);
        TFTglyf glyf;
        ASSERT_TRUE(glyf.LoadFromBuffer(source.glyf, source.loca, source.indexToLocFormat,
                                        source.numGlyphs));
        int composites = 0;
        for (int g = 1; g <= glyf.GetGlyphCount(); ++g) {
            if (glyf.GetGlyphType(g) == kGlyphEmpty)
                continue;
            ASSERT_TRUE(glyf.RecomputeGlyphBounds(g));
            const TIntBox measured = MeasureResolvedOutlines(
                ResolveGlyphOutlines(glyf.Entries(), uint32_t(g - 1)).Outlines);
            ASSERT_EQ(glyf.GetGlyphBounds(g), measured) << "glyph " << g;
            composites += glyf.GetGlyphType(g) == kGlyphComposite;
        }
        if (path.find("DejaVuSans.ttf") != std::string::npos) {
            EXPECT_GT(composites, 1000); // the accented letters
        }
    }
}

} // namespace
} // namespace qlr
