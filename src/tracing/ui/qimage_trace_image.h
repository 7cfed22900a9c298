#pragma once

#include "tracing/trace_image.h"

#include <QImage>

// Lets the tracer read a QImage of any format. Transparent pixels are laid
// over white paper, as the image looks on screen, so that a transparent
// background is not taken for ink.
class TQImageTraceImage final : public qlr::TTraceImage {
public:
    explicit TQImageTraceImage(const QImage& image)
        : image_(image.convertToFormat(QImage::Format_ARGB32)) {}

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void ReadRow(int y, qlr::TRgb* out) const override {
        const QRgb* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        for (int x = 0; x < image_.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            const auto over = [a](int v) { return uint8_t((v * a + 255 * (255 - a) + 127) / 255); };
            out[x] = a == 255 ? qlr::TRgb{uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))}
                              : qlr::TRgb{over(qRed(c)), over(qGreen(c)), over(qBlue(c))};
        }
    }

private:
    QImage image_;
};
