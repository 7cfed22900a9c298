#pragma once

#include "font/glyph_data.h"
#include "font/glyph_header.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The clipboard block "QLR Glyph Selection": whole glyphs copied from one
// font to be pasted into the same or another one. Little-endian:
//   0 marker int32 = 100, 4 unitsPerEm of the source font int32,
//   8 number of records int32, then per glyph in ascending glyph number:
//   source glyph number uint16 (1-based), type int16 (0 simple, -2 empty; a
//   composite glyph travels as an empty one), and for a simple glyph its
//   44-byte header, 20-byte point records, uint16 end points and instructions.
inline constexpr char kGlyphSelectionFormat[] = "QLR Glyph Selection";
inline constexpr int32_t kGlyphSelectionMarker = 100;

struct TGlyphSelectionRecord {
    uint16_t SourceGlyph = 0;
    int16_t Type = kGlyphEmpty;
    // Simple glyphs only.
    TGlyphHeader Header;
    std::vector<TGlyphPoint> Points;
    std::vector<uint16_t> EndPoints;
    std::vector<uint8_t> Instructions;
};

struct TGlyphSelection {
    int32_t UnitsPerEm = 0;
    std::vector<TGlyphSelectionRecord> Records;
};

// Whether a simple glyph's arrays form an outline the block (and a font file)
// can carry: end points ascending, the last one at the last point, at most
// 65535 points, 32767 contours and 65535 instruction bytes.
bool IsTransferableOutline(std::span<const TGlyphPoint> points, std::span<const uint16_t> endPoints,
                           size_t instructionLength);

// The block's size, then the block itself.
size_t GlyphSelectionSize(const TGlyphSelection& selection);
std::vector<uint8_t> WriteGlyphSelection(const TGlyphSelection& selection);

// Reads a block from the clipboard, which any program may have filled: every
// count, size and end point is checked against the block before it is used.
// False (out unspecified) for a block that is not a valid one: a marker other
// than 100, a unitsPerEm that is not positive, more than 65535 records, a
// record type other than 0 and -2, a glyph number of 0 or not above the one
// before, a record that does not fit, end points that do not describe the
// record's points, a coordinate that is not a finite number.
bool ReadGlyphSelection(std::span<const uint8_t> block, TGlyphSelection& out);

} // namespace qlr
