/*
 * Reads image files into one of two forms: an 8-bit grey image or an opaque RGB32 image, with any
 * transparency flattened onto white. ReadImageOverWhite checks the pixel count before and after
 * decoding and returns either the image or an error text. TQImageTraceImage::ReadRow then hands
 * out rows as RGB triples from either form.
 */
#include "platform/qtgui/image_over_white.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace qlr {

QImage ImageOverWhite(const QImage& image) {
    if (image.isNull())
        return {};
    // An already grey image is returned unchanged. An opaque colour image only needs a format
    // change, an opaque all-grey one becomes one byte per pixel, and only images with alpha are
    // blended.
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    const bool alpha = image.hasAlphaChannel();
    const bool grey = !alpha && image.allGray();
    if (!alpha && !grey)
        return image.convertToFormat(QImage::Format_RGB32);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (grey) {
        QImage out(argb.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uchar* line = out.scanLine(y);
            // allGray means red, green and blue are equal, so red alone is the grey value.
            for (int x = 0; x < argb.width(); ++x)
                line[x] = uchar(qRed(in[x]));
        }
        return out;
    }
    QImage out(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = in[x];
            const int a = qAlpha(c);
            if (a == 255) {
                line[x] = c;
                continue;
            }
            // Straight (not premultiplied) alpha over white, rounded.
            const auto over = [a](int v) { return (v * a + 255 * (255 - a) + 127) / 255; };
            // Example: with a=128 over v=0, (0 + 255*127 + 127)/255 gives 127; a=0 gives 255, pure
            // white.
            line[x] = qRgb(over(qRed(c)), over(qGreen(c)), over(qBlue(c)));
        }
    }
    return out;
}

TImageFileRead ReadImageOverWhite(const QString& path, long long maxPixels) {
    TImageFileRead result;
    const QString name = QFileInfo(path).fileName();
    QImageReader reader(path);
    // Refuse what is too large before decoding it: the size is in the header.
    const QSize size = reader.size();
    // The product is taken in long long so two large int sides cannot overflow; a maxPixels of
    // zero or less means no limit.
    if (size.isValid() && maxPixels > 0 && (long long)size.width() * size.height() > maxPixels) {
        result.Error = QStringLiteral("The image \"%1\" is too large: %2 x %3 pixels (at most %4 "
                                      "pixels).")
                           .arg(name)
                           .arg(size.width())
                           .arg(size.height())
                           .arg(maxPixels);
        return result;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        result.Error =
            QStringLiteral("Could not read the image \"%1\": %2.").arg(name, reader.errorString());
        return result;
    }
    if (image.width() <= 0 || image.height() <= 0) {
        result.Error = QStringLiteral("The image \"%1\" is empty.").arg(name);
        return result;
    }
    if (maxPixels > 0 && (long long)image.width() * image.height() > maxPixels) {
        result.Error = QStringLiteral("The image \"%1\" is too large: %2 x %3 pixels (at most %4 "
                                      "pixels).")
                           .arg(name)
                           .arg(image.width())
                           .arg(image.height())
                           .arg(maxPixels);
        return result;
    }
    result.Image = ImageOverWhite(image);
    return result;
}

QString ReadableImagesFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    // removeDuplicates keeps one pattern where lower-casing makes two format names equal.
    patterns.removeDuplicates();
    return QStringLiteral("Images (%1);;All files (*)").arg(patterns.join(QLatin1Char(' ')));
}

void TQImageTraceImage::ReadRow(int y, TRgb* out) const {
    // A grey row is repeated into all three channels. Otherwise the scan line is read as 32-bit
    // pixels, as in ImageOverWhite's RGB32 output. out must hold width() entries.
    if (const uint8_t* grey = GreyRow(y)) {
        for (int x = 0; x < image_.width(); ++x)
            out[x] = {grey[x], grey[x], grey[x]};
        return;
    }
    const QRgb* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    for (int x = 0; x < image_.width(); ++x)
        out[x] = {uint8_t(qRed(line[x])), uint8_t(qGreen(line[x])), uint8_t(qBlue(line[x]))};
}

} // namespace qlr
