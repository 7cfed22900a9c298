#pragma once

#include "font/glyph_data.h"
#include "font/little_endian.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The point record of the clipboard blocks and the undo records, 20 bytes:
// on-curve byte, 3 unused, x and y as doubles.
inline constexpr size_t kPointRecordSize = 20;

inline void WritePointRecord(TLEWriter& w, const TGlyphPoint& p) {
    w.U8(p.OnCurve);
    w.Zeros(3);
    w.F64(p.X);
    w.F64(p.Y);
}

// Any on-curve byte other than 0 reads as on curve.
inline TGlyphPoint ReadPointRecord(TLEReader& r) {
    TGlyphPoint p;
    p.OnCurve = r.U8() != 0 ? 1 : 0;
    r.Skip(3);
    p.X = r.F64();
    p.Y = r.F64();
    return p;
}

std::vector<uint8_t> EncodePoints(std::span<const TGlyphPoint> points);
// False unless the block is whole records.
bool DecodePoints(std::span<const uint8_t> block, std::vector<TGlyphPoint>& points);

} // namespace qlr
