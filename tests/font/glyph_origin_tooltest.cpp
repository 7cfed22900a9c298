// qlr transform on a real font: a horizontal move shows in every renderer.
// Each moved glyph keeps its origin, so FreeType places it exactly as far to
// the right as it moved; its advance stays, and no other glyph moves.
#include "font/font.h"
#include "support/freetype_placement.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(GlyphOriginTool, AMoveByOneHundredMovesTheFreeTypeBearingByOneHundred) {
    for (const char* file : {"DejaVuSans.ttf", "LiberationSerif-Regular.ttf"}) {
        const std::string path = qlrtest::SystemFont(file);
        if (path.empty()) {
            ADD_FAILURE() << file << " is not installed";
            continue;
        }
        SCOPED_TRACE(file);
        qlr::TFTfont font;
        ASSERT_TRUE(font.LoadFromFile(path));
        const std::string out = qlrtest::OutputPath(std::string("origin_move_") + file);
        const auto r =
            qlrtest::RunQlr({"transform", path, "--gids", "30-60", "--move", "100,0", "-o", out});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto before = qlrtest::FreeTypePlacements(qlrtest::ReadFile(path));
        const auto after = qlrtest::FreeTypePlacements(qlrtest::ReadFile(out));
        ASSERT_EQ(after.size(), before.size());
        int moved = 0;
        for (size_t g = 0; g < before.size(); ++g) {
            const int16_t type = font.Glyf->GetGlyphType(int(g) + 1);
            if (type == qlr::kGlyphComposite)
                continue; // a composite moves with the glyphs it uses
            const bool inRange = g >= 30 && g <= 60 && type == qlr::kGlyphSimple;
            moved += inRange ? 1 : 0;
            EXPECT_EQ(after[g].bearing, before[g].bearing + (inRange ? 100 : 0)) << "glyph " << g;
            EXPECT_EQ(after[g].advance, before[g].advance) << "glyph " << g;
        }
        EXPECT_GT(moved, 20);
    }
}

} // namespace
