#include "dialogs/glyph_preview.h"

#include "font/font.h"
#include "platform/qtgui/qpainter_canvas.h"

#include <QMouseEvent>
#include <QPainter>

QImage RenderGlyphPreview(const qlr::TFTfont& font, int glyph, QSize size, double pointSize,
                          int originX, int originY, int clipTop) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (glyph < 1)
        return image;
    QPainter painter(&image);
    painter.setPen(Qt::black);
    qlr::TQPainterCanvas canvas(painter);
    font.DrawGlyphBitmap(glyph, canvas, originX, originY, clipTop, pointSize);
    return image;
}

TGlyphPreviewImage::TGlyphPreviewImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGlyphPreviewImage::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void TGlyphPreviewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, image_);
}

void TGlyphPreviewImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}
