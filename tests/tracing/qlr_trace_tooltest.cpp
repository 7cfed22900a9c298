#include "support/run_process.h"
#include "support/test_paths.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using qlrtest::DataPath;
using qlrtest::OutputPath;
using qlrtest::RunQlr;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The path data of the SVG, empty when it has none.
std::string PathData(const std::string& svg) {
    const size_t d = svg.find(" d=\"");
    if (d == std::string::npos)
        return {};
    return svg.substr(d + 4, svg.find('"', d + 4) - d - 4);
}

int Count(const std::string& text, char c) {
    return int(std::count(text.begin(), text.end(), c));
}

// A black disc on a transparent (PNG) or white (BMP) background.
std::string Disc(const std::string& name, QImage::Format format) {
    QImage image(120, 100, format);
    image.fill(image.hasAlphaChannel() ? Qt::transparent : Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::hypot(x - 60.0, y - 50.0) < 35)
                image.setPixelColor(x, y, Qt::black);
    const std::string path = OutputPath(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
}

TEST(QlrTrace, WritesTheContoursAsAnSvgPath) {
    const std::string out = OutputPath("trace_ring.svg");
    const auto r = RunQlr({"trace", DataPath("trace_ring.pbm"), "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("2 contours"), std::string::npos) << r.out;
    const std::string svg = Slurp(out);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("fill-rule=\"nonzero\""), std::string::npos);
    const std::string d = PathData(svg);
    EXPECT_EQ(Count(d, 'M'), 2); // the outline and its hole
    EXPECT_EQ(Count(d, 'Z'), 2);
    // Anchor 6 at (0, 0) with contour bounds: the outline's lower-left corner
    // lands on the origin, y turned downwards for SVG.
    EXPECT_EQ(d.rfind("M0 0 ", 0), 0u) << d;
    EXPECT_EQ(d.find_first_of("ACHSTV"), std::string::npos) << d;
}

TEST(QlrTrace, ReadsPngAndBmpAndLaysTransparencyOverWhite) {
    for (const std::string& image : {Disc("trace_disc.png", QImage::Format_ARGB32),
                                     Disc("trace_disc.bmp", QImage::Format_RGB888)}) {
        const std::string out = OutputPath("trace_disc.svg");
        const auto r = RunQlr({"trace", image, "-o", out});
        ASSERT_EQ(r.exitCode, 0) << image << ": " << r.err;
        // One round outline; the transparent background is paper, not ink.
        EXPECT_NE(r.out.find("1 contours"), std::string::npos) << image << ": " << r.out;
        const std::string d = PathData(Slurp(out));
        EXPECT_EQ(Count(d, 'M'), 1) << image;
        EXPECT_GT(Count(d, 'Q'), 3) << image;
    }
}

TEST(QlrTrace, OptionsReachTheTracer) {
    const std::string out = OutputPath("trace_options.svg");
    // One unit per pixel, the image's lower-left corner at (1000, 2000).
    auto r = RunQlr({"trace", DataPath("trace_ring.pbm"), "--multiplier", "1", "--image-bounds",
                     "--position", "1000,2000", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The outline's first point is the lattice corner (5, 25): 30 - 25 = 5 up.
    EXPECT_EQ(PathData(Slurp(out)).rfind("M1005 -2005 ", 0), 0u) << PathData(Slurp(out));

    // Without diagonals and with a high minimum the hole (40 points) goes.
    r = RunQlr(
        {"trace", DataPath("trace_ring.pbm"), "--min-points", "60", "--no-diagonals", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(PathData(Slurp(out)), 'M'), 1);

    // A negative image: the paper becomes the shape, a frame round the ring
    // and the ring's hole.
    r = RunQlr({"trace", DataPath("trace_ring.pbm"), "--negative", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("3 contours"), std::string::npos) << r.out;

    // Nothing brighter than white: an empty drawing.
    r = RunQlr(
        {"trace", DataPath("trace_ring.pbm"), "--threshold", "255", "--negative", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(PathData(Slurp(out)), "");
}

TEST(QlrTrace, BadCommandLinesExitWithTwo) {
    const std::string ring = DataPath("trace_ring.pbm");
    const std::string out = OutputPath("trace_usage.svg");
    const std::vector<std::vector<std::string>> cases = {
        {"trace", ring},                                  // no output
        {"trace", "-o", out},                             // no image
        {"trace", ring, ring, "-o", out},                 // two images
        {"trace", ring, "--threshold", "256", "-o", out}, // out of range
        {"trace", ring, "--anchor", "9", "-o", out},
        {"trace", ring, "--max-error", "-1", "-o", out},
        {"trace", ring, "--max-distance", "nan", "-o", out},
        {"trace", ring, "--position", "1.5,2", "-o", out},
        {"trace", ring, "--position", "12", "-o", out},
        {"trace", ring, "--max-attempts", "0", "-o", out},
        {"trace", ring, "--no-such-option", "-o", out},
    };
    for (const auto& args : cases) {
        const auto r = RunQlr(args);
        EXPECT_EQ(r.exitCode, 2) << args[args.size() - 3] << " " << args[args.size() - 2];
    }
}

TEST(QlrTrace, RefusedInputsExitWithOneAndOneLine) {
    const std::string out = OutputPath("trace_refused.svg");
    // A 20000 x 20000 page: refused from its header, before it is decoded.
    QImage page(20000, 20000, QImage::Format_Mono);
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    const std::string huge = OutputPath("trace_huge.png");
    ASSERT_TRUE(page.save(QString::fromStdString(huge)));
    page = QImage();
    const std::string text = OutputPath("trace_not_an_image.png");
    std::ofstream(text) << "not an image\n";

    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"trace", huge, "-o", out}, "too large"},
        {{"trace", text, "-o", out}, "Could not read the image"},
        {{"trace", OutputPath("trace_missing.png"), "-o", out}, "Could not read the image"},
        {{"trace", DataPath("trace_ring.pbm"), "-o", OutputPath("no-such-folder/x.svg")},
         "cannot write"},
    };
    for (const Case& c : cases) {
        const auto r = RunQlr(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(Count(r.err, '\n'), 1) << r.err;
    }
}

} // namespace
