/*
 * Builds the framed pixel grid and gives checked access to its cells.
 */
#include "tracing/dynamic_array.h"

#include <algorithm>
#include <stdexcept>

namespace qlr {

TDynamicArray::TDynamicArray(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), stride_(width_ + 2),
      cells_(size_t(stride_) * size_t(height_ + 2), TCell(0)) {
    // The frame rows take the whole stride. A 3 by 2 image has stride 5 and 20 cells, and rows -1
    // and 2 are filled end to end.
    std::fill_n(At(-1, -1), stride_, pixel_code::kOutside);
    std::fill_n(At(-1, height_), stride_, pixel_code::kOutside);
    for (int y = 0; y < height_; ++y) {
        *At(-1, y) = pixel_code::kOutside;
        *At(width_, y) = pixel_code::kOutside;
    }
}

TDynamicArray::TCell& TDynamicArray::Cell(int x, int y) {
    // Unlike At, this refuses the frame and anything beyond it.
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        throw std::out_of_range("Wrong Row, Column pair!");
    return *At(x, y);
}

TDynamicArray::TCell TDynamicArray::Cell(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        throw std::out_of_range("Wrong Row, Column pair!");
    return *At(x, y);
}

} // namespace qlr
