#pragma once

#include <QImage>
#include <QWidget>

namespace qlr {
class TViewMapping;
}

// One of the editor's rulers: the horizontal one along the top of the drawing
// area, the vertical one along its left edge. It shows the font units of the
// drawing area beside it, with a dotted marker at the mouse position. Presses
// on it pull out new guide lines; its owner gets them as positions in the
// drawing area's pixels.
class TEditorRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThickness = 18;

    // drawingArea: the widget the ruler measures, a sibling of the ruler.
    TEditorRuler(bool horizontal, const qlr::TViewMapping& view, QWidget* drawingArea,
                 QWidget* parent = nullptr);

    bool Horizontal() const { return horizontal_; }
    // The view changed: the scale is painted again.
    void Invalidate();
    // The mouse marker at a drawing-area position along the ruler; below 0 or
    // beyond the drawing area it is hidden.
    void SetMarker(int position);
    int Marker() const { return marker_; }
    // The ruler without its marker, as painted for the current view.
    const QImage& Scale();

signals:
    // Mouse events, at positions in the drawing area's pixels.
    void Pressed(QPoint position, Qt::MouseButton button);
    void Moved(QPoint position, Qt::MouseButtons buttons);
    void Released(QPoint position, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint ToDrawingArea(QPointF position) const;
    void PaintScale(QPainter& painter);

    const bool horizontal_;
    const qlr::TViewMapping& view_;
    QWidget* drawingArea_;
    int marker_ = -1000;
    bool valid_ = false;
    QImage scale_;
};
