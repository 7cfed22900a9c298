#pragma once

#include "tracing/trace_image.h"

#include <QImage>
#include <QString>

namespace qlr {

// Every bitmap the program traces (qlr trace, a bitmap pasted into the glyph
// editor, the Import Image dialog) is read the way it looks on white paper:
// transparent and half-transparent pixels are laid over white, so that a
// transparent background is not taken for ink. The result is opaque: 8-bit
// grey when every pixel is grey (black-and-white bitmaps included), else
// 32-bit RGB. A null image stays null.
QImage ImageOverWhite(const QImage& image);

// An image file read over white.
struct TImageFileRead {
    QImage Image;  // null on failure
    QString Error; // why it failed, for the user; empty on success
};

// Reads any format Qt's image plugins read. An image of more than maxPixels
// pixels is refused (with its size in the message) before it is decoded; 0
// means no limit. A file that is not an image, or one of zero size, is a
// failure with a message.
TImageFileRead ReadImageOverWhite(const QString& path, long long maxPixels);

// The file filter of an open dialog for every format Qt reads, all of them
// first, then "All files (*)".
QString ReadableImagesFilter();

// The tracer's view of an image read over white (see ImageOverWhite). The
// image is shared (Qt's implicit sharing), never changed.
class TQImageTraceImage final : public TTraceImage {
public:
    explicit TQImageTraceImage(const QImage& image) : image_(ImageOverWhite(image)) {}

    const QImage& Image() const { return image_; }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    const uint8_t* GreyRow(int y) const override {
        return image_.format() == QImage::Format_Grayscale8 ? image_.constScanLine(y) : nullptr;
    }
    void ReadRow(int y, TRgb* out) const override;

private:
    QImage image_;
};

} // namespace qlr
