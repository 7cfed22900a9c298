// Random glyph operations over every TrueType font of the installed font
// packages, undone and redone: the long run of
// tests/font/glyph_ops_property_test.cpp. One test per font, so ctest runs
// them in parallel.
#include "support/glyph_ops_support.h"
#include "support/sfnt_builder.h"
#include "support/sfnt_tables.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string FontName(const ::testing::TestParamInfo<std::string>& info) {
    return qlrtest::FontTestName(info.param);
}

class GlyphOpsCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(GlyphOpsCorpus, UndoAllRestoresTheFontAndRedoAllTheResult) {
    const std::string& path = GetParam();
    char magic[4] = {};
    std::ifstream(path, std::ios::binary).read(magic, 4);
    if (std::string(magic, 4) == "ttcf" || std::string(magic, 4) == "OTTO")
        GTEST_SKIP() << "not a font the program edits: " << path;
    const auto font = qlrtest::FontFromImage(qlrtest::ReadFile(path));
    if (!font || !font->HasGlyf)
        GTEST_SKIP() << "no glyph table the program edits: " << path;
    const int glyphs = font->Glyf->GetGlyphCount();
    for (uint32_t seed : {1u, 2u}) {
        qlrtest::GlyphOpsRunOptions options;
        options.seed = seed * 7919u + uint32_t(glyphs);
        options.steps = 40;
        // Applying every glyph on its own costs a pass over the font per glyph.
        options.compareUnbatched = glyphs <= 12000;
        qlrtest::RunRandomGlyphOperations(path, options);
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Installed, GlyphOpsCorpus, ::testing::ValuesIn(qlrtest::AllSystemFonts()),
                         FontName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GlyphOpsCorpus);

} // namespace
