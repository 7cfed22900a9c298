#pragma once

#include "font/glyph_data.h"
#include "raster/device_geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The argument records of the outline operations, as their undo and repeat
// entries carry them. Each has a fixed little-endian layout (reals are IEEE
// doubles, integers 32-bit, in field order); a block of another size is refused.

// A move: dx to the right and dy downwards, in font units.
struct TOffsetRecord {
    double Dx = 0, Dy = 0;
    bool operator==(const TOffsetRecord&) const = default;
};

// A stretch about an anchor (font units). The new frame (window pixels) only
// serves the drag preview.
struct TStretchRecord {
    TIntRect Frame;
    double ScaleX = 1, ScaleY = 1;
    double AnchorX = 0, AnchorY = 0;
    bool operator==(const TStretchRecord&) const = default;
};

// A rotation by Angle radians (clockwise as displayed) about a centre in font units.
struct TRotationRecord {
    double Angle = 0;
    double CentreX = 0, CentreY = 0;
    bool operator==(const TRotationRecord&) const = default;
};

// A skew: x' = x + FactorX (y - AnchorY), or when FactorX is 0, y' = y + FactorY (x - AnchorX).
struct TSkewRecord {
    double FactorX = 0, FactorY = 0;
    double AnchorX = 0, AnchorY = 0;
    bool operator==(const TSkewRecord&) const = default;
};

std::vector<uint8_t> EncodeRecord(const TOffsetRecord& r);
std::vector<uint8_t> EncodeRecord(const TStretchRecord& r);
std::vector<uint8_t> EncodeRecord(const TRotationRecord& r);
std::vector<uint8_t> EncodeRecord(const TSkewRecord& r);
bool DecodeRecord(std::span<const uint8_t> block, TOffsetRecord& r);
bool DecodeRecord(std::span<const uint8_t> block, TStretchRecord& r);
bool DecodeRecord(std::span<const uint8_t> block, TRotationRecord& r);
bool DecodeRecord(std::span<const uint8_t> block, TSkewRecord& r);

// A list of point or contour numbers travels as two blocks: a 16-bit count and
// the 16-bit numbers.
struct TNumberBlocks {
    std::vector<uint8_t> Count;
    std::vector<uint8_t> Numbers;
};
TNumberBlocks EncodeNumbers(std::span<const uint16_t> numbers);
// False unless the count block is 2 bytes and the numbers block holds exactly that many.
bool DecodeNumbers(std::span<const uint8_t> count, std::span<const uint8_t> numbers,
                   std::vector<uint16_t>& out);

} // namespace qlr
