// qlr transform: the editor's transformations on whole glyphs of a font file.
#include "font/font.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using qlrtest::OutputPath;
using qlrtest::RunProcess;
using qlrtest::RunQlr;

// Loads a font once; ok records whether loading worked. Simple takes a 0-based glyph id, reads the
// 1-based entry, and returns null for a missing or non-simple glyph.
struct Loaded {
    qlr::TFTfont font;
    bool ok = false;
    explicit Loaded(const std::string& path) : ok(font.LoadFromFile(path)) {}
    const qlr::TGlyphSimpleData* Simple(int index) const {
        const qlr::TGlyphEntry* e = font.Glyf->Entry(index + 1);
        return e && e->GlyphType == qlr::kGlyphSimple ? e->Simple.get() : nullptr;
    }
};

class QlrTransform : public testing::Test {
protected:
    void SetUp() override {
        dejavu = qlrtest::SystemFont("DejaVuSans.ttf");
        if (dejavu.empty())
            GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    }
    std::string dejavu;
};

// Glyphs 36-40 of DejaVu Sans are simple (A ... E), 126 is a composite.
TEST_F(QlrTransform, EachOperationMovesEveryPointAsTheEditorDoes) {
    using Map = std::function<qlr::TGlyphPoint(qlr::TGlyphPoint, double cx, double cy)>;
    // Cosine and sine of 30 degrees for the expected clockwise rotation.
    const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
    struct Case {
        std::vector<std::string> option;
        Map map;
    };
    // Each map gives a point's expected position from the original point and the centre (cx, cy)
    // of its glyph's bounding box.
    const Case cases[] = {
        {{"--move", "10,-20"},
         [](auto p, double, double) {
             return qlr::TGlyphPoint{p.OnCurve, p.X + 10, p.Y - 20};
         }},
        {{"--scale", "2,0.5"},
         [](auto p, double cx, double cy) {
             return qlr::TGlyphPoint{p.OnCurve, cx + 2 * (p.X - cx), cy + 0.5 * (p.Y - cy)};
         }},
        {{"--rotate", "30"}, // clockwise
         [&](auto p, double cx, double cy) {
             const double u = p.X - cx, v = p.Y - cy;
             // Clockwise in y-up space: a point at (cx+100, cy) goes to about (cx+86.6, cy-50).
             return qlr::TGlyphPoint{p.OnCurve, c30 * u + s30 * v + cx, c30 * v - s30 * u + cy};
         }},
        {{"--skew", "0.5,0"},
         [](auto p, double, double cy) {
             // Each point shifts right by half its height above the centre: 100 above moves 50
             // right.
             return qlr::TGlyphPoint{p.OnCurve, p.X + 0.5 * (p.Y - cy), p.Y};
         }},
        {{"--skew", "0.5,0.25"}, // horizontal first, then vertical on the skewed points
         [](auto p, double cx, double cy) {
             const double x = p.X + 0.5 * (p.Y - cy);
             // The vertical skew uses the x already skewed, not the original x.
             return qlr::TGlyphPoint{p.OnCurve, x, p.Y + 0.25 * (x - cx)};
         }},
        {{"--mirror", "hv"},
         [](auto p, double cx, double cy) {
             return qlr::TGlyphPoint{p.OnCurve, 2 * cx - p.X, 2 * cy - p.Y};
         }},
    };
    const Loaded original(dejavu);
    ASSERT_TRUE(original.ok);
    for (const Case& c : cases) {
        const std::string out = OutputPath("transform_" + c.option[0].substr(2) + ".ttf");
        std::vector<std::string> args = {"transform", dejavu, "--gids", "36-40,126"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        args.insert(args.end(), {"--check-undo", "-o", out});
        const auto r = RunQlr(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Glyph 126 is a composite and is skipped and reported on stderr, not refused.
        EXPECT_NE(r.err.find("skipped 1 composite and 0 empty glyphs"), std::string::npos) << r.err;
        const Loaded result(out);
        ASSERT_TRUE(result.ok);
        for (int g = 36; g <= 40; ++g) {
            const qlr::TGlyphSimpleData* a = original.Simple(g);
            const qlr::TGlyphSimpleData* b = result.Simple(g);
            ASSERT_TRUE(a && b);
            ASSERT_EQ(a->EndPoints, b->EndPoints);
            // Moving points keeps their number and order, so the instructions stay valid.
            EXPECT_EQ(a->Instructions, b->Instructions) << "moves keep the hinting";
            // Bounds over the original points; their midpoint is the centre every map uses.
            double xMin = 1e9, yMin = 1e9, xMax = -1e9, yMax = -1e9;
            for (const qlr::TGlyphPoint& p : a->Points) {
                xMin = std::min(xMin, p.X), xMax = std::max(xMax, p.X);
                yMin = std::min(yMin, p.Y), yMax = std::max(yMax, p.Y);
            }
            for (size_t i = 0; i < a->Points.size(); ++i) {
                const qlr::TGlyphPoint e =
                    c.map(a->Points[i], (xMin + xMax) / 2, (yMin + yMax) / 2);
                // Half a unit of slack for rounding to the integer coordinates TrueType stores.
                EXPECT_NEAR(b->Points[i].X, e.X, 0.5 + 1e-9) << c.option[0] << " glyph " << g;
                EXPECT_NEAR(b->Points[i].Y, e.Y, 0.5 + 1e-9) << c.option[0] << " glyph " << g;
            }
        }
        // The composite is untouched.
        EXPECT_EQ(result.font.Glyf->Entry(127)->Composite->Components,
                  original.font.Glyf->Entry(127)->Composite->Components);
        EXPECT_EQ(
            RunProcess("/usr/bin/ots-sanitize", {out, OutputPath("transform_ots.ttf")}).exitCode, 0)
            << c.option[0];
    }
}

TEST_F(QlrTransform, ReverseDropsTheHintingAndRepeatsGoThroughTheEditorsRepeat) {
    const Loaded original(dejavu);
    ASSERT_TRUE(original.ok);
    struct Case {
        std::vector<std::string> option;
        bool identity;
    };
    // --repeat N applies the operation N more times: rotating 90 degrees with repeat 3 is four
    // turns, mirroring or reversing with repeat 1 is two, and moving by 1 with repeat 4 moves five
    // units in all.
    const Case cases[] = {
        {{"--rotate", "90", "--repeat", "3"}, true}, // four quarter turns
        {{"--mirror", "h", "--repeat", "1"}, true},
        {{"--reverse", "--repeat", "1"}, true},
        {{"--reverse"}, false},
        {{"--move", "1,0", "--repeat", "4"}, false},
    };
    for (const Case& c : cases) {
        const std::string out = OutputPath("transform_repeat.ttf");
        std::vector<std::string> args = {"transform", dejavu, "--gids", "36-37"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        args.insert(args.end(), {"--check-undo", "-o", out});
        const auto r = RunQlr(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Loaded result(out);
        const qlr::TGlyphSimpleData* a = original.Simple(36);
        const qlr::TGlyphSimpleData* b = result.Simple(36);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Points == b->Points, c.identity) << c.option[0];
        if (c.option[0] == "--reverse") {
            // Reversing renumbers the points, so the instructions are dropped.
            EXPECT_TRUE(b->Instructions.empty()); // addressed points by number
        }
        if (c.option[0] == "--move") {
            EXPECT_EQ(b->Points[0].X, a->Points[0].X + 5);
        }
        if (c.option[0] == "--reverse" && !c.identity) {
            // After one reversal, the first point is the old last point of contour 0.
            EXPECT_EQ(b->Points[0], a->Points[size_t(a->EndPoints[0])]);
        }
    }
}

TEST_F(QlrTransform, WrongCommandLines) {
    const std::string out = OutputPath("transform_bad.ttf");
    // Each line is a usage error (exit 2): no operation, no --gids, two operations, zero scale,
    // NaN scale, infinite angle, unknown mirror axis, a move with one number, a negative repeat,
    // no -o.
    const std::vector<std::vector<std::string>> usage = {
        {"transform", dejavu, "--gids", "36", "-o", out},
        {"transform", dejavu, "--move", "1,1", "-o", out},
        {"transform", dejavu, "--gids", "36", "--move", "1,1", "--rotate", "5", "-o", out},
        {"transform", dejavu, "--gids", "36", "--scale", "0,1", "-o", out},
        {"transform", dejavu, "--gids", "36", "--scale", "nan,1", "-o", out},
        {"transform", dejavu, "--gids", "36", "--rotate", "inf", "-o", out},
        {"transform", dejavu, "--gids", "36", "--mirror", "x", "-o", out},
        {"transform", dejavu, "--gids", "36", "--move", "1", "-o", out},
        {"transform", dejavu, "--gids", "36", "--move", "1,1", "--repeat", "-1", "-o", out},
        {"transform", dejavu, "--gids", "36", "--move", "1,1"},
    };
    for (const auto& args : usage)
        EXPECT_EQ(RunQlr(args).exitCode, 2) << args[3] << " " << args.back();
    const auto r = RunQlr({"transform", dejavu, "--gids", "999999", "--move", "1,1", "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    // Coordinates the format cannot hold are refused when writing, not wrapped.
    const auto huge =
        RunQlr({"transform", dejavu, "--gids", "36", "--scale", "1000,1000", "-o", out});
    EXPECT_EQ(huge.exitCode, 1);
    EXPECT_NE(huge.err.find("cannot save"), std::string::npos) << huge.err;
}

TEST(QlrTransformVariable, StructuralChangesOfAVariableFontNeedConsent) {
    qlrtest::MinimalFontOptions options;
    // A minimal variable font whose gvar holds point variations; changes that renumber points
    // would leave them wrong.
    options.extraTables = {{"fvar", {0, 1, 0, 0}}, {"gvar", {0, 1, 0, 0, 9, 9, 9, 9}}};
    const std::string font = OutputPath("transform_variable.ttf");
    ASSERT_TRUE(qlrtest::WriteFile(font, qlrtest::MinimalFont(options)));
    const std::string out = OutputPath("transform_variable_out.ttf");

    // Reversing renumbers points, so it is refused without --yes, naming gvar.
    auto r = RunQlr({"transform", font, "--gids", "1", "--reverse", "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("(gvar)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;

    // A move keeps the point structure, so it needs no consent and gvar stays.
    r = RunQlr({"transform", font, "--gids", "1", "--move", "5,5", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(qlrtest::TableBytes(qlrtest::ReadFile(out), "gvar").empty());

    r = RunQlr(
        {"transform", font, "--gids", "0-1", "--reverse", "--yes", "--check-undo", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const qlrtest::Bytes written = qlrtest::ReadFile(out);
    // With --yes the gvar table is dropped, while fvar stays.
    EXPECT_TRUE(qlrtest::TableBytes(written, "gvar").empty());
    EXPECT_FALSE(qlrtest::TableBytes(written, "fvar").empty());
}

} // namespace
