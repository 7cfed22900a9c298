/*
 * Draws glyph and kerning-pair previews into white RGB32 images for the dialogs. Each image is
 * sized in device pixels, painted through a QPainter canvas by the font's DrawGlyphBitmap, and
 * only then tagged with its device pixel ratio. Single and pair previews first clamp the 0-based
 * glyph with PreviewGlyph and then pass it on 1-based. The pair layout converts font units to
 * pixels through unitsPerEm. TGlyphPreviewImage holds one finished image, paints it at its
 * top-left corner on white, and emits DoubleClicked on a left double-click.
 */
#include "dialogs/glyph_preview.h"

#include "font/font.h"
#include "platform/qtgui/qpainter_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Device pixels per point of the preview drawing.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}

// The point size of the single glyph previews for an image width.
double PreviewPointSize(int width) {
    // A width of 92 gives 92 / 2.3 = 40 points; a width of 100 gives 43.48, which rounds to 43.
    return RoundHalfEven(width / 2.3);
}

// The glyph is 0-based and hmtx is read 1-based, hence the +1. Without hmtx the advance is 0, so a
// pair then sits at the kerning value alone.
int Advance(const qlr::TFTfont& font, int glyph) {
    if (!font.HasHmtx || !font.Hmtx)
        return 0;
    return qlr::MetricAdvance(font.Hmtx->GetMetric(size_t(glyph) + 1));
}

// A white picture with ratio device pixels per logical pixel; drawn on in
// device pixels, its ratio is set by Finished once the glyphs are in.
QImage Blank(QSize size, qreal ratio) {
    // For example, 100x80 at ratio 2 becomes 200x160 device pixels; every coordinate drawn on it
    // must already be scaled by the ratio.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The ratio is set only after painting, so DrawScaled's painter works in raw device pixels; if it
// were set earlier, QPainter would scale the already scaled coordinates a second time.
QImage Finished(QImage image, qreal ratio) {
    image.setDevicePixelRatio(ratio);
    return image;
}

// Draws glyph (1-based) with its origin and clip row in logical pixels, at
// the device resolution of the ratio.
bool DrawScaled(const qlr::TFTfont& font, QImage& image, int glyph, int originX, int originY,
                int clipTop, double pointSize, qreal ratio) {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    qlr::TQPainterCanvas canvas(painter);
    // A negative clip row is passed on unscaled, so the same value reaches DrawGlyphBitmap
    // whatever the ratio.
    const int deviceClip = clipTop < 0 ? clipTop : qRound(clipTop * ratio);
    // Scaling the dpi by the ratio (144 at 1.5) makes the outline grow in step with the scaled
    // origin, so the glyph keeps its logical size.
    const int dpi = qRound(96 * ratio);
    return font.DrawGlyphBitmap(glyph, canvas, qRound(originX * ratio), qRound(originY * ratio),
                                deviceClip, pointSize, qlr::TDpi{dpi, dpi});
}

void Draw(const qlr::TFTfont& font, QImage& image, int glyph, int originX, int originY,
          double pointSize, qreal ratio) {
    // Without a glyf table the image stays white.
    if (!font.HasGlyf || !font.Glyf)
        return;
    // The glyph is converted to 1-based, and -1 means no clip row.
    DrawScaled(font, image, glyph + 1, originX, originY, -1, pointSize, ratio);
}

// Distance is the gap in pixels from the left origin to the right origin; both origins are logical
// pixels at the shared PointSize.
struct TPairLayout {
    double PointSize = 0;
    int OriginX = 0, OriginY = 0, Distance = 0;
};

TPairLayout LayOutPair(const qlr::TFTfont& font, int left, int right, int value, QSize size) {
    TPairLayout layout;
    // A missing head table or a zero unitsPerEm falls back to 1000, so the scale below never
    // divides by zero.
    const int upm = font.Head && font.Head->UnitsPerEm > 0 ? font.Head->UnitsPerEm : 1000;
    // This is where the right glyph's origin lies, in font units, relative to the left glyph's
    // origin.
    const int distanceUnits = Advance(font, left) + value;
    // The span from the leftmost to the rightmost edge the two advances reach.
    const int start = std::min(0, distanceUnits);
    // The floor of 1 keeps end - start positive, so the fit calculation below never divides by
    // zero. For example, a left advance of 500 with value -600 gives distanceUnits -100, so start
    // is -100; a right advance of 400 gives end = max(300, 500, 1) = 500, a span of 600.
    const int end = std::max({distanceUnits + Advance(font, right), Advance(font, left), 1});
    const double single = PreviewPointSize(size.width() / 2);
    // This is the size at which the span fills 90 % of the width. Continuing the example with
    // unitsPerEm 1000 and width 200: 0.9*200*1000/(1.333*600) = 225, so the smaller single size of
    // 43 wins.
    const double fits = 0.9 * size.width() * upm / (kPixelsPerPoint * double(end - start));
    layout.PointSize = std::max(1.0, std::floor(std::min(single, fits)));
    const double scale = layout.PointSize * kPixelsPerPoint / upm;
    layout.Distance = RoundHalfEven(distanceUnits * scale);
    // With scale 43*1.333/1000 = 0.0573, the distance is round(-5.73) = -6 and the span is 34
    // pixels, so OriginX = (200-34)/2 - (-6) = 89 and the whole span is centred.
    layout.OriginX =
        (size.width() - RoundHalfEven((end - start) * scale)) / 2 - RoundHalfEven(start * scale);
    layout.OriginY = (size.height() - RoundHalfEven(layout.PointSize)) / 2;
    return layout;
}

} // namespace

int PreviewGlyph(const qlr::TFTfont& font, int glyph) {
    // The range is 0 to numGlyphs-1; a font with no glyphs gives max(0, -1) = 0, so the result is
    // 0.
    return std::clamp(glyph, 0, std::max(0, int(font.GetNumGlyphs()) - 1));
}

QString GlyphPreviewCaption(int glyph, const QString& name) {
    // Glyph 5 named A gives " [5] A ".
    return QStringLiteral(" [%1] %2 ").arg(glyph).arg(name);
}

QImage GlyphPreview(const qlr::TFTfont& font, int glyph, QSize size, qreal ratio) {
    QImage image = Blank(size, ratio);
    const double s = PreviewPointSize(size.width());
    // Centres a box 1.5 point sizes wide: with s = 40 and width 92, the origin is (92-60)/2 = 16.
    const int originX = (size.width() - RoundHalfEven(1.5 * s)) / 2;
    const int originY = (size.height() - int(s)) / 2;
    Draw(font, image, PreviewGlyph(font, glyph), originX, originY, s, ratio);
    return Finished(std::move(image), ratio);
}

QImage PairPreview(const qlr::TFTfont& font, int left, int right, int value, QSize size,
                   qreal ratio) {
    QImage image = Blank(size, ratio);
    left = PreviewGlyph(font, left);
    right = PreviewGlyph(font, right);
    const TPairLayout layout = LayOutPair(font, left, right, value, size);
    Draw(font, image, left, layout.OriginX, layout.OriginY, layout.PointSize, ratio);
    Draw(font, image, right, layout.OriginX + layout.Distance, layout.OriginY, layout.PointSize,
         ratio);
    return Finished(std::move(image), ratio);
}

int PairPreviewDistance(const qlr::TFTfont& font, int left, int right, int value, QSize size) {
    // Uses the same layout as PairPreview, so the distance returned matches the drawn picture
    // without rendering anything.
    return LayOutPair(font, PreviewGlyph(font, left), PreviewGlyph(font, right), value, size)
        .Distance;
}

QImage RenderGlyphPreview(const qlr::TFTfont& font, int glyph, QSize size, double pointSize,
                          int originX, int originY, int clipTop, qreal ratio) {
    // expandedTo keeps the image at least 1x1 pixel, even for an empty size.
    QImage image = Blank(size.expandedTo(QSize(1, 1)), ratio);
    // The glyph here is already 1-based, so glyph 0 and below are never drawn.
    if (glyph >= 1 && font.HasGlyf && font.Glyf)
        DrawScaled(font, image, glyph, originX, originY, clipTop, pointSize, ratio);
    return Finished(std::move(image), ratio);
}

TGlyphPreviewImage::TGlyphPreviewImage(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGlyphPreviewImage::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void TGlyphPreviewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Because the image carries its device pixel ratio, QPainter draws it at its logical size.
    painter.drawImage(0, 0, image_);
}

void TGlyphPreviewImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
    // The base class still sees every double-click, whether or not the signal was emitted.
    QWidget::mouseDoubleClickEvent(event);
}
