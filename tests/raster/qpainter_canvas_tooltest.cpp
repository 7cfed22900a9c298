/*
 * Checks TQPainterCanvas drawing into a white RGB32 QImage through a QPainter. PolyPolygon must
 * fill by the chosen rule while outlining each polygon separately. The canvas must report the pen
 * colour, the device size and the previous fill mode, and refuse to draw once the painter has
 * ended. A glyph drawn with a clip rectangle must match the unclipped drawing inside that
 * rectangle, except at outline edges. A pixel counts as ink when its grey level is below 128.
 */
#include "font/glyf.h"
#include "platform/qtgui/qpainter_canvas.h"
#include "support/font_glyphs.h"
#include "support/test_paths.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace qlr {
namespace {

bool Inked(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

QImage White(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(QPainterCanvas, PolyPolygonFillsByTheRuleAndOutlinesEachPolygonAlone) {
    // An outer square and a counter-wound inner one, far apart from a third.
    const std::vector<TDevicePoint> points{{10, 10}, {50, 10}, {50, 50}, {10, 50},
                                           {20, 20}, {20, 40}, {40, 40}, {40, 20},
                                           {70, 70}, {90, 70}, {90, 90}, {70, 90}};
    // Three polygons of four points each; the counts add up to the 12 points.
    const std::vector<int32_t> counts{4, 4, 4};
    for (const bool winding : {true, false}) {
        QImage image = White(100, 100);
        QPainter painter(&image); // the default pen outlines in black
        TQPainterCanvas canvas(painter);
        canvas.SetPolyFillMode(winding ? TPolyFillMode::Winding : TPolyFillMode::Alternate);
        canvas.SetBrushColor(kColorBlack);
        ASSERT_TRUE(canvas.PolyPolygon(points, counts));
        painter.end();
        EXPECT_TRUE(Inked(image, 15, 15));
        // At (30, 30) the winding number is +1 - 1 = 0, and a ray crosses two edges, so the point
        // is outside under both rules.
        EXPECT_FALSE(Inked(image, 30, 30)); // the hole, under either rule
        EXPECT_TRUE(Inked(image, 80, 80));
        // (20, 30) lies on the inner square's left edge, which only the pen inks.
        EXPECT_TRUE(Inked(image, 20, 30));  // the hole's outline
        // (60, 60) lies between the first and third squares. It stays white only if no stroke runs
        // from one polygon to the next.
        EXPECT_FALSE(Inked(image, 60, 60)); // nothing between the polygons, not even a line
    }
    // Two squares wound the same way overlap: filled under winding, a hole under alternate.
    const std::vector<TDevicePoint> same{{10, 10}, {50, 10}, {50, 50}, {10, 50},
                                         {20, 20}, {40, 20}, {40, 40}, {20, 40}};
    for (const bool winding : {true, false}) {
        QImage image = White(100, 100);
        QPainter painter(&image);
        TQPainterCanvas canvas(painter);
        canvas.SetPolyFillMode(winding ? TPolyFillMode::Winding : TPolyFillMode::Alternate);
        canvas.SetBrushColor(kColorBlack);
        ASSERT_TRUE(canvas.PolyPolygon(same, std::vector<int32_t>{4, 4}));
        painter.end();
        // Both squares turn the same way, so at (30, 30) the winding number is 2: filled under
        // winding, but even and so unfilled under alternate.
        EXPECT_EQ(Inked(image, 30, 30), winding);
        EXPECT_TRUE(Inked(image, 30, 20)); // the inner square's outline
    }
}

TEST(QPainterCanvas, ReportsThePenAndTheDeviceAndRefusesWithoutAPainter) {
    QImage image = White(64, 32);
    QPainter painter(&image);
    painter.setPen(QColor(1, 2, 3));
    TQPainterCanvas canvas(painter);
    // The pen's red, green and blue are packed as 0xRRGGBB.
    EXPECT_EQ(canvas.PenColor(), 0x010203u);
    EXPECT_EQ(canvas.Width(), 64);
    EXPECT_EQ(canvas.Height(), 32);
    // SetPolyFillMode returns the mode it replaces, which is Alternate before any call.
    EXPECT_EQ(canvas.SetPolyFillMode(TPolyFillMode::Winding), TPolyFillMode::Alternate);
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    const std::vector<TDevicePoint> triangle{{0, 0}, {10, 0}, {0, 10}};
    // With the painter ended, both drawing calls return false.
    EXPECT_FALSE(canvas.Polygon(triangle));
    EXPECT_FALSE(canvas.PolyPolygon(triangle, std::vector<int32_t>{3}));
}

TEST(QPainterCanvas, ClippedDrawingEqualsTheUnclippedOneInsideTheClipRectangle) {
    const std::string path = qlrtest::SystemFont("DejaVuSans.ttf");
    if (path.empty())
        GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    qlrtest::FontGlyphs font = qlrtest::LoadFontGlyphs(path);
    ASSERT_TRUE(font.ok);
    const TFTglyf& glyf = font.glyf;
    // "g", "B" and the composite "Agrave" at about 1500 pixels per em.
    const double pointSize = 1100;
    const int size = 1700, originX = 100, originY = 300; // font y = 0 at 1100 + 300
    std::mt19937 random(3);
    for (const int glyph : {75, 38, 131}) {
        SCOPED_TRACE(glyph);
        QImage whole = White(size, size);
        {
            QPainter painter(&whole);
            TQPainterCanvas canvas(painter);
            // The clip rectangle reaches past every side of the image, so the whole glyph is
            // drawn.
            ASSERT_TRUE(glyf.DrawGlyph(glyph, canvas, {-1, -1, size, size}, originX, originY,
                                       pointSize, font.unitsPerEm, {96, 96}));
        }
        std::uniform_int_distribution<int> at(0, size - 100);
        int compared = 0, edgePixels = 0;
        for (int w = 0; w < 30; ++w) {
            const TIntRect clip{at(random), at(random), 0, 0};
            // Each window is 90 × 60 pixels, with its corner anywhere from 0 to 1600, so it stays
            // inside the 1700-pixel image.
            const TIntRect rect{clip.Left, clip.Top, clip.Left + 90, clip.Top + 60};
            QImage part = White(size, size);
            {
                QPainter painter(&part);
                TQPainterCanvas canvas(painter);
                glyf.DrawGlyph(glyph, canvas, rect, originX, originY, pointSize, font.unitsPerEm,
                               {96, 96});
            }
            // Inside the rectangle, leaving out the row and column the pen draws
            // along its edges; a crossing rounded to the edge may move an edge pixel.
            for (int y = rect.Top + 1; y < rect.Bottom; ++y)
                for (int x = rect.Left + 1; x < rect.Right; ++x) {
                    ++compared;
                    if (Inked(part, x, y) == Inked(whole, x, y))
                        continue;
                    // A mismatch is allowed only where the unclipped 3 × 3 neighbourhood holds
                    // both ink and white, that is, on an edge. x ± 1 and y ± 1 stay in the image
                    // because the loop runs from Left + 1 to Right - 1.
                    bool nearEdge = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            nearEdge |= Inked(whole, x + dx, y + dy) != Inked(whole, x, y);
                    ASSERT_TRUE(nearEdge) << "pixel " << x << "," << y;
                    ++edgePixels;
                }
        }
        // Each glyph compares 30 × 89 × 59 = 157530 pixels, so fewer than 157530 / 500 + 5 = 320
        // may differ.
        EXPECT_LT(edgePixels, compared / 500 + 5);
    }
}

} // namespace
} // namespace qlr
