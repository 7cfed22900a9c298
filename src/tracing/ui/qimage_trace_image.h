#pragma once

#include "tracing/trace_image.h"

#include <QImage>

// Lets the tracer read a QImage of any format. Transparent pixels are laid
// over white paper, as the image looks on screen, so that a transparent
// background is not taken for ink. Grey images (black-and-white bitmaps
// included) are kept as one byte per pixel.
class TQImageTraceImage final : public qlr::TTraceImage {
public:
    explicit TQImageTraceImage(const QImage& image) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        if (image.hasAlphaChannel() || !image.allGray()) {
            argb_ = argb;
            return;
        }
        grey_ = QImage(argb.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uchar* out = grey_.scanLine(y);
            for (int x = 0; x < argb.width(); ++x)
                out[x] = uchar(qRed(in[x]));
        }
    }

    int Width() const override { return grey_.isNull() ? argb_.width() : grey_.width(); }
    int Height() const override { return grey_.isNull() ? argb_.height() : grey_.height(); }
    const uint8_t* GreyRow(int y) const override {
        return grey_.isNull() ? nullptr : grey_.constScanLine(y);
    }
    void ReadRow(int y, qlr::TRgb* out) const override {
        if (const uint8_t* grey = GreyRow(y)) {
            for (int x = 0; x < grey_.width(); ++x)
                out[x] = {grey[x], grey[x], grey[x]};
            return;
        }
        const QRgb* line = reinterpret_cast<const QRgb*>(argb_.constScanLine(y));
        for (int x = 0; x < argb_.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            const auto over = [a](int v) { return uint8_t((v * a + 255 * (255 - a) + 127) / 255); };
            out[x] = a == 255 ? qlr::TRgb{uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))}
                              : qlr::TRgb{over(qRed(c)), over(qGreen(c)), over(qBlue(c))};
        }
    }

private:
    QImage argb_, grey_; // one of them
};
