/*
 * Checks that FixMappings drops cmap entries pointing past the last glyph and returns how many it
 * dropped. It records the change as one named undo step. When nothing is wrong, or the font has no
 * cmap, the font stays unmodified with nothing to undo.
 */
#include "font/fix_mappings.h"
#include "font/font.h"
#include "support/glyph_ops_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(FixMappings, RemovesMappingsToMissingGlyphsAsOneUndoableStep) {
    const std::string path = qlrtest::SystemFont("DejaVuSans.ttf");
    if (path.empty())
        GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    qlr::TFTfont font;
    ASSERT_TRUE(font.LoadFromFile(path));
    // The untouched font's saved bytes are the reference that the fixed font must match exactly.
    const std::vector<uint8_t> original = qlrtest::SaveImage(font);

    // All valid: nothing recorded, the font stays unmodified.
    font.Modified = false;
    EXPECT_EQ(qlr::FixMappings(font), 0u);
    EXPECT_FALSE(font.Modified);
    EXPECT_FALSE(font.UndoStore.CanUndo());

    // Mappings to glyphs past the end, in two subtables (one a 32-bit one).
    const uint16_t missing = font.GetNumGlyphs();
    ASSERT_TRUE(font.Cmap->AddMapping(3, 1, 0xE000, missing));
    // Encoding 10 takes code points above 0xFFFF, so this entry goes into a 32-bit subtable; the
    // expected count of 2 counts each bad entry once.
    ASSERT_TRUE(font.Cmap->AddMapping(3, 10, 0x10FF00, uint16_t(missing + 40)));
    const std::vector<uint8_t> broken = qlrtest::SaveImage(font);
    EXPECT_EQ(qlr::FixMappings(font), 2u);
    EXPECT_TRUE(font.Modified);
    EXPECT_EQ(font.UndoStore.GetUndoName(), "Fix Mappings");
    EXPECT_EQ(qlrtest::SaveImage(font), original);
    ASSERT_TRUE(font.UndoStore.Undo());
    EXPECT_EQ(qlrtest::SaveImage(font), broken);
    ASSERT_TRUE(font.UndoStore.Redo());
    EXPECT_EQ(qlrtest::SaveImage(font), original);
}

TEST(FixMappings, AFontWithoutCmapHasNothingToFix) {
    qlr::TFTfont font;
    const std::string path = qlrtest::SystemFont("DejaVuSans.ttf");
    if (path.empty())
        GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    ASSERT_TRUE(font.LoadFromFile(path));
    // Clearing both the pointer and the flag makes the font look as if it never had a cmap.
    font.Cmap = nullptr;
    font.HasCmap = false;
    EXPECT_EQ(qlr::FixMappings(font), 0u);
    EXPECT_FALSE(font.UndoStore.CanUndo());
}

} // namespace
