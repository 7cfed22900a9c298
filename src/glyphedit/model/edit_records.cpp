/*
 * Encodes the argument records of the outline operations into fixed-size little-endian byte blocks
 * and decodes them back, along with a count and list pair for number lists. Each encoder sizes its
 * writer to the record's exact length, using 8 bytes per double and 4 per integer, and writes the
 * fields in declaration order. Each decoder reads in the same order into a local record. It copies
 * that record out only when the reader reports Done, so a block of the wrong size leaves the
 * target unchanged.
 */
#include "glyphedit/model/edit_records.h"

#include "font/little_endian.h"

namespace qlr {

std::vector<uint8_t> EncodeRecord(const TOffsetRecord& r) {
    // Two doubles, 16 bytes.
    TLEWriter w(16);
    w.F64(r.Dx);
    w.F64(r.Dy);
    return w.Take();
}

std::vector<uint8_t> EncodeRecord(const TStretchRecord& r) {
    // Four int32 frame edges (16 bytes) plus four doubles (32 bytes) make 48.
    TLEWriter w(48);
    w.S32(r.Frame.Left);
    w.S32(r.Frame.Top);
    w.S32(r.Frame.Right);
    w.S32(r.Frame.Bottom);
    w.F64(r.ScaleX);
    w.F64(r.ScaleY);
    w.F64(r.AnchorX);
    w.F64(r.AnchorY);
    return w.Take();
}

std::vector<uint8_t> EncodeRecord(const TRotationRecord& r) {
    TLEWriter w(24);
    w.F64(r.Angle);
    w.F64(r.CentreX);
    w.F64(r.CentreY);
    return w.Take();
}

std::vector<uint8_t> EncodeRecord(const TSkewRecord& r) {
    TLEWriter w(32);
    w.F64(r.FactorX);
    w.F64(r.FactorY);
    w.F64(r.AnchorX);
    w.F64(r.AnchorY);
    return w.Take();
}

bool DecodeRecord(std::span<const uint8_t> block, TOffsetRecord& r) {
    TLEReader in(block);
    // A braced initialiser evaluates left to right, so Dx is read before Dy, matching the encoder.
    const TOffsetRecord v{in.F64(), in.F64()};
    if (!in.Done())
        return false;
    r = v;
    return true;
}

bool DecodeRecord(std::span<const uint8_t> block, TStretchRecord& r) {
    TLEReader in(block);
    // Filled locally first so a failed read never touches r.
    TStretchRecord v;
    v.Frame.Left = in.S32();
    v.Frame.Top = in.S32();
    v.Frame.Right = in.S32();
    v.Frame.Bottom = in.S32();
    v.ScaleX = in.F64();
    v.ScaleY = in.F64();
    v.AnchorX = in.F64();
    v.AnchorY = in.F64();
    if (!in.Done())
        return false;
    r = v;
    return true;
}

bool DecodeRecord(std::span<const uint8_t> block, TRotationRecord& r) {
    TLEReader in(block);
    TRotationRecord v;
    v.Angle = in.F64();
    v.CentreX = in.F64();
    v.CentreY = in.F64();
    if (!in.Done())
        return false;
    r = v;
    return true;
}

bool DecodeRecord(std::span<const uint8_t> block, TSkewRecord& r) {
    TLEReader in(block);
    TSkewRecord v;
    v.FactorX = in.F64();
    v.FactorY = in.F64();
    v.AnchorX = in.F64();
    v.AnchorY = in.F64();
    if (!in.Done())
        return false;
    r = v;
    return true;
}

TNumberBlocks EncodeNumbers(std::span<const uint16_t> numbers) {
    TLEWriter count(2), list(numbers.size() * 2);
    // The count is stored in 16 bits, and the numbers block carries 2 bytes per entry.
    count.U16(uint16_t(numbers.size()));
    for (const uint16_t n : numbers)
        list.U16(n);
    return {count.Take(), list.Take()};
}

bool DecodeNumbers(std::span<const uint8_t> count, std::span<const uint8_t> numbers,
                   std::vector<uint16_t>& out) {
    TLEReader c(count);
    const uint16_t n = c.U16();
    // The numbers block must be exactly 2n bytes before any read; a count of 3 needs 6 bytes.
    if (!c.Done() || numbers.size() != size_t(n) * 2)
        return false;
    TLEReader in(numbers);
    out.clear();
    out.reserve(n);
    for (uint16_t k = 0; k < n; ++k)
        out.push_back(in.U16());
    return in.Done();
}

} // namespace qlr
