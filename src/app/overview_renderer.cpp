#include "app/overview_renderer.h"

#include "font/font.h"
#include "platform/qtgui/qpainter_canvas.h"
#include "platform/settings.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <optional>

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

// The caption strip's marker and lines are drawn in the cell's logical
// pixels; at a device pixel ratio above 1 each becomes a block of device pixels.
void Dot(QPainter& painter, int x, int y, QRgb c) {
    painter.fillRect(QRect(x, y, 1, 1), QColor(c));
}

// The kind marker at the left of the caption strip: a dot, and a raised
// frame around it for a glyph no character maps to.
void DrawMarker(QPainter& painter, int captionHeight, QRgb c, bool mapped) {
    const QRgb dark = Mix(c, 0);
    const QRgb light = Mix(c, 255);
    const int h = captionHeight / 2;
    if (!mapped) {
        painter.fillRect(QRect(1, h - 3, 7, 1), QColor(kWhite));
        painter.fillRect(QRect(1, h - 3, 1, 7), QColor(kWhite));
        painter.fillRect(QRect(1, h + 4, 8, 1), QColor(dark));
        painter.fillRect(QRect(8, h - 3, 1, 8), QColor(dark));
    }
    Dot(painter, 3, h, light);
    Dot(painter, 4, h - 1, light);
    painter.fillRect(QRect(4, h, 2, 2), QColor(c));
    for (auto [x, y] :
         {std::pair{5, h - 1}, {6, h}, {6, h + 1}, {4, h + 2}, {5, h + 2}, {3, h + 1}})
        Dot(painter, x, y, dark);
}

// Where a rectangle of logical pixels lands on an image of the device pixel
// ratio: the edges are rounded, so neighbouring rectangles neither overlap
// nor leave a gap.
QRect DeviceRect(int left, int top, int width, int height, qreal ratio) {
    const int x0 = qRound(left * ratio), y0 = qRound(top * ratio);
    return QRect(x0, y0, qRound((left + width) * ratio) - x0, qRound((top + height) * ratio) - y0);
}

// Copies a cell into the image at (left, top), clipped, inverted when selected.
void CopyCell(const QImage& cell, uchar* target, qsizetype stride, QSize size, const QRect& at,
              bool inverted) {
    const int left = at.left(), top = at.top();
    const int x0 = std::max(left, 0), x1 = std::min(left + at.width(), size.width());
    const int y0 = std::max(top, 0), y1 = std::min(top + at.height(), size.height());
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
    look.smooth = s.SmoothGlyphs;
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
    QSize size;  // in device pixels
    qreal ratio; // device pixels per logical pixel
};

// Draws one glyph in device pixels, its origin and clip row given in the
// cell's logical pixels.
struct TGlyphPlacement {
    int originX, originY, clipTop;
    double pointSize;
    qlr::TDpi dpi;
    qreal ratio;
};

bool DrawGlyphScaled(const qlr::TFTfont& font, int glyph, qlr::TQPainterCanvas& canvas,
                     const TGlyphPlacement& p, qreal scale) {
    const qreal r = p.ratio * scale;
    // The clip row scales with the picture, as the origin does.
    const int clipTop = qRound(p.clipTop * r);
    return font.DrawGlyphBitmap(
        glyph, canvas, qRound(p.originX * r), qRound(p.originY * r), clipTop, p.pointSize,
        qlr::TDpi{qRound(p.dpi.X * scale * p.ratio), qRound(p.dpi.Y * scale * p.ratio)});
}

// Antialiased glyphs: drawn at several times the resolution and averaged down.
class TSmoothGlyphs {
public:
    TSmoothGlyphs(QSize cellSize, qreal ratio)
        : scale_(ratio >= 2 ? 2 : 4), large_(cellSize * scale_, QImage::Format_RGB32),
          painter_(&large_), canvas_(painter_) {
        painter_.setPen(Qt::black);
    }

    // Draws the glyph into the cell painter's device at the cell's size.
    bool Draw(const qlr::TFTfont& font, int glyph, const TGlyphPlacement& p, QPainter& cell,
              QSize cellSize) {
        large_.fill(kWhite);
        if (!DrawGlyphScaled(font, glyph, canvas_, p, scale_))
            return false;
        cell.drawImage(0, 0,
                       large_.scaled(cellSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return true;
    }

private:
    int scale_;
    QImage large_;
    QPainter painter_;
    qlr::TQPainterCanvas canvas_;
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
    const qreal ratio = job.ratio;
    const TGlyphPlacement placement{
        (cellWidth - size) / 2 - 4,
        captionHeight + (RoundHalfEven(look.glyphSize * 0.5) - model.SingleHeight() / 5) / 2 + 8,
        captionHeight - 1,
        look.glyphSize,
        qlr::TDpi{look.dpiX, look.dpiY},
        ratio};
    const bool canDraw = job.font.HasGlyf && job.font.Glyf;

    // The cell is drawn in device pixels; a cell's device size may differ by
    // one from its neighbour's at a fractional ratio, so the picture is the
    // largest and each cell takes its own part.
    const QSize cellSize(int(std::ceil(cellWidth * ratio)), int(std::ceil(cellHeight * ratio)));
    QImage cell(cellSize, QImage::Format_RGB32);
    QPainter painter(&cell);
    painter.setFont(look.captionFont);
    const QFontMetrics metrics(look.captionFont);
    const int ascent = metrics.ascent();
    const auto textWidth = [&metrics](const QString& t) { return metrics.horizontalAdvance(t); };
    qlr::TQPainterCanvas canvas(painter);
    std::optional<TSmoothGlyphs> smooth;
    if (look.smooth && canDraw)
        smooth.emplace(cellSize, ratio);

    bool allDrawn = true;
    for (int index = first; index <= last; ++index) {
        const QRect at =
            DeviceRect(model.CellLeft(index), model.CellTop(index), cellWidth, cellHeight, ratio);
        painter.resetTransform();
        painter.fillRect(cell.rect(), QColor(kWhite));
        // Glyph, filled with the pen's colour, in device pixels.
        painter.setPen(Qt::black);
        bool drawn = true;
        if (smooth)
            drawn = smooth->Draw(job.font, index + 1, placement, painter, cellSize);
        else if (canDraw)
            drawn = DrawGlyphScaled(job.font, index + 1, canvas, placement, 1);
        // The rest in the cell's logical pixels, stretched to its device size.
        painter.setTransform(
            QTransform::fromScale(qreal(at.width()) / cellWidth, qreal(at.height()) / cellHeight));
        if (!drawn) {
            painter.fillRect(0, 0, cellWidth, cellHeight, QColor(kRed));
            allDrawn = false;
        }
        // Caption strip.
        painter.fillRect(0, 0, cellWidth - 1, captionHeight, QColor(kSilver));
        const QRgb kindColor = ToRgb(GlyphKindColor(model.Kind(index)));
        bool derived = false;
        const TFittedCaption caption =
            FitCaption(model.Caption(index, look.captionType, look.hexOffsets, &derived), cellWidth,
                       textWidth);
        DrawMarker(painter, captionHeight, kindColor, model.IsMapped(index));
        if (!caption.text.isEmpty()) {
            // A name the font does not store is grey, whatever the colours.
            const QColor text = derived         ? QColor(DerivedNameColor())
                                : look.useColor ? QColor(kindColor)
                                                : QColor(Qt::black);
            painter.setPen(text);
            painter.drawText(caption.x + 9, ascent, caption.text);
        }
        // The bottom and right edges form the grid lines.
        painter.fillRect(0, cellHeight - 1, cellWidth, 1, Qt::black);
        painter.fillRect(cellWidth - 1, 0, 1, cellHeight, Qt::black);
        CopyCell(cell, job.target, job.stride, job.size, at, model.IsSelected(index));
    }
    return allDrawn;
}

} // namespace

QImage OverviewImage(QSize logicalSize, qreal ratio) {
    QImage image(logicalSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

QRgb DerivedNameColor() {
    return qRgb(96, 96, 96);
}

bool RenderOverview(QImage& image, TOverviewModel& model, const TOverviewLook& look) {
    if (image.format() != QImage::Format_RGB32) {
        const qreal ratio = image.devicePixelRatio();
        image = image.convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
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
    const TCellJob job{model,
                       look,
                       *font,
                       image.bits(),
                       image.bytesPerLine(),
                       image.size(),
                       image.devicePixelRatio()};
    return RenderCells(job, first, last);
}

void InvertCell(QImage& image, const TOverviewModel& model, int index) {
    if (index < 0 || model.Columns() < 1 || image.isNull())
        return;
    const QRect at = DeviceRect(model.CellLeft(index), model.CellTop(index), model.CellWidth(),
                                model.CellHeight(), image.devicePixelRatio());
    const int x0 = std::max(at.left(), 0), x1 = std::min(at.left() + at.width(), image.width());
    const int y0 = std::max(at.top(), 0), y1 = std::min(at.top() + at.height(), image.height());
    for (int y = y0; y < y1; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x < x1; ++x)
            row[x] ^= 0x00FFFFFFu;
    }
}
