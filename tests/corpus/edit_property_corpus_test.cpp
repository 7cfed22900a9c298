// Every TrueType file of the installed font packages: random editing commands
// on a sample of its simple glyphs, then undo all (every glyph writes as
// before), redo all (the state after the commands returns) and Repeat.
#include "font/font.h"
#include "platform/user_messages.h"
#include "support/edit_property.h"
#include "support/sfnt_tables.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace qlrtest {
namespace {

class EditPropertyCorpus : public testing::TestWithParam<std::string> {};

TEST_P(EditPropertyCorpus, UndoAllRestoresRedoAllReproduces) {
    qlr::TFTfont font;
    {
        qlr::SilentMessages silent;
        qlr::ScopedMessages scoped(silent);
        if (!font.LoadFromFile(GetParam()) || !font.Glyf)
            GTEST_SKIP() << "no glyph outlines: " << GetParam();
    }
    const uint32_t seed = uint32_t(std::hash<std::string>{}(GetParam()));
    const std::vector<int> glyphs = SampleSimpleGlyphs(font, 30, seed);
    const EditPropertyReport report = RunEditProperty(font, glyphs, seed, 50);
    for (const std::string& failure : report.failures)
        ADD_FAILURE() << failure << " (seed " << seed << ")";
}

std::string FontName(const testing::TestParamInfo<std::string>& info) {
    return FontTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllFonts, EditPropertyCorpus, testing::ValuesIn(AllSystemFonts()),
                         FontName);

} // namespace
} // namespace qlrtest
