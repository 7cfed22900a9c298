// Real fonts through the model and back: `qlr roundtrip`, then the sanitizer
// and fontTools compare the result with the original (scripts/compare-fonts.py).
#include "support/roundtrip_check.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using qlrtest::ExpectFaithfulRoundTrip;

TEST(FontRoundTrip, QuickCorpus) {
    const auto fonts = qlrtest::QuickCorpus();
    // The count check fails the test when the corpus is incomplete, instead of letting the loop
    // pass over fewer fonts.
    ASSERT_EQ(fonts.size(), 5u) << "the quick corpus needs the font packages installed";
    for (const std::string& font : fonts) {
        // SCOPED_TRACE tags any failure inside ExpectFaithfulRoundTrip with the font path.
        SCOPED_TRACE(font);
        ExpectFaithfulRoundTrip(font);
    }
}

TEST(FontRoundTrip, HandMadeFonts) {
    struct Case {
        const char* name;
        qlrtest::MinimalFontOptions options;
    };
    // One variant builds the minimal font with long loca offsets; another adds a DSIG and a prep
    // table.
    qlrtest::MinimalFontOptions longLoca;
    longLoca.longLoca = true;
    qlrtest::MinimalFontOptions signedFont;
    signedFont.extraTables.push_back({"DSIG", {0, 0, 0, 1, 0, 0, 0, 0}});
    signedFont.extraTables.push_back({"prep", {0xB0, 0x01}});
    const Case cases[] = {
        {"minimal", {}},
        {"minimal-long-loca", longLoca},
        {"minimal-extra-tables", signedFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = qlrtest::OutputPath(std::string(c.name) + ".ttf");
        ASSERT_TRUE(qlrtest::WriteFile(path, qlrtest::MinimalFont(c.options)));
        ExpectFaithfulRoundTrip(path);
    }
}

TEST(QlrInfo, ListsTablesAndGlyphs) {
    const std::string path = qlrtest::OutputPath("info-minimal.ttf");
    qlrtest::MinimalFontOptions options;
    options.extraTables.push_back({"GSUB", qlrtest::Bytes(12, 0)});
    ASSERT_TRUE(qlrtest::WriteFile(path, qlrtest::MinimalFont(options)));
    // RunQlr runs the qlr tool with these arguments and returns its exit code, output and error
    // text.
    const auto r = qlrtest::RunQlr({"info", path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each table line gives the tag, the length and whether the table was parsed or passed
    // through, and its spacing must match exactly.
    EXPECT_NE(r.out.find("  head         54  parsed\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  GSUB         12  passed through\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("glyphs: 4 (2 simple, 1 composite, 1 empty)\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("cmap encodings: 1\n  (3, 1) "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": format 4, 3 mappings\n"), std::string::npos) << r.out;
}

// Refused input makes both commands exit with 1 and name the collection, and roundtrip must not
// create its output. Roundtrip without -o exits with 2.
TEST(QlrInfo, RefusedFilesExitWithOne) {
    const std::string path = qlrtest::OutputPath("info-collection.ttc");
    ASSERT_TRUE(qlrtest::WriteFile(path, {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 0}));
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"info", path}, {"roundtrip", path, "-o", qlrtest::OutputPath("never.ttf")}}) {
        const auto r = qlrtest::RunQlr(args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_NE(r.err.find("font collection"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(qlrtest::OutputPath("never.ttf")));
    EXPECT_EQ(qlrtest::RunQlr({"roundtrip", path}).exitCode, 2) << "no output named";
}

} // namespace
