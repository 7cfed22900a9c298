// Random glyph operations on real fonts, undone and redone: the quick run.
// tests/corpus/glyph_ops_property_test.cpp runs longer over more fonts.
#include "support/glyph_ops_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* font;
    uint32_t seed;
    int steps;
};

class GlyphOpsProperty : public ::testing::TestWithParam<Case> {};

TEST_P(GlyphOpsProperty, UndoAllRestoresTheFontAndRedoAllTheResult) {
    const std::string path = qlrtest::SystemFont(GetParam().font);
    if (path.empty())
        GTEST_SKIP() << GetParam().font << " is not installed";
    qlrtest::GlyphOpsRunOptions options;
    options.seed = GetParam().seed;
    options.steps = GetParam().steps;
    options.maxSelected = 80;
    qlrtest::RunRandomGlyphOperations(path, options);
}

// DejaVuSans: composites, kerning, layout tables, cmap formats 4, 6 and 12.
// NotoSansMongolian: vertical metrics and layout tables.
INSTANTIATE_TEST_SUITE_P(Fonts, GlyphOpsProperty,
                         ::testing::Values(Case{"DejaVuSans.ttf", 11, 24},
                                           Case{"DejaVuSans.ttf", 12, 24},
                                           Case{"NotoSansMongolian-Regular.ttf", 13, 24}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = std::string(info.param.font) + "_" +
                                                std::to_string(info.param.seed);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
