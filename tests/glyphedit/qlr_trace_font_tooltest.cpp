// qlr trace --font: a traced bitmap added to a glyph as the editor imports it.
#include "font/font.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

using qlrtest::DataPath;
using qlrtest::OutputPath;
using qlrtest::RunQlr;

// Skips when DejaVu Sans is missing and loads it unchanged, so the glyphs can be compared with the
// output.
class QlrTraceFont : public testing::Test {
protected:
    void SetUp() override {
        dejavu = qlrtest::SystemFont("DejaVuSans.ttf");
        if (dejavu.empty())
            GTEST_SKIP() << "DejaVuSans.ttf is not installed";
        ASSERT_TRUE(original.LoadFromFile(dejavu));
    }
    std::string dejavu;
    qlr::TFTfont original;
};

TEST_F(QlrTraceFont, AnEmptyGlyphBecomesSimpleASimpleOneKeepsItsContours) {
    const std::string ring = DataPath("trace_ring.pbm"); // a ring: two contours
    struct Case {
        const char* gid;
        int contoursBefore;
    };
    // Glyph 3 starts with no contours, glyph 36 with two; the ring adds two in both cases.
    for (const Case& c : {Case{"3", 0}, Case{"36", 2}}) {
        const std::string out = OutputPath(std::string("trace_into_") + c.gid + ".ttf");
        const auto r = RunQlr({"trace", ring, "--font", dejavu, "--gid", c.gid, "-o", out});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("2 contours added"), std::string::npos) << r.out;
        qlr::TFTfont result;
        ASSERT_TRUE(result.LoadFromFile(out));
        // Glyf entries are 1-based, so glyph id 3 is entry 4.
        const int glyph = std::stoi(c.gid) + 1;
        ASSERT_EQ(result.Glyf->GetGlyphType(glyph), qlr::kGlyphSimple);
        const qlr::TGlyphSimpleData& g = *result.Glyf->Entry(glyph)->Simple;
        ASSERT_EQ(int(g.EndPoints.size()), c.contoursBefore + 2);
        if (c.contoursBefore > 0) {
            const qlr::TGlyphSimpleData& o = *original.Glyf->Entry(glyph)->Simple;
            // The old points must remain an unchanged prefix, with the traced contours appended
            // after them.
            EXPECT_EQ(
                std::vector(g.Points.begin(), g.Points.begin() + std::ptrdiff_t(o.Points.size())),
                o.Points);
            EXPECT_TRUE(g.Instructions.empty()) << "new points: the hinting no longer fits";
        }
        if (c.contoursBefore == 0) {
            // The pasted-bitmap settings put the contours' left-bottom corner at (0, 0).
            EXPECT_EQ(result.Glyf->GetGlyphBounds(glyph).XMin, 0);
            EXPECT_EQ(result.Glyf->GetGlyphBounds(glyph).YMin, 0);
        }
        // ots-sanitize must accept each written font.
        EXPECT_EQ(qlrtest::RunProcess("/usr/bin/ots-sanitize", {out, OutputPath("trace_ots.ttf")})
                      .exitCode,
                  0);
    }
}

TEST_F(QlrTraceFont, Refusals) {
    const std::string ring = DataPath("trace_ring.pbm");
    const std::string out = OutputPath("trace_refused.ttf");
    // Glyph 126 is a composite, so the trace is refused with exit code 1.
    auto r = RunQlr({"trace", ring, "--font", dejavu, "--gid", "126", "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("composite"), std::string::npos) << r.err;
    // Missing --gid or --font is a usage error (exit 2); an out-of-range glyph id is a runtime
    // refusal (exit 1).
    EXPECT_EQ(RunQlr({"trace", ring, "--font", dejavu, "-o", out}).exitCode, 2);
    EXPECT_EQ(RunQlr({"trace", ring, "--gid", "3", "-o", out}).exitCode, 2);
    EXPECT_EQ(RunQlr({"trace", ring, "--font", dejavu, "--gid", "99999", "-o", out}).exitCode, 1);

    qlrtest::MinimalFontOptions options;
    // A minimal font that has fvar and HVAR tables; tracing into it fails until --yes is given,
    // and the written font has no HVAR table.
    options.extraTables = {{"fvar", {0, 1, 0, 0}}, {"HVAR", {0, 1, 0, 0}}};
    const std::string variable = OutputPath("trace_variable.ttf");
    ASSERT_TRUE(qlrtest::WriteFile(variable, qlrtest::MinimalFont(options)));
    r = RunQlr({"trace", ring, "--font", variable, "--gid", "2", "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("HVAR"), std::string::npos) << r.err;
    r = RunQlr({"trace", ring, "--font", variable, "--gid", "2", "--yes", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(qlrtest::TableBytes(qlrtest::ReadFile(out), "HVAR").empty());
}

} // namespace
