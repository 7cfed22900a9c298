/*
 * Paints a ruler from a cached scale image and redraws that image only after Invalidate, a resize
 * or a change in device-pixel size. Each paint blits the cached scale, then draws the dotted mouse
 * marker on top, so moving the marker never repaints the ticks. Positions along the ruler are
 * shifted by the offset between the drawing area and the ruler, which are siblings. Mouse events
 * are mapped into the drawing area's pixels and passed on as signals.
 */
#include "glyphedit/editor_ruler.h"

#include "glyphedit/model/view_mapping.h"
#include "glyphedit/ruler_scale.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Colour of the one-pixel shadow drawn beside each black tick.
const QColor kSilver(192, 192, 192);

QFont LabelFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(7);
    return font;
}

} // namespace

TEditorRuler::TEditorRuler(bool horizontal, const qlr::TViewMapping& view, QWidget* drawingArea,
                           QWidget* parent)
    : QWidget(parent), horizontal_(horizontal), view_(view), drawingArea_(drawingArea) {
    setObjectName(horizontal ? QStringLiteral("ImageGridWidth")
                             : QStringLiteral("ImageGridHeight"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    if (horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

void TEditorRuler::Invalidate() {
    valid_ = false;
    marker_ = -1000; // a full repaint forgets the marker until the mouse moves again
    update();
}

void TEditorRuler::SetMarker(int position) {
    const int extent = horizontal_ ? view_.Width : view_.Height;
    // Every out-of-range position becomes the same hidden value -1000, so repeated moves outside
    // the area cause no repaint. For example, with an extent of 400, positions 401 and -3 both
    // give -1000.
    const int shown = position >= 0 && position <= extent ? position : -1000;
    if (shown == marker_)
        return;
    marker_ = shown;
    update();
}

QPoint TEditorRuler::ToDrawingArea(QPointF position) const {
    const QPoint p = position.toPoint();
    // Both widgets share a parent, so the difference of their pos() converts coordinates. With the
    // ruler at (18,0) and the area at (18,18), the press point (50,5) becomes (50,-13).
    return drawingArea_ ? p + pos() - drawingArea_->pos() : p;
}

const QImage& TEditorRuler::Scale() {
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size() * ratio;
    // The size is in device pixels, so a change of device pixel ratio also rebuilds the image, not
    // just a resize.
    if (!valid_ || scale_.size() != size) {
        // expandedTo keeps the image at least 1x1, so a zero-sized ruler still gets a usable image
        // to paint into.
        scale_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        scale_.setDevicePixelRatio(ratio);
        QPainter p(&scale_);
        PaintScale(p);
        valid_ = true;
    }
    return scale_;
}

// The ticks grow from the edge beside the drawing area; each has a silver
// shadow one pixel further along. The labels sit at the outer edge.
void TEditorRuler::PaintScale(QPainter& p) {
    const int w = width(), h = height();
    // The ruler's pixels along it are the drawing area's, shifted by where it sits.
    const int along =
        drawingArea_ ? (horizontal_ ? drawingArea_->x() - x() : drawingArea_->y() - y()) : 0;
    p.fillRect(rect(), palette().button());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(LabelFont());
    const QFontMetrics metrics(p.font());
    const std::vector<TRulerTick> ticks = RulerTicks(view_, horizontal_);
    for (const TRulerTick& t : ticks) {
        // The tick's pixel is in the drawing area's coordinates, so it is moved into the ruler's
        // own coordinates.
        const int a = t.Pixel + along;
        if (horizontal_) {
            // The tick covers rows h-1-Length up to h-2 and ends just above the edge line that is
            // drawn at row h-1.
            p.fillRect(QRect(a, h - 1 - t.Length, 1, t.Length), Qt::black);
            p.fillRect(QRect(a + 1, h - 1 - t.Length, 1, t.Length), kSilver);
        } else {
            p.fillRect(QRect(w - 1 - t.Length, a, t.Length, 1), Qt::black);
            p.fillRect(QRect(w - 1 - t.Length, a + 1, t.Length, 1), kSilver);
        }
        if (!t.Labelled)
            continue;
        const QString label = QString::fromStdString(RulerLabel(t.Value));
        p.setPen(Qt::black);
        if (horizontal_) {
            const int tw = metrics.horizontalAdvance(label);
            // Centred on the tick, with the baseline placed so the text's top touches the ruler's
            // outer edge.
            p.drawText(a - tw / 2, metrics.ascent() - 1, label);
        } else {
            // One character a line, centred on the tick.
            const double pitch = 0.9 * metrics.height();
            const double top = a - pitch * label.size() / 2.0;
            for (int k = 0; k < label.size(); ++k) {
                const QString c = label.mid(k, 1);
                const int cw = metrics.horizontalAdvance(c);
                // Centred in the width less 8 pixels, so the characters stay clear of the ticks at
                // the inner edge.
                p.drawText(QPointF((w - 8 - cw) / 2.0, top + pitch * k + metrics.ascent()), c);
            }
        }
    }
    p.setPen(Qt::black);
    if (horizontal_) {
        p.fillRect(QRect(0, h - 1, w, 1), Qt::black);
        const QString units = QStringLiteral("units");
        // Clears a patch 2 pixels wider than the word on each side, so ticks and labels under it
        // do not show through "units".
        p.fillRect(QRect(w - 10 - metrics.horizontalAdvance(units) - 2, 0,
                         metrics.horizontalAdvance(units) + 4, metrics.height()),
                   palette().button());
        p.drawText(w - 10 - metrics.horizontalAdvance(units), metrics.ascent() - 1, units);
    } else {
        p.fillRect(QRect(w - 1, 0, 1, h), Qt::black);
    }
}

void TEditorRuler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Scale());
    if (marker_ < 0)
        return;
    const int along =
        drawingArea_ ? (horizontal_ ? drawingArea_->x() - x() : drawingArea_->y() - y()) : 0;
    QPen pen(palette().color(QPalette::Disabled, QPalette::Text), 1, Qt::DotLine);
    p.setPen(pen);
    // Adding 0.5 centres the one-pixel dotted line on the marker's pixel instead of across two
    // pixels.
    const double at = marker_ + along + 0.5;
    if (horizontal_)
        p.drawLine(QLineF(at, 0, at, height()));
    else
        p.drawLine(QLineF(0, at, width(), at));
}

void TEditorRuler::mousePressEvent(QMouseEvent* event) {
    emit Pressed(ToDrawingArea(event->position()), event->button());
}

void TEditorRuler::mouseMoveEvent(QMouseEvent* event) {
    emit Moved(ToDrawingArea(event->position()), event->buttons());
}

void TEditorRuler::mouseReleaseEvent(QMouseEvent* event) {
    emit Released(ToDrawingArea(event->position()), event->button());
}

void TEditorRuler::resizeEvent(QResizeEvent* event) {
    // Marks the cache stale so the next paint rebuilds the scale for the new size.
    valid_ = false;
    QWidget::resizeEvent(event);
}
