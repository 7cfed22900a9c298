// qlr new: a new font from a built-in template.
#include "font/font.h"
#include "support/glyph_ops_support.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using qlrtest::RunQlr;

// Each built-in template must produce a font with a fixed glyph count: 247 for unicode and 226 for
// symbol.
TEST(QlrNew, WritesAFontFromEachTemplate) {
    const std::pair<const char*, int> templates[] = {{"unicode", 247}, {"symbol", 226}};
    for (const auto& [name, glyphs] : templates) {
        const std::string out = qlrtest::OutputPath(std::string("qlr-new-") + name + ".ttf");
        // An earlier run's output is removed first, so a stale file cannot pass the checks.
        std::filesystem::remove(out);
        const auto r = RunQlr({"new", name, "-o", out});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto image = qlrtest::ReadFile(out);
        auto font = qlrtest::FontFromImage(image);
        ASSERT_TRUE(font) << name;
        EXPECT_EQ(font->GetNumGlyphs(), glyphs) << name;
        // The name swaps ".ttf" for ".~tf"; no file of that name may be left beside the output.
        EXPECT_FALSE(std::filesystem::exists(out.substr(0, out.size() - 4) + ".~tf"));
        std::string log;
        EXPECT_TRUE(qlrtest::OtsAccepts(image, log)) << name << log;
    }
}

// The cases are an unknown template, a missing -o, a missing template, and two templates at once.
TEST(QlrNew, WrongArgumentsAreUsageErrors) {
    const std::string out = qlrtest::OutputPath("qlr-new-bad.ttf");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"new", "samples", "-o", out},
          std::vector<std::string>{"new", "unicode"}, std::vector<std::string>{"new", "-o", out},
          std::vector<std::string>{"new", "unicode", "symbol", "-o", out}}) {
        const auto r = RunQlr(args);
        // args[1] labels the case; for the case without a template it is "-o".
        EXPECT_EQ(r.exitCode, 2) << args[1];
        EXPECT_FALSE(r.err.empty());
    }
}

} // namespace
