#pragma once

#include <QImage>
#include <QWidget>

namespace qlr {
class TFTfont;
}

// A glyph (1-based) drawn black on white into a new picture of the size, at
// the point size and origin the font's DrawGlyphBitmap takes, clipped below
// row clipTop. A glyph that cannot be drawn leaves the picture white; glyph 0
// gives a blank picture.
QImage RenderGlyphPreview(const qlr::TFTfont& font, int glyph, QSize size, double pointSize,
                          int originX, int originY, int clipTop = -1);

// Shows a picture at its size (the glyph previews of the composite editor and
// the glyph name dialogs); tells of double-clicks.
class TGlyphPreviewImage : public QWidget {
    Q_OBJECT
public:
    explicit TGlyphPreviewImage(QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
};
