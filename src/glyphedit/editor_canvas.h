#pragma once

#include <QImage>
#include <QWidget>

class TGlyphEditForm;

// The editor's drawing area (PaintBox1): paints the glyph layer and the
// overlays from the model's state, and hands its mouse events to the form.
class TEditorCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TEditorCanvas(TGlyphEditForm& form, QWidget* parent = nullptr);

    // The model redrew (outline, view or display settings changed): the glyph
    // layer is painted again on the next paint.
    void InvalidateGlyph();
    // Paints what the window shows into Frame() now, the glyph layer only when
    // it changed; paintEvent shows the result.
    const QImage& RenderFrame();
    const QImage& Frame() const { return frame_; }
    const QImage& GlyphLayer() const { return layer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Samples dragged from the main window's samples strip.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TGlyphEditForm& form_;
    QImage layer_;
    QImage frame_;
    bool layerValid_ = false;
};
