/*
 * Tests how glyph names are chosen and stored. ShownGlyphName derives a name from the post table
 * format, the cmap codes, or else the glyph index. GiveOwnGlyphNames writes those shown names into
 * the post table once, and a save and reload must give the same texts back. A post table kept as
 * read is left untouched, and GlyphNameProblem refuses texts by length and character. Every test
 * starts from the minimal font through Font, which applies a change only when the font loaded.
 */
#include "font/font.h"
#include "font/glyph_names.h"
#include "font/table_tags.h"
#include "support/glyph_ops_support.h"
#include "support/sfnt_builder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using qlr::TFTfont;
using qlr::TFTpost;
using qlr::TNameFormat2;

// The minimal font (post 3.0; cmap 3/1: space -> glyph 3, A -> 2, B -> 4),
// then a change of its post table or mappings.
std::unique_ptr<TFTfont> Font(const std::function<void(TFTfont&)>& change = {}) {
    auto font = qlrtest::FontFromImage(qlrtest::MinimalFont());
    if (font && change)
        change(*font);
    return font;
}

void Format1(TFTfont& f) {
    f.Post->Version = TFTpost::kFormat1;
}
void NoPost(TFTfont& f) {
    f.Post = nullptr;
    f.HasPost = false;
}
void NoCmap(TFTfont& f) {
    f.Cmap = nullptr;
    f.HasCmap = false;
}
// Adds a (3, 10) encoding and maps U+1F600 to 0-based glyph 1, the glyph that A also maps to.
// Glyph 2 thus has a code above the BMP.
void EmojiToA(TFTfont& f) {
    f.Cmap->AddEncoding(3, 10, 12, 0);
    f.Cmap->AddMapping(3, 10, 0x1F600, 1);
}

// Index 258 marks text outside the standard set. Format 1.0 uses standard order, glyph g getting
// index g - 1, so glyph 4 is 3, space. Without any code the text is "glyph" plus the 0-based
// index, so glyph 3 gives glyph2. The (3, 10) code wins over A's (3, 1) code.
TEST(GlyphNamesTest, ShownNameFollowsThePostFormatAndTheMappings) {
    struct Case {
        const char* name;
        std::function<void(TFTfont&)> change;
        int glyph;
        TNameFormat2 shown;
    } cases[] = {
        {"format 3.0, first glyph", {}, 1, {0, "notdef"}},
        {"format 3.0, mapped", {}, 2, {258, "uni0041"}},
        {"format 3.0, space", {}, 3, {258, "uni0020"}},
        {"format 1.0, standard order", Format1, 2, {1, ".null"}},
        {"format 1.0, standard order", Format1, 4, {3, "space"}},
        {"no post table", NoPost, 4, {258, "uni0042"}},
        {"no mapping",
         [](TFTfont& f) {
             NoPost(f);
             NoCmap(f);
         },
         3,
         {258, "glyph2"}},
        {"full repertoire first", EmojiToA, 2, {258, "u1F600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = Font(c.change);
        ASSERT_TRUE(font);
        EXPECT_EQ(qlr::ShownGlyphName(*font, c.glyph), c.shown);
    }
}

TEST(GlyphNamesTest, OwnNamesKeepEveryShownNameAndSurviveASave) {
    struct Case {
        const char* name;
        std::function<void(TFTfont&)> change;
    } cases[] = {
        {"format 3.0", {}},
        {"format 1.0", Format1},
        {"no post table", NoPost},
        {"code above the BMP", EmojiToA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = Font(c.change);
        ASSERT_TRUE(font);
        std::vector<TNameFormat2> shown;
        for (int g = 1; g <= font->GetNumGlyphs(); ++g)
            shown.push_back(qlr::ShownGlyphName(*font, g));
        // Without a post table, the new one is compared against a default TFTpost.
        // GiveOwnGlyphNames must therefore leave ItalicAngle and UnderlinePosition at their
        // defaults.
        const TFTpost before = font->HasPost ? *font->Post : TFTpost();

        ASSERT_TRUE(qlr::GiveOwnGlyphNames(*font));
        EXPECT_TRUE(qlr::StoresGlyphNames(*font));
        EXPECT_FALSE(qlr::GiveOwnGlyphNames(*font)); // once is enough
        EXPECT_EQ(font->Post->ItalicAngle, before.ItalicAngle);
        EXPECT_EQ(font->Post->UnderlinePosition, before.UnderlinePosition);

        auto saved = qlrtest::FontFromImage(qlrtest::SaveImage(*font));
        ASSERT_TRUE(saved);
        ASSERT_TRUE(qlr::StoresGlyphNames(*saved));
        for (int g = 1; g <= saved->GetNumGlyphs(); ++g) {
            SCOPED_TRACE(g);
            TNameFormat2 name;
            ASSERT_TRUE(saved->Post->GetGlyphName(g, name));
            EXPECT_EQ(name.Text, shown[size_t(g - 1)].Text);
            // Only which side of 258 the index falls on is compared, not the exact custom index.
            EXPECT_EQ(name.NameIndex < 258, shown[size_t(g - 1)].NameIndex < 258);
        }
    }
}

TEST(GlyphNamesTest, APostTableKeptAsReadIsLeftAlone) {
    // A format 2.5 table is kept as read.
    qlrtest::MinimalFontOptions options;
    auto tables = qlrtest::MinimalFontTables(options);
    // Bytes 1 and 2 turn the 3.0 version, 0x00030000, into 0x00025000, the 16.16 form of 2.5.
    for (qlrtest::TableSpec& t : tables)
        if (t.tag == "post")
            t.data[1] = 2, t.data[2] = 0x50; // version 2.5
    auto font = qlrtest::FontFromImage(qlrtest::BuildSfnt(tables));
    ASSERT_TRUE(font);
    ASSERT_FALSE(font->HasPost);
    EXPECT_TRUE(qlr::HasKeptPostTable(*font));
    EXPECT_FALSE(qlr::GiveOwnGlyphNames(*font));
    EXPECT_FALSE(font->HasPost);
}

TEST(GlyphNamesTest, NamesReadersRejectAreRefused) {
    struct Case {
        std::string text;
        bool refused;
    } cases[] = {
        {"Aacute", false},
        {"uni1F600.alt_2", false},
        {"!~", false},
        {std::string(63, 'a'), false},
        {std::string(64, 'a'), true},
        {"", true},
        {"two words", true},
        {"tab\tname", true},
        {"caf\xC3\xA9", true},
        {"a(b)", true},
        {"a/b", true},
        {"100%", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty result means the name is accepted. 63 characters pass and 64 do not, while
        // space, tab, non-ASCII bytes, parentheses, slash and percent are refused.
        EXPECT_EQ(!qlr::GlyphNameProblem(c.text).empty(), c.refused);
    }
}

} // namespace
