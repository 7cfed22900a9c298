#pragma once

#include "font/glyph_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qlr {

// The fixed head of a simple glyph: its counts and its box. Undo records and
// the glyph clipboard carry it as one 44-byte little-endian block:
//   0 NumberOfContours int16, 2 unused, 4 NumberOfPoints int32,
//   8 InstructionLength uint16, 10 unused, 12 XMin, 20 YMin, 28 XMax,
//   36 YMax (IEEE 754 doubles).
struct TGlyphHeader {
    int16_t NumberOfContours = 0;
    int32_t NumberOfPoints = 0;
    uint16_t InstructionLength = 0;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    bool operator==(const TGlyphHeader&) const = default;
};

constexpr size_t kGlyphHeaderSize = 44;
using TGlyphHeaderBlock = std::array<uint8_t, kGlyphHeaderSize>;

TGlyphHeaderBlock EncodeGlyphHeader(const TGlyphHeader& header);
// False (and out untouched) when the block is shorter than 44 bytes.
bool DecodeGlyphHeader(std::span<const uint8_t> block, TGlyphHeader& out);

// The header that describes a simple glyph as it is now.
TGlyphHeader HeaderOf(const TGlyphSimpleData& glyph);

} // namespace qlr
