#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace qlr {
class TFTfont;
}

// The previews take sizes and places in logical pixels and draw with ratio
// device pixels to each (the widget's devicePixelRatioF(): 2 at 200 %), so
// they stay crisp on a high-resolution screen.

// One glyph (0-based, clamped to the font's glyphs) drawn black on white in
// an image of the given size, at the size the preview boxes of the table
// dialogs use.
QImage GlyphPreview(const qlr::TFTfont& font, int glyph, QSize size, qreal ratio = 1);
// The caption of a glyph's preview: " [glyph] name ".
QString GlyphPreviewCaption(int glyph, const QString& name);
// The clamped glyph number a preview shows for a number typed by the user.
int PreviewGlyph(const qlr::TFTfont& font, int glyph);

// A kerning pair set together: the right glyph starts the left glyph's
// advance width plus the kerning value after the left glyph's origin. The
// size shrinks from the single preview's until the pair fits the image.
QImage PairPreview(const qlr::TFTfont& font, int left, int right, int value, QSize size,
                   qreal ratio = 1);
// The distance in pixels between the two origins of PairPreview.
int PairPreviewDistance(const qlr::TFTfont& font, int left, int right, int value, QSize size);

// A glyph (1-based) drawn black on white into a new picture of the size, at
// the point size and origin the font's DrawGlyphBitmap takes, clipped below
// row clipTop. A glyph that cannot be drawn leaves the picture white; glyph 0
// gives a blank picture.
QImage RenderGlyphPreview(const qlr::TFTfont& font, int glyph, QSize size, double pointSize,
                          int originX, int originY, int clipTop = -1, qreal ratio = 1);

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
