#include "app/overview_renderer.h"

#include "font/font.h"
#include "platform/qtgui/qpainter_canvas.h"
#include "platform/settings.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace {

const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);

QRgb ToRgb(uint32_t color) {
    return qRgb(int(color >> 16) & 0xFF, int(color >> 8) & 0xFF, int(color) & 0xFF);
}

// The average of a colour and black or white, channel by channel.
QRgb Mix(QRgb c, int with) {
    return qRgb((qRed(c) + with) / 2, (qGreen(c) + with) / 2, (qBlue(c) + with) / 2);
}

int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}

class TCellPixels {
public:
    explicit TCellPixels(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()),
          height_(image.height()) {}
    void Set(int x, int y, QRgb c) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_)[x] = c;
    }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
};

// The kind marker at the left of the caption strip: a dot, and a raised
// frame around it for a glyph no character maps to.
void DrawMarker(TCellPixels& px, int captionHeight, QRgb c, bool mapped) {
    const QRgb dark = Mix(c, 0);
    const QRgb light = Mix(c, 255);
    const int h = captionHeight / 2;
    if (!mapped) {
        for (int x = 1; x <= 7; ++x)
            px.Set(x, h - 3, kWhite);
        for (int y = h - 3; y <= h + 3; ++y)
            px.Set(1, y, kWhite);
        for (int x = 1; x <= 8; ++x)
            px.Set(x, h + 4, dark);
        for (int y = h - 3; y <= h + 4; ++y)
            px.Set(8, y, dark);
    }
    px.Set(3, h, light);
    px.Set(4, h - 1, light);
    for (auto [x, y] : {std::pair{4, h}, {5, h}, {4, h + 1}, {5, h + 1}})
        px.Set(x, y, c);
    for (auto [x, y] :
         {std::pair{5, h - 1}, {6, h}, {6, h + 1}, {4, h + 2}, {5, h + 2}, {3, h + 1}})
        px.Set(x, y, dark);
}

// Copies a cell into the image at (left, top), clipped, inverted when selected.
void CopyCell(const QImage& cell, uchar* target, qsizetype stride, QSize size, int left, int top,
              bool inverted) {
    const int x0 = std::max(left, 0), x1 = std::min(left + cell.width(), size.width());
    const int y0 = std::max(top, 0), y1 = std::min(top + cell.height(), size.height());
    if (x0 >= x1)
        return;
    for (int y = y0; y < y1; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(cell.constScanLine(y - top)) + (x0 - left);
        QRgb* to = reinterpret_cast<QRgb*>(target + qsizetype(y) * stride) + x0;
        if (inverted)
            for (int x = 0; x < x1 - x0; ++x)
                to[x] = from[x] ^ 0x00FFFFFFu;
        else
            std::memcpy(to, from, size_t(x1 - x0) * sizeof(QRgb));
    }
}

} // namespace

TOverviewLook TOverviewLook::FromSettings(const QFont& captionFont, int dpiX, int dpiY) {
    const qlr::Settings& s = qlr::CurrentSettings();
    TOverviewLook look;
    look.captionType = CaptionTypeFromSetting(s.GlyphCaptionType);
    look.hexOffsets = s.GlytphOffsetType == 1;
    look.useColor = s.UseColor;
    look.glyphSize = s.GlyphSize;
    look.captionFont = captionFont;
    look.dpiX = dpiX;
    look.dpiY = dpiY;
    return look;
}

int CaptionHeightFor(const QFont& font) {
    return QFontMetrics(font).boundingRect(QStringLiteral("SomeTEXTHEIGHT Demo WY")).height() + 1;
}

namespace {

// What every cell of one render shares.
struct TCellJob {
    const TOverviewModel& model;
    const TOverviewLook& look;
    const qlr::TFTfont& font;
    uchar* target;
    qsizetype stride;
    QSize size;
};

// Draws the cells of glyph indices first to last into the target, each in a
// cell bitmap of its own first; false when a glyph could not be drawn.
bool RenderCells(const TCellJob& job, int first, int last) {
    const TOverviewModel& model = job.model;
    const TOverviewLook& look = job.look;
    const int cellWidth = model.CellWidth();
    const int cellHeight = model.CellHeight();
    const int captionHeight = model.CaptionHeight();
    const int size = RoundHalfEven(look.glyphSize);
    const int originX = (cellWidth - size) / 2 - 4;
    const int originY =
        captionHeight + (RoundHalfEven(look.glyphSize * 0.5) - model.SingleHeight() / 5) / 2 + 8;
    const bool canDraw = job.font.HasGlyf && job.font.Glyf;

    QImage cell(cellWidth, cellHeight, QImage::Format_RGB32);
    QPainter painter(&cell);
    painter.setFont(look.captionFont);
    const QFontMetrics metrics(look.captionFont);
    const int ascent = metrics.ascent();
    const auto textWidth = [&metrics](const QString& t) { return metrics.horizontalAdvance(t); };
    qlr::TQPainterCanvas canvas(painter);
    TCellPixels cellPixels(cell);

    bool allDrawn = true;
    for (int index = first; index <= last; ++index) {
        painter.fillRect(0, 0, cellWidth, cellHeight, QColor(kWhite));
        // Glyph, filled with the pen's colour.
        painter.setPen(Qt::black);
        bool drawn = true;
        if (canDraw)
            drawn = job.font.DrawGlyphBitmap(index + 1, canvas, originX, originY, captionHeight - 1,
                                             look.glyphSize, qlr::TDpi{look.dpiX, look.dpiY});
        if (!drawn) {
            painter.fillRect(0, 0, cellWidth, cellHeight, QColor(kRed));
            allDrawn = false;
        }
        // Caption strip.
        painter.fillRect(0, 0, cellWidth - 1, captionHeight, QColor(kSilver));
        const QRgb kindColor = ToRgb(GlyphKindColor(model.Kind(index)));
        const TFittedCaption caption = FitCaption(
            model.Caption(index, look.captionType, look.hexOffsets), cellWidth, textWidth);
        DrawMarker(cellPixels, captionHeight, kindColor, model.IsMapped(index));
        if (!caption.text.isEmpty()) {
            painter.setPen(look.useColor ? QColor(kindColor) : QColor(Qt::black));
            painter.drawText(caption.x + 9, ascent, caption.text);
        }
        // The bottom and right edges form the grid lines.
        painter.setPen(Qt::black);
        painter.drawLine(0, cellHeight - 1, cellWidth - 1, cellHeight - 1);
        painter.drawLine(cellWidth - 1, 0, cellWidth - 1, cellHeight - 1);
        CopyCell(cell, job.target, job.stride, job.size, model.CellLeft(index),
                 model.CellTop(index), model.IsSelected(index));
    }
    return allDrawn;
}

} // namespace

bool RenderOverview(QImage& image, TOverviewModel& model, const TOverviewLook& look) {
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    image.fill(kWhite);
    const qlr::TFTfont* font = model.Font();
    if (!font || model.Columns() < 1)
        return true;
    int first = 0, last = -1;
    model.VisibleRange(first, last);
    if (last < first)
        return true;
    // Every index the cells ask is built once, before the first cell.
    model.PrepareIndexes(look.captionType);
    const TCellJob job{model, look, *font, image.bits(), image.bytesPerLine(), image.size()};
    return RenderCells(job, first, last);
}

void InvertCell(QImage& image, const TOverviewModel& model, int index) {
    if (index < 0 || model.Columns() < 1 || image.isNull())
        return;
    const int left = model.CellLeft(index), top = model.CellTop(index);
    const int x0 = std::max(left, 0), x1 = std::min(left + model.CellWidth(), image.width());
    const int y0 = std::max(top, 0), y1 = std::min(top + model.CellHeight(), image.height());
    for (int y = y0; y < y1; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x < x1; ++x)
            row[x] ^= 0x00FFFFFFu;
    }
}
