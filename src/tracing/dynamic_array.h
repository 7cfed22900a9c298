#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qlr {

// What a pixel's cell holds while tracing (x to the right, y downwards).
namespace pixel_code {
constexpr uint16_t kInk = 1;
constexpr uint16_t kBL = 2;  // bottom-left corner on the boundary; lattice point (x - 1, y)
constexpr uint16_t kBR = 4;  // bottom-right; lattice point (x, y)
constexpr uint16_t kTR = 8;  // top-right; lattice point (x, y - 1)
constexpr uint16_t kTL = 16; // top-left; lattice point (x - 1, y - 1)
// The boundary crosses the corner diagonally: the two pixels beside the corner
// are empty and the one across it is ink.
constexpr uint16_t kTLInner = 256;
constexpr uint16_t kTRInner = 512;
constexpr uint16_t kBRInner = 1024;
constexpr uint16_t kBLInner = 2048;
// The frame around the image. It is neither ink nor empty and never carries a
// corner, so the steps that look at neighbours need no bounds tests: a
// neighbour outside the image simply never matches.
constexpr uint16_t kOutside = 0x8000;
} // namespace pixel_code

// The tracer's pixel grid: one cell per pixel, stored row by row inside a
// one-cell frame of pixel_code::kOutside. Every code fits 16 bits, which halves
// the memory a large image needs.
class TDynamicArray {
public:
    using TCell = uint16_t;

    // All cells 0. Negative sizes count as zero.
    TDynamicArray(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Throws std::out_of_range ("Wrong Row, Column pair!") outside the image.
    TCell& Cell(int x, int y);
    TCell Cell(int x, int y) const;

    // Unchecked access for the pipeline's loops: x may run from -1 to Width()
    // and y from -1 to Height(), which reaches the frame.
    TCell* At(int x, int y) { return cells_.data() + Offset(x, y); }
    const TCell* At(int x, int y) const { return cells_.data() + Offset(x, y); }
    // Distance between vertically adjacent cells.
    std::ptrdiff_t Stride() const { return stride_; }

private:
    std::ptrdiff_t Offset(int x, int y) const { return (y + 1) * stride_ + (x + 1); }

    int width_ = 0, height_ = 0;
    std::ptrdiff_t stride_ = 2;
    std::vector<TCell> cells_;
};

} // namespace qlr
