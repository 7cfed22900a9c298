// qlr render: one glyph or a sheet of glyphs into a PNG file.
#include "support/run_process.h"
#include "support/test_paths.h"

#include <QImage>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

namespace {

using qlrtest::OutputPath;
using qlrtest::RunQlr;

struct InkBox {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

InkBox InkOf(const QImage& image, QRect area = {}) {
    if (area.isNull())
        area = image.rect();
    InkBox b;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// FreeType's monochrome bitmap size of a glyph, unhinted.
QSize FreeTypeSize(const std::string& font, int glyph, int ppem) {
    FT_Library library;
    FT_Face face;
    QSize size;
    if (FT_Init_FreeType(&library) != 0)
        return size;
    if (FT_New_Face(library, font.c_str(), 0, &face) == 0) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem));
        if (FT_Load_Glyph(face, FT_UInt(glyph), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0)
            size = QSize(int(face->glyph->bitmap.width), int(face->glyph->bitmap.rows));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return size;
}

class QlrRender : public testing::Test {
protected:
    void SetUp() override {
        font = qlrtest::SystemFont("DejaVuSans.ttf");
        if (font.empty())
            GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    }
    std::string font;
};

TEST_F(QlrRender, OneGlyphIsItsBoxInBlackOnWhiteWithAMargin) {
    // "A" (36), and the composite "Agrave" (130), whose accent stands above it.
    for (const int glyph : {36, 130}) {
        SCOPED_TRACE(glyph);
        const std::string out = OutputPath("render-dejavu-" + std::to_string(glyph) + ".png");
        const auto r =
            RunQlr({"render", font, "--gid", std::to_string(glyph), "--ppem", "48", "-o", out});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const QImage image(QString::fromStdString(out));
        ASSERT_FALSE(image.isNull());
        const InkBox ink = InkOf(image);
        // A margin of 3 pixels all round (48 / 16); a control point at the box's
        // edge may leave the outline a pixel short of it.
        for (const int margin :
             {ink.left, ink.top, image.width() - 1 - ink.right, image.height() - 1 - ink.bottom}) {
            EXPECT_GE(margin, 3);
            EXPECT_LE(margin, 4);
        }
        const QSize reference = FreeTypeSize(font, glyph, 48);
        EXPECT_LE(std::abs(ink.Width() - reference.width()), 2);
        EXPECT_LE(std::abs(ink.Height() - reference.height()), 2);
    }
}

TEST_F(QlrRender, SheetHasACellWithGlyphAndIndexPerGlyph) {
    const std::string out = OutputPath("render-dejavu-sheet.png");
    const auto r = RunQlr({"render", font, "--sheet", "--gids", "34-53", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage sheet(QString::fromStdString(out));
    ASSERT_FALSE(sheet.isNull());
    // 20 glyphs: two rows of 16 cells, 52 pixels wide at 35 pixels per em.
    ASSERT_EQ(sheet.width(), 16 * 52);
    const int cellHeight = sheet.height() / 2;
    ASSERT_EQ(sheet.height(), 2 * cellHeight);
    ASSERT_GT(cellHeight, 52);
    const int caption = cellHeight - 52;
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const QRect cell((k % 16) * 52, (k / 16) * cellHeight, 52, cellHeight);
        // The caption strip is silver with the index in black; the glyph area holds ink.
        EXPECT_EQ(sheet.pixel(cell.left() + 1, cell.top() + caption - 2), qRgb(192, 192, 192));
        const InkBox index = InkOf(sheet, QRect(cell.left(), cell.top(), 51, caption - 1));
        EXPECT_GE(index.Width(), 5);
        const InkBox glyph = InkOf(sheet, QRect(cell.left(), cell.top() + caption, 51, 51));
        EXPECT_GE(glyph.Height(), 15);
        // Grid lines along the bottom and right edges.
        EXPECT_EQ(qGray(sheet.pixel(cell.right(), cell.top() + 5)), 0);
        EXPECT_EQ(qGray(sheet.pixel(cell.left() + 20, cell.bottom())), 0);
    }
    // The cells after the twentieth stay white.
    EXPECT_EQ(InkOf(sheet, QRect(4 * 52, cellHeight, 12 * 52, cellHeight)).right, -1);
}

TEST_F(QlrRender, WrongRequestsAreRefused) {
    const std::string out = OutputPath("render-refused.png");
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"render", font, "-o", out}, 2},                              // no glyph chosen
        {{"render", font, "--gid", "3", "--sheet", "-o", out}, 2},     // both
        {{"render", font, "--gid", "3", "--ppem", "0", "-o", out}, 2}, // no size
        {{"render", font, "--gid", "3"}, 2},                           // no output
        {{"render", font, "--gid", "999999", "-o", out}, 1},           // no such glyph
        {{"render", qlrtest::DataPath("missing.ttf"), "--gid", "3", "-o", out}, 1},
        {{"render", font, "--gid", "3", "-o", "/nonexistent-folder/x.png"}, 1},
    };
    for (const auto& c : cases) {
        const auto r = RunQlr(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_FALSE(r.err.empty());
    }
}

} // namespace
