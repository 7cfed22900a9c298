// A glyph operation the user cancels half way leaves the glyphs as they were
// before it, including glyphs an earlier operation changed.
#include "font/font.h"
#include "font/glyf.h"
#include "platform/user_messages.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

using namespace qlr;

std::vector<TGlyphPoint> PointsOf(const TFTfont& font, int glyph) {
    const TGlyphEntry* e = font.Glyf->Entry(glyph);
    return e && e->Simple ? e->Simple->Points : std::vector<TGlyphPoint>{};
}

TEST(GlyphOpsCancel, ACancelledDeleteKeepsGlyphsPastedBefore) {
    const std::string sansPath = qlrtest::SystemFont("DejaVuSans.ttf");
    const std::string serifPath = qlrtest::SystemFont("DejaVuSerif.ttf");
    if (sansPath.empty() || serifPath.empty())
        GTEST_SKIP() << "DejaVu fonts are not installed";
    RecordingMessages messages;
    ScopedMessages install(messages);
    TFTfont sans, serif;
    ASSERT_TRUE(sans.LoadFromFile(sansPath));
    ASSERT_TRUE(serif.LoadFromFile(serifPath));

    serif.Glyf->SetSelection(std::vector<int>{37, 38});
    const std::vector<uint8_t> block = serif.CopyGlyphs();
    sans.Glyf->SetSelection(std::vector<int>{37, 38});
    ASSERT_TRUE(sans.PasteGlyphs(block));
    const auto pasted = PointsOf(sans, 37);
    ASSERT_EQ(pasted, PointsOf(serif, 37));

    // OK to deleting the glyph, Cancel to removing the layout tables.
    sans.Glyf->SetSelection(std::vector<int>{39});
    messages.queuedAnswers = {MessageAnswer::Ok, MessageAnswer::Cancel};
    EXPECT_FALSE(sans.DeleteGlyphs());
    EXPECT_EQ(PointsOf(sans, 37), pasted);
}

} // namespace
