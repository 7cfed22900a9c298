/*
 * Shows the glyph editor as one image and passes the widget's Qt events to the TGlyphEditForm it
 * belongs to. Painting has two parts. The glyph layer is repainted only after InvalidateGlyph or a
 * change of pixel ratio. The frame is copied from the layer on every paint and gets the overlays
 * drawn over it. Mouse positions are floored to whole logical pixels before they reach the form,
 * and a drop is accepted only when it carries a sample dragged from within this program.
 */
#include "glyphedit/editor_canvas.h"

#include "glyphedit/editor_painter.h"
#include "glyphedit/glyph_edit_form.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace {

QPoint Pixel(QPointF position) {
    return QPoint(int(std::floor(position.x())), int(std::floor(position.y())));
}

} // namespace

TEditorCanvas::TEditorCanvas(TGlyphEditForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("PaintBox1"));
    // Qt then reports moves with no button down too, so the form sees the hovering mouse.
    setMouseTracking(true);
    // Qt does not clear the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
}

void TEditorCanvas::InvalidateGlyph() {
    layerValid_ = false;
    update();
}

const QImage& TEditorCanvas::RenderFrame() {
    const qreal ratio = devicePixelRatioF();
    // A change of pixel ratio also needs a new layer, because the layer is painted in device
    // pixels.
    if (!layerValid_ || !qFuzzyCompare(layer_.devicePixelRatio(), ratio)) {
        PaintGlyphLayer(layer_, form_.Model(), form_.Host().GridDistance(), ratio);
        layerValid_ = true;
    }
    // The picture keeps its own pixels, so each frame copies the layer into
    // them instead of allocating a new image.
    if (frame_.size() != layer_.size() || frame_.format() != layer_.format())
        frame_ = QImage(layer_.size(), layer_.format());
    frame_.setDevicePixelRatio(layer_.devicePixelRatio());
    // The overlays invert pixels, so each frame must start again from the clean layer. Equal size
    // and format allow a raw byte copy.
    std::memcpy(frame_.bits(), layer_.constBits(), size_t(layer_.sizeInBytes()));
    TOverlayOptions options;
    options.ShowBearings = form_.Host().ShowBearings();
    options.NewContourClosed = form_.NewContourClosed();
    PaintOverlays(frame_, form_.Model(), form_.Interaction(), options);
    return frame_;
}

void TEditorCanvas::paintEvent(QPaintEvent*) {
    const QImage& frame = RenderFrame();
    QPainter p(this);
    p.drawImage(0, 0, frame);
}

void TEditorCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    form_.DrawingAreaResized(width(), height());
}

void TEditorCanvas::mousePressEvent(QMouseEvent* event) {
    form_.DrawingAreaPress(Pixel(event->position()), event->button(), event->modifiers());
}

void TEditorCanvas::mouseMoveEvent(QMouseEvent* event) {
    form_.DrawingAreaMove(Pixel(event->position()), event->buttons());
}

void TEditorCanvas::mouseReleaseEvent(QMouseEvent* event) {
    form_.DrawingAreaRelease(Pixel(event->position()), event->button());
}

void TEditorCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    form_.DrawingAreaDoubleClick(Pixel(event->position()), event->button(), event->modifiers());
}

void TEditorCanvas::wheelEvent(QWheelEvent* event) {
    // In Qt, an ignored wheel event goes on to the parent widget.
    if (form_.DrawingAreaWheel(Pixel(event->position()), event->angleDelta(), event->modifiers()))
        event->accept();
    else
        event->ignore();
}

void TEditorCanvas::leaveEvent(QEvent* event) {
    form_.DrawingAreaLeft();
    QWidget::leaveEvent(event);
}

namespace {

// Only a sample from this program's own strip is taken: a drag from another
// program is no sample, whatever its data claims to be.
bool TakesDrag(const QDropEvent* event) {
    return event->source() && TGlyphEditForm::CarriesSample(event->mimeData());
}

} // namespace

void TEditorCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TEditorCanvas::dragMoveEvent(QDragMoveEvent* event) {
    // Qt asks again on every move, so the same test decides here as on entry.
    if (TakesDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TEditorCanvas::dropEvent(QDropEvent* event) {
    if (!TakesDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    form_.DropSample(event->mimeData());
}
