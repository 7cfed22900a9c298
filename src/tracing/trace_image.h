#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qlr {

// One pixel as red, green and blue, 0..255 each.
struct TRgb {
    uint8_t R = 0, G = 0, B = 0;

    friend bool operator==(const TRgb&, const TRgb&) = default;
};

// Where the tracer reads its pixels from. The tracer only reads rows, from the
// worker thread, so an implementation must not change while a trace runs.
class TTraceImage {
public:
    virtual ~TTraceImage() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Writes the Width() pixels of row y (0 is the top row) into out.
    virtual void ReadRow(int y, TRgb* out) const = 0;
    // For a grey image: row y as Width() grey levels (red = green = blue),
    // else null. Optional; it spares the tracer the colour arithmetic.
    virtual const uint8_t* GreyRow(int) const { return nullptr; }
};

// An owned 24-bit image: synthetic test bitmaps and the tracer's preview.
class TRgbImage final : public TTraceImage {
public:
    TRgbImage() = default;
    // Negative sizes count as zero. Every pixel starts as fill.
    TRgbImage(int width, int height, TRgb fill = {255, 255, 255});

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void ReadRow(int y, TRgb* out) const override;

    // Unchecked: x and y must lie inside the image.
    TRgb Pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    void SetPixel(int x, int y, TRgb c) { pixels_[size_t(y) * size_t(width_) + size_t(x)] = c; }
    TRgb* Row(int y) { return pixels_.data() + size_t(y) * size_t(width_); }

private:
    int width_ = 0, height_ = 0;
    std::vector<TRgb> pixels_;
};

} // namespace qlr
