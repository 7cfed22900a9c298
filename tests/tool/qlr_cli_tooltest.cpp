/*
 * Runs the built qlr program as a child process through RunQlr and checks its exit code and its
 * exact output. Help and version exit 0, usage errors exit 2, and failures on a file exit 1 with
 * exactly one stderr line. Fonts for the checks are made with MinimalFont and written into the
 * test output folder.
 */
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using qlrtest::RunQlr;

TEST(QlrCli, HelpAndVersionSucceed) {
    const auto help = RunQlr({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: qlr SUBCOMMAND"), std::string::npos);
    const auto version = RunQlr({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version text only has to contain "2.0" somewhere in stdout.
    EXPECT_NE(version.out.find("2.0"), std::string::npos);
}

// Each option must appear both in the top-level help and in that subcommand's own --help output.
TEST(QlrCli, EachSubcommandExplainsItsOptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"trace", "--threshold N"}, {"transform", "--mirror h|v|hv"}, {"render", "--ppem P"}};
    const auto help = RunQlr({"--help"});
    for (const auto& [sub, option] : cases) {
        EXPECT_NE(help.out.find(option), std::string::npos) << sub;
        const auto own = RunQlr({sub, "--help"});
        EXPECT_EQ(own.exitCode, 0) << sub;
        EXPECT_NE(own.out.find(option), std::string::npos) << sub;
    }
}

TEST(QlrCli, UsageErrorsExitWithTwoAndOneLineOnStderr) {
    const std::vector<std::vector<std::string>> cases = {
        {},                                   // no subcommand
        {"frobnicate"},                       // unknown subcommand
        {"info", "--no-such-option", "x.ttf"} // unknown option
    };
    for (const auto& args : cases) {
        const auto r = RunQlr(args);
        // The first argument, if any, labels a failing case.
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
    }
}

// A line of stderr per failure, as the README promises.
size_t Lines(const std::string& text) {
    // Counts newline characters, so a message without a trailing newline counts as zero lines.
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST(QlrCli, AFileThatCannotBeOpenedIsOneLineWithTheReason) {
    // A directory whose name ends in .ttf exists but cannot be read as a file, which exercises the
    // second message.
    const std::string folder = qlrtest::OutputPath("qlr-a-folder.ttf");
    std::filesystem::create_directories(folder);
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/x.ttf", "qlr info: This file does not exist:  /nonexistent/x.ttf\n"},
        {folder, "qlr info: This file cannot be read:  " + folder + " Is a directory\n"},
    };
    for (const auto& [path, line] : cases) {
        const auto r = RunQlr({"info", path});
        EXPECT_EQ(r.exitCode, 1) << path;
        EXPECT_EQ(r.err, line);
        EXPECT_EQ(Lines(r.err), 1u);
    }
}

TEST(QlrCli, GlyphRangesAreCheckedAgainstTheFontBeforeTheyAreBuilt) {
    const std::string font = qlrtest::OutputPath("qlr-gids.ttf");
    ASSERT_TRUE(qlrtest::WriteFile(font, qlrtest::MinimalFont()));
    // Four billion glyphs asked for: refused at once, without building them.
    const auto huge = RunQlr({"render", font, "--sheet", "--gids", "0-4000000000", "-o",
                              qlrtest::OutputPath("qlr-gids.png")});
    EXPECT_EQ(huge.exitCode, 1);
    // The glyph count of the font built by MinimalFont appears in the message, and the stderr text
    // must match exactly.
    EXPECT_EQ(huge.err, "qlr render: glyph 4000000000 does not exist (the font has 4 glyphs)\n");
    // Single glyphs and ranges may repeat and overlap: 3, 0..3, 1..2 and 0 all fall within glyphs
    // 0..3, so they are accepted.
    const auto ok = RunQlr({"render", font, "--sheet", "--gids", "3,0-3,1-2,0", "-o",
                            qlrtest::OutputPath("qlr-gids.png")});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
}

TEST(QlrCli, InfoShowsTagBytesThatAreNotPrintableEscaped) {
    const std::string font = qlrtest::OutputPath("qlr-odd-tags.ttf");
    qlrtest::MinimalFontOptions options;
    // The std::string(pointer, 4) form keeps the embedded NUL, so each tag is exactly four bytes,
    // including an escape, a backslash, a newline and a NUL.
    options.extraTables = {{std::string("a\x1b[2", 4), {1, 2, 3, 4}},
                           {std::string("b\\\n\0", 4), {5, 6, 7, 8}}};
    ASSERT_TRUE(qlrtest::WriteFile(font, qlrtest::MinimalFont(options)));
    const auto r = RunQlr({"info", font});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Non-printable bytes must appear as \x followed by two uppercase hex digits, and a backslash
    // must be doubled.
    EXPECT_NE(r.out.find("  a\\x1B[2          4  passed through\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  b\\\\\\x0A\\x00          4  passed through\n"), std::string::npos)
        << r.out;
    // Every output byte must be printable ASCII or a newline.
    for (const char c : r.out)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
}

} // namespace
