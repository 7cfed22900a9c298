#pragma once

#include "raster/raster_error.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Checked arithmetic of the rasterizer: results that leave the 32-bit (or, for
// intermediate sums and squares, the 64-bit) range raise TRasterError.
namespace qlr::raster_math {

constexpr double kInt32Min = double(std::numeric_limits<int32_t>::min());
constexpr double kInt32Max = double(std::numeric_limits<int32_t>::max());

// Rounds to the nearest integer, halves to even. Adding and removing 2^52 + 2^51
// leaves the value rounded by the FPU's default mode (nearest, ties to even),
// which is much cheaper than nearbyint; it is exact for |v| < 2^51.
inline double RoundHalfEvenUnchecked(double v) {
    constexpr double kMagic = 6755399441055744.0;
    return (v + kMagic) - kMagic;
}

// round(v) as a 32-bit integer; NaN and values outside the range raise.
inline int32_t RoundToInt32(double v) {
    if (!(v > kInt32Min - 1.0 && v < kInt32Max + 1.0))
        throw TRasterError("arithmetic overflow: coordinate out of range");
    const double r = RoundHalfEvenUnchecked(v);
    if (!(r >= kInt32Min && r <= kInt32Max))
        throw TRasterError("arithmetic overflow: coordinate out of range");
    return int32_t(r);
}

inline int32_t ToInt32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw TRasterError("arithmetic overflow: coordinate out of range");
    return int32_t(v);
}

inline int64_t Mul64(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw TRasterError("arithmetic overflow");
    return r;
}

inline int64_t Add64(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw TRasterError("arithmetic overflow");
    return r;
}

// Squared distance of two device points.
inline int64_t Distance2(int64_t dx, int64_t dy) {
    return Add64(Mul64(dx, dx), Mul64(dy, dy));
}

// The midpoint of two device coordinates, rounded half to even.
inline int32_t Mid(int32_t a, int32_t b) {
    const int64_t s = int64_t(a) + int64_t(b);
    // s / 2 truncated, then corrected to the floor and to the even neighbour of a half.
    int64_t q = s / 2;
    if (s % 2 != 0) {
        if (s < 0)
            --q;        // floor(s / 2)
        if (q % 2 != 0) // the half lies between q and q + 1: take the even one
            ++q;
    }
    return int32_t(q);
}

} // namespace qlr::raster_math
