// Our glyph bitmaps beside FreeType's monochrome ones (no hinting) for simple
// and composite glyphs of several fonts at 16, 48 and 200 pixels per em.
//
// Rounding each point to whole device units moves edges by up to a pixel, and
// the outline pen (which keeps hairlines visible, as FreeType's dropout control
// does) adds a pixel along the right and lower edges, so the two never match
// exactly; intersection over union is reported, not required. What must hold:
// the ink boxes lie within 2 pixels of each other, every pixel of FreeType's
// lies next to ink of ours (nothing missing), and every pixel of ours lies
// within the reach of rounding plus the pen, 2 pixels, of FreeType's ink
// (nothing extra or misplaced).
#include "font/glyf.h"
#include "platform/qtgui/qpainter_canvas.h"
#include "support/font_glyphs.h"
#include "support/test_paths.h"

#include <QImage>
#include <QPainter>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <map>

namespace qlr {
namespace {

constexpr int kMargin = 6;

// One bitmap in a frame of its own: ink[y * width + x].
struct Ink {
    int width = 0, height = 0;
    std::vector<uint8_t> ink;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y * width + x)];
    }
};

struct Frame {
    int width, height, originX, baseline;
};

// The frame of a glyph at scale pixels per font unit: its box plus a margin.
Frame FrameOf(const TIntBox& box, double scale) {
    const int left = int(std::floor(box.XMin * scale)) - kMargin;
    const int right = int(std::ceil(box.XMax * scale)) + kMargin;
    const int top = int(std::ceil(box.YMax * scale)) + kMargin;
    const int bottom = int(std::floor(box.YMin * scale)) - kMargin;
    return {right - left, top - bottom, -left, top};
}

// Drawn with the default pen (black, one pixel), as the overview does, or
// without a pen: the fill alone.
Ink Ours(const TFTglyf& glyf, int glyph, int ppem, uint16_t unitsPerEm, const Frame& f,
         bool pen = true) {
    QImage image(f.width, f.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        if (!pen) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black); // what the fill takes as the pen's colour
        }
        TQPainterCanvas canvas(painter);
        // Font y = 0 lies at height div 2 + originY.
        EXPECT_TRUE(glyf.DrawGlyphBitmap(glyph, canvas, f.originX, f.baseline - f.height / 2, -1,
                                         ppem * 72.0 / 96.0, unitsPerEm, {96, 96}));
    }
    Ink ink{f.width, f.height, std::vector<uint8_t>(size_t(f.width * f.height))};
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            ink.ink[size_t(y * f.width + x)] = qGray(image.pixel(x, y)) < 128;
    return ink;
}

Ink FreeType(FT_Face face, int glyph, int ppem, const Frame& f) {
    Ink ink{f.width, f.height, std::vector<uint8_t>(size_t(f.width * f.height))};
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem)), 0);
    EXPECT_EQ(FT_Load_Glyph(face, FT_UInt(glyph - 1), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
    EXPECT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), 0);
    const FT_Bitmap& b = face->glyph->bitmap;
    for (unsigned row = 0; row < b.rows; ++row)
        for (unsigned col = 0; col < b.width; ++col) {
            if (!(b.buffer[int(row) * b.pitch + int(col / 8)] & (0x80 >> (col % 8))))
                continue;
            const int x = f.originX + face->glyph->bitmap_left + int(col);
            const int y = f.baseline - face->glyph->bitmap_top + int(row);
            EXPECT_TRUE(x >= 0 && y >= 0 && x < f.width && y < f.height);
            if (x >= 0 && y >= 0 && x < f.width && y < f.height)
                ink.ink[size_t(y * f.width + x)] = 1;
        }
    return ink;
}

struct Box {
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
};

Box InkBox(const Ink& a) {
    Box b;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

bool InkNear(const Ink& a, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (a.At(x + dx, y + dy))
                return true;
    return false;
}

// Both bitmaps in one picture for a failure: ink of both black, ours only red,
// FreeType's only blue.
void SaveComparison(const Ink& ours, const Ink& theirs, const std::string& path) {
    QImage image(ours.width, ours.height, QImage::Format_RGB32);
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const bool p = ours.At(x, y), q = theirs.At(x, y);
            image.setPixel(x, y,
                           p && q ? qRgb(0, 0, 0)
                           : p    ? qRgb(255, 0, 0)
                           : q    ? qRgb(0, 0, 255)
                                  : qRgb(255, 255, 255));
        }
    image.scaled(image.size() * 6).save(QString::fromStdString(path));
}

double IntersectionOverUnion(const Ink& a, const Ink& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.ink.size(); ++i) {
        both += a.ink[i] && b.ink[i];
        either += a.ink[i] || b.ink[i];
    }
    return either ? double(both) / either : 1.0;
}

struct SizeFigures {
    double iouSum = 0, iouMin = 1, fillIouSum = 0;
    int glyphs = 0;
};

TEST(RasterAgainstFreeType, BitmapsAgreeUpToEdgePixels) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    std::map<int, SizeFigures> figures;
    int fonts = 0, composites = 0;
    for (const char* name : {"DejaVuSans.ttf", "LiberationSans-Regular.ttf", "FreeSerif.ttf",
                             "NotoSansArabic-Regular.ttf", "DroidSansFallbackFull.ttf"}) {
        const std::string path = qlrtest::SystemFont(name);
        if (path.empty())
            continue;
        SCOPED_TRACE(name);
        qlrtest::FontGlyphs font = qlrtest::LoadFontGlyphs(path);
        ASSERT_TRUE(font.ok);
        TFTglyf& glyf = font.glyf;
        FT_Face face;
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
        ++fonts;

        // A spread of simple glyphs and the first composites.
        std::vector<int> sample;
        int simple = 0, composite = 0;
        const int step = std::max(1, glyf.GetGlyphCount() / 40);
        for (int g = 1; g <= glyf.GetGlyphCount(); ++g) {
            const int16_t type = glyf.GetGlyphType(g);
            if (type == kGlyphSimple && g % step == 0 && simple < 20) {
                sample.push_back(g);
                ++simple;
            } else if (type == kGlyphComposite && composite < 12) {
                sample.push_back(g);
                ++composite;
            }
        }
        composites += composite;

        for (const int g : sample) {
            glyf.RecomputeGlyphBounds(g);
            const TIntBox box = glyf.GetGlyphBounds(g);
            if (box.XMax <= box.XMin || box.YMax <= box.YMin)
                continue;
            for (const int ppem : {16, 48, 200}) {
                SCOPED_TRACE(testing::Message() << "glyph " << g << " at " << ppem << " px");
                const Frame f = FrameOf(box, double(ppem) / font.unitsPerEm);
                const Ink ours = Ours(glyf, g, ppem, font.unitsPerEm, f);
                const Ink theirs = FreeType(face, g, ppem, f);

                const Box a = InkBox(ours), b = InkBox(theirs);
                if (b.right < b.left) // FreeType draws nothing for a hairline glyph
                    continue;
                EXPECT_LE(std::abs(a.left - b.left), 2);
                EXPECT_LE(std::abs(a.right - b.right), 2);
                EXPECT_LE(std::abs(a.top - b.top), 2);
                EXPECT_LE(std::abs(a.bottom - b.bottom), 2);

                int both = 0, either = 0, missing = 0, extra = 0;
                for (int y = 0; y < f.height; ++y)
                    for (int x = 0; x < f.width; ++x) {
                        const bool p = ours.At(x, y), q = theirs.At(x, y);
                        both += p && q;
                        either += p || q;
                        missing += q && !InkNear(ours, x, y, 1);
                        extra += p && !InkNear(theirs, x, y, 2);
                    }
                EXPECT_EQ(missing, 0);
                EXPECT_EQ(extra, 0);
                // The polygons alone (no pen) add no ink further from FreeType's than
                // rounding a point to whole pixels can move an edge; what they lose
                // (hairlines thinner than a pixel) the pen gives back, checked above.
                const Ink fill = Ours(glyf, g, ppem, font.unitsPerEm, f, false);
                int fillExtra = 0;
                for (int y = 0; y < f.height; ++y)
                    for (int x = 0; x < f.width; ++x)
                        fillExtra += fill.At(x, y) && !InkNear(theirs, x, y, 1);
                EXPECT_EQ(fillExtra, 0);
                const int stray = missing + extra;
                if (stray != 0)
                    SaveComparison(ours, theirs,
                                   qlrtest::OutputPath(std::string("raster-vs-freetype-") + name +
                                                       "-" + std::to_string(g) + "-" +
                                                       std::to_string(ppem) + ".png"));
                const double iou = either ? double(both) / either : 1.0;
                SizeFigures& s = figures[ppem];
                s.iouSum += iou;
                s.iouMin = std::min(s.iouMin, iou);
                ++s.glyphs;
                s.fillIouSum +=
                    IntersectionOverUnion(Ours(glyf, g, ppem, font.unitsPerEm, f, false), theirs);
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    if (fonts == 0)
        GTEST_SKIP() << "no corpus font installed";
    EXPECT_GT(composites, 20);
    for (const auto& [ppem, s] : figures) {
        std::printf("%3d px: %d glyphs, intersection over union mean %.3f, lowest %.3f; "
                    "fill without the pen: mean %.3f\n",
                    ppem, s.glyphs, s.iouSum / s.glyphs, s.iouMin, s.fillIouSum / s.glyphs);
        RecordProperty("iou_mean_" + std::to_string(ppem), std::to_string(s.iouSum / s.glyphs));
    }
}

} // namespace
} // namespace qlr
