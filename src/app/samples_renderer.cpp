/*
 * Paints the cells the model reports as visible into the strip's picture. Each glyph is drawn into
 * one reused off-screen cell image, given its edge lines, and copied to the position the model
 * gives for its index.
 */
#include "app/samples_renderer.h"

#include "app/overview_model.h"
#include "font/font.h"
#include "platform/qtgui/qpainter_canvas.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

int RoundHalfEven(double v) {
    // nearbyint uses the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(v));
}

} // namespace

void RenderSamples(QImage& image, const TOverviewModel& model, const TSamplesLook& look) {
    if (image.isNull())
        return;
    // The fill comes first, so the picture is cleared even when there is no font or nothing is
    // visible.
    image.fill(look.background);
    const qlr::TFTfont* font = model.Font();
    if (!font || model.Columns() < 1)
        return;
    int first = 0, last = -1;
    model.VisibleRange(first, last);
    if (last < first)
        return;

    const int w = model.CellWidth();
    const int h = model.CellHeight();
    // Glyph box of 1.5 times the point size: size 28 gives 42, which in a 64-pixel cell starts at
    // (64 - 42) / 2 = 11. A box larger than the cell gives a negative origin.
    const int span = RoundHalfEven(1.5 * look.glyphSize);
    const int originX = (w - span) / 2;
    const int originY = (h - span) / 2;
    QImage cell(w, h, QImage::Format_RGB32);
    QPainter painter(&cell);
    qlr::TQPainterCanvas canvas(painter);
    QPainter target(&image);
    for (int index = first; index <= last; ++index) {
        // The cell image is shared by all glyphs, so it is refilled each time. The glyph pen is
        // set again because the edge lines below leave the pen black.
        cell.fill(look.background);
        painter.setPen(look.glyph);
        font->DrawGlyphBitmap(index + 1, canvas, originX, originY, -1, look.glyphSize,
                              qlr::TDpi{look.dpiX, look.dpiY});
        painter.setPen(Qt::black);
        painter.drawLine(0, h - 1, w - 1, h - 1);
        painter.drawLine(w - 1, 0, w - 1, h - 1);
        target.drawImage(model.CellLeft(index), model.CellTop(index), cell);
    }
}
