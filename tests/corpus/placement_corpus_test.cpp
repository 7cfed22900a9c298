// Every TrueType file of the installed font packages, loaded and saved without
// an edit: FreeType places every glyph of the saved font (unscaled, unhinted)
// with the bearing and advance it has in the original. The save recomputes
// the glyph boxes, and each left side bearing follows its box.
#include "font/font.h"
#include "font/font_errors.h"
#include "platform/user_messages.h"
#include "support/freetype_placement.h"
#include "support/sfnt_builder.h"
#include "support/sfnt_tables.h"

#include <gtest/gtest.h>

namespace qlrtest {
namespace {

class PlacementCorpus : public testing::TestWithParam<std::string> {};

TEST_P(PlacementCorpus, APlainSaveMovesNoGlyph) {
    const Bytes original = ReadFile(GetParam());
    if (original.size() < 4 || std::string(original.begin(), original.begin() + 4) == "ttcf" ||
        std::string(original.begin(), original.begin() + 4) == "OTTO")
        GTEST_SKIP() << "not a font the program opens: " << GetParam();
    qlr::RecordingMessages messages; // the old-format warning, and nothing else, may come
    qlr::ScopedMessages scope(messages);
    qlr::TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(original, GetParam()));
    if (!font.HasGlyf)
        GTEST_SKIP() << "no glyph outlines: " << GetParam();
    Bytes saved;
    try {
        font.UpdateBeforeSave();
        saved = font.BuildFontImage();
    } catch (const qlr::TFontLimitError& e) {
        FAIL() << "the font cannot be saved: " << e.what();
    }

    const auto before = FreeTypePlacements(original);
    const auto after = FreeTypePlacements(saved);
    ASSERT_FALSE(before.empty()) << "FreeType does not open the original";
    ASSERT_EQ(after.size(), before.size()) << "FreeType does not open the saved font";
    int differing = 0;
    for (size_t g = 0; g < before.size(); ++g) {
        if (after[g] == before[g])
            continue;
        if (++differing <= 10)
            ADD_FAILURE() << "file glyph " << g << ": " << ToString(before[g]) << " became "
                          << ToString(after[g]);
    }
    EXPECT_EQ(differing, 0) << "glyphs FreeType places elsewhere after the save";
}

std::string FontName(const testing::TestParamInfo<std::string>& info) {
    return FontTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllFonts, PlacementCorpus, testing::ValuesIn(AllSystemFonts()), FontName);

} // namespace
} // namespace qlrtest
