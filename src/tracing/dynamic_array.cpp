#include "tracing/dynamic_array.h"

#include <algorithm>
#include <stdexcept>

namespace qlr {

TDynamicArray::TDynamicArray(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), stride_(width_ + 2),
      cells_(size_t(stride_) * size_t(height_ + 2), pixel_code::kOutside) {
    for (int y = 0; y < height_; ++y)
        std::fill_n(At(0, y), width_, TCell(0));
}

TDynamicArray::TCell& TDynamicArray::Cell(int x, int y) {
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
