// qlr insert and qlr delete: the font's own glyph operations from the command
// line, refusing at the first question unless --yes answers it.
#include "support/glyph_ops_support.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

using qlrtest::RunQlr;

TEST(QlrInsertDelete, HelpNamesTheOptions) {
    for (const auto& [sub, option] : {std::pair{"insert", "--at G"}, {"delete", "--gids A-B"}}) {
        const auto own = RunQlr({sub, "--help"});
        EXPECT_EQ(own.exitCode, 0) << sub;
        EXPECT_NE(own.out.find(option), std::string::npos) << sub;
        EXPECT_NE(own.out.find("--yes"), std::string::npos) << sub;
    }
    EXPECT_EQ(RunQlr({"insert", "x.ttf", "-o", "y.ttf"}).exitCode, 2); // no --at
    EXPECT_EQ(RunQlr({"delete", "x.ttf", "-o", "y.ttf"}).exitCode, 2); // no --gids
}

TEST(QlrInsertDelete, LayoutTablesFollowWithoutAQuestion) {
    const std::string font = qlrtest::SystemFont("NotoSansDevanagari-Regular.ttf");
    if (font.empty())
        GTEST_SKIP() << "NotoSansDevanagari is not installed";
    const std::string inserted = qlrtest::OutputPath("qlr-insert-devanagari.ttf");
    const std::string back = qlrtest::OutputPath("qlr-insert-delete-devanagari.ttf");
    const auto insert = RunQlr({"insert", font, "--at", "477", "-o", inserted});
    ASSERT_EQ(insert.exitCode, 0) << insert.err;
    const auto removal = RunQlr({"delete", inserted, "--gids", "477", "-o", back});
    ASSERT_EQ(removal.exitCode, 0) << removal.err;
    // The font's layout tables were written densely already: the glyph
    // inserted and deleted again gives them back byte for byte.
    const qlrtest::Bytes original = qlrtest::ReadFile(font), after = qlrtest::ReadFile(back);
    for (const char* tag : {"GSUB", "GPOS", "GDEF"}) {
        EXPECT_NE(qlrtest::TableBytes(qlrtest::ReadFile(inserted), tag),
                  qlrtest::TableBytes(original, tag))
            << tag;
        EXPECT_EQ(qlrtest::TableBytes(after, tag), qlrtest::TableBytes(original, tag)) << tag;
    }
    std::string log;
    EXPECT_TRUE(qlrtest::OtsAccepts(qlrtest::ReadFile(inserted), log)) << log;
}

TEST(QlrInsertDelete, AQuestionRefusesUnlessYesAnswersIt) {
    const std::string font = qlrtest::SystemFont("DejaVuSans.ttf");
    if (font.empty())
        GTEST_SKIP() << "DejaVuSans is not installed";
    const std::string out = qlrtest::OutputPath("qlr-question.ttf");
    struct Case {
        std::vector<std::string> args;
        const char* question;
    };
    // DejaVuSans has a MATH table, which names glyphs and is not renumbered;
    // its glyph 126 (onequarter) is a composite, which the default policy
    // deletes only after asking.
    const Case cases[] = {
        {{"insert", font, "--at", "100"}, "MATH"},
        {{"delete", font, "--gids", "126"}, "Delete Composite glyph(s)?"},
    };
    for (const Case& c : cases) {
        std::remove(out.c_str());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", out});
        const auto refused = RunQlr(args);
        EXPECT_EQ(refused.exitCode, 1) << args[0];
        EXPECT_NE(refused.err.find(c.question), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("--yes"), std::string::npos) << refused.err;
        EXPECT_TRUE(qlrtest::ReadFile(out).empty()) << args[0] << ": nothing written";

        args.push_back("--yes");
        const auto agreed = RunQlr(args);
        ASSERT_EQ(agreed.exitCode, 0) << agreed.err;
        const qlrtest::Bytes written = qlrtest::ReadFile(out);
        EXPECT_TRUE(qlrtest::TableBytes(written, "MATH").empty()) << args[0];
        EXPECT_FALSE(qlrtest::TableBytes(written, "GPOS").empty()) << args[0];
        std::string log;
        EXPECT_TRUE(qlrtest::OtsAccepts(written, log)) << args[0] << log;
    }
}

} // namespace
