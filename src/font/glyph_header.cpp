/*
 * Converts a glyph header to and from its fixed little-endian byte block, and builds one from
 * simple glyph data. Integers are written byte by byte, low byte first. Each bound is stored as
 * the 8-byte object representation of its double via std::bit_cast, so values round-trip bit for
 * bit.
 */
#include "font/glyph_header.h"

#include <bit>

namespace qlr {

namespace {

void PutLE(uint8_t* p, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

uint64_t GetLE(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    // Reads from the highest byte down, shifting left: bytes {0x34, 0x12} give 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

void PutDouble(uint8_t* p, double v) {
    PutLE(p, std::bit_cast<uint64_t>(v), 8);
}

double GetDouble(const uint8_t* p) {
    return std::bit_cast<double>(GetLE(p, 8));
}

} // namespace

TGlyphHeaderBlock EncodeGlyphHeader(const TGlyphHeader& h) {
    // Value-initialized, so bytes 2–3 and 10–11, which nothing writes, stay zero.
    TGlyphHeaderBlock b{};
    PutLE(&b[0], uint16_t(h.NumberOfContours), 2);
    PutLE(&b[4], uint32_t(h.NumberOfPoints), 4);
    PutLE(&b[8], h.InstructionLength, 2);
    PutDouble(&b[12], h.XMin);
    PutDouble(&b[20], h.YMin);
    PutDouble(&b[28], h.XMax);
    PutDouble(&b[36], h.YMax);
    return b;
}

bool DecodeGlyphHeader(std::span<const uint8_t> block, TGlyphHeader& out) {
    if (block.size() < kGlyphHeaderSize)
        return false;
    const uint8_t* b = block.data();
    // Going through uint16_t first restores the sign: a stored 0xFFFF reads as -1.
    out.NumberOfContours = int16_t(uint16_t(GetLE(b, 2)));
    out.NumberOfPoints = int32_t(uint32_t(GetLE(b + 4, 4)));
    out.InstructionLength = uint16_t(GetLE(b + 8, 2));
    out.XMin = GetDouble(b + 12);
    out.YMin = GetDouble(b + 20);
    out.XMax = GetDouble(b + 28);
    out.YMax = GetDouble(b + 36);
    return true;
}

TGlyphHeader HeaderOf(const TGlyphSimpleData& g) {
    TGlyphHeader h;
    h.NumberOfContours = g.NumberOfContours();
    h.NumberOfPoints = g.NumberOfPoints();
    h.InstructionLength = g.InstructionLength();
    h.XMin = g.XMin;
    h.YMin = g.YMin;
    h.XMax = g.XMax;
    h.YMax = g.YMax;
    return h;
}

} // namespace qlr
