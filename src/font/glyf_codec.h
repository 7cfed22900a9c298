#pragma once

#include "font/glyph_data.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

class TDecodeBudget;

// F2Dot14: a 16-bit two's complement number with 14 fraction bits.
double FromF2Dot14(int16_t value);
// Rounded half to even and clamped to the representable range (-2 ... 1.99994).
int16_t ToF2Dot14(double value);

// Turns one record of the glyf table (the bytes between two loca offsets) into
// a glyph entry. Keeps its flag buffer between glyphs, so decoding a whole font
// allocates per glyph, never per point.
class TGlyphDecoder {
public:
    // With a budget, each glyph's points, contours, instructions and components
    // are charged to it before they are allocated.
    explicit TGlyphDecoder(TDecodeBudget* budget = nullptr) : budget_(budget) {}

    // False when the record is short or malformed (contour ends that do not
    // increase, a flag run past the last point, numberOfContours below -1 ...)
    // or the budget is spent; `out` is unspecified then. Every read stays
    // inside `record`.
    bool Decode(std::span<const uint8_t> record, TGlyphEntry& out);
    // After a failed Decode: the budget was spent.
    bool OverBudget() const { return overBudget_; }

private:
    bool DecodeSimple(std::span<const uint8_t> record, size_t pos, int16_t contours,
                      TGlyphSimpleData& glyph);
    bool Charge(uint64_t bytes);
    std::vector<uint8_t> flags_;
    TDecodeBudget* budget_ = nullptr;
    bool overBudget_ = false;
};

// Why a glyph cannot become a record of the glyf table. Values the format
// cannot hold are refused, never wrapped.
enum class TGlyphWriteError {
    None,
    TooManyPoints,            // more than 65535 points
    TooManyContours,          // more than 32767 contours
    ContoursDoNotMatchPoints, // end points not increasing, or the last one is not the last point
    InstructionsTooLong,      // more than 65535 bytes of instructions
    CoordinateOutOfRange,     // a rounded coordinate outside -32768 ... 32767
    PointsTooFarApart,        // two successive points more than 32767 units apart
    BoxOutOfRange,            // the rounded box outside -32768 ... 32767
};

// Turns glyph entries into glyf records; keeps its scratch buffers between glyphs.
class TGlyphEncoder {
public:
    // An upper bound of the bytes Encode appends for the entry, padding included.
    static size_t WorstCaseSize(const TGlyphEntry& entry);

    // Appends the record of the entry padded with zeros to an even length:
    // nothing for an empty glyph or a composite without components (neither
    // has a valid record). On an error nothing is appended.
    TGlyphWriteError Encode(const TGlyphEntry& entry, std::vector<uint8_t>& out);

private:
    TGlyphWriteError EncodeSimple(const TGlyphSimpleData& glyph, std::vector<uint8_t>& out);
    TGlyphWriteError EncodeComposite(const TGlyphCompositeData& glyph, std::vector<uint8_t>& out);
    std::vector<uint8_t> flags_;
    std::vector<int16_t> dx_, dy_;
};

} // namespace qlr
