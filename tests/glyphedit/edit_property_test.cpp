// Random editing on glyphs of real fonts, then undo all, redo all and Repeat.
#include "support/edit_property.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace qlrtest {
namespace {

// One run: a system font file name, a random seed, how many simple glyphs to sample, and how many
// random operations to run on them.
struct PropertyCase {
    const char* font;
    uint32_t seed;
    int glyphs;
    int operations;
};

class EditPropertyTest : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(EditPropertyTest, UndoAllRestoresRedoAllReproducesRepeatRepeats) {
    const PropertyCase& c = GetParam();
    const std::string path = SystemFont(c.font);
    if (path.empty())
        GTEST_SKIP() << c.font << " is not installed";
    qlr::TFTfont font;
    ASSERT_TRUE(font.LoadFromFile(path));
    // The same seed is passed to both the glyph sampling and the editing, and each failure message
    // repeats it.
    const std::vector<int> glyphs = SampleSimpleGlyphs(font, c.glyphs, c.seed);
    const EditPropertyReport report = RunEditProperty(font, glyphs, c.seed, c.operations);
    EXPECT_EQ(report.glyphs, int(glyphs.size()));
    // Repeat must have run and been checked at least once, or the run tells nothing about it.
    EXPECT_GT(report.repeats, 0);
    EXPECT_GT(report.repeatsChecked, 0);
    RecordProperty("operations", report.operations);
    RecordProperty("repeats", report.repeats);
    RecordProperty("repeatsChecked", report.repeatsChecked);
    for (const std::string& failure : report.failures)
        ADD_FAILURE() << c.font << " seed " << c.seed << ": " << failure;
}

// The test name keeps the file name up to its first dot and replaces every non-alphanumeric
// character with an underscore. For example, LiberationSerif-Regular.ttf with seed 7 becomes
// LiberationSerif_Regular_seed7.
std::string CaseName(const ::testing::TestParamInfo<PropertyCase>& info) {
    std::string name = info.param.font;
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_seed" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(RealFonts, EditPropertyTest,
                         ::testing::Values(PropertyCase{"DejaVuSans.ttf", 1, 12, 30},
                                           PropertyCase{"DejaVuSans.ttf", 20240611, 12, 30},
                                           PropertyCase{"LiberationSerif-Regular.ttf", 7, 12, 30},
                                           PropertyCase{"NotoSansArabic-Regular.ttf", 3, 8, 30}),
                         CaseName);

} // namespace
} // namespace qlrtest
