/*
 * Stores pixels row after row in one unpadded vector, so ReadRow copies width pixels starting at y
 * × width.
 */
#include "tracing/trace_image.h"

#include <algorithm>

namespace qlr {

TRgbImage::TRgbImage(int width, int height, TRgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), fill) {}

void TRgbImage::ReadRow(int y, TRgb* out) const {
    const TRgb* row = pixels_.data() + size_t(y) * size_t(width_);
    std::copy(row, row + width_, out);
}

} // namespace qlr
