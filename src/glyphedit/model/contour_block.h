#pragma once

#include "font/glyf.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The contour block "QLR Glyph Contours": contours of a glyph on the
// clipboard, in a dragged sample and in the undo record of deleted contours.
// Little-endian:
//   0 signature 100 (int32), 4 units per em of the source font (int32),
//   8 n = number of contours (int32), 12 n running point totals (uint16),
//   then 20 bytes per point: on-curve flag, 3 bytes padding, x, y (doubles).
constexpr int32_t kContourBlockSignature = 100;
constexpr const char* kContourBlockFormat = "QLR Glyph Contours";

// Contours read from a block: their points in order and the 0-based index of
// each contour's last point, as in a glyph.
struct TContourSet {
    int32_t UnitsPerEm = 0;
    std::vector<TGlyphPoint> Points;
    std::vector<uint16_t> EndPoints;

    size_t ContourCount() const { return EndPoints.size(); }
};

// The block of the listed contours (1-based, in list order) of the outline.
// Numbers that name no contour are skipped.
std::vector<uint8_t> BuildContourBlock(const TGlyphOutline& outline,
                                       std::span<const uint16_t> contours, int32_t unitsPerEm);

enum class TContourBlockStatus {
    Ok,
    WrongSignature, // not a contour block at all
    Malformed,      // short, counts or totals that do not fit the block, a size that differs
    BadUnitsPerEm,  // units per em of 0 or below
    BadCoordinate,  // a coordinate that is not a finite number
};

// Reads a block that may come from any program: every count, running total and
// size is checked against the block before it is used; `out` is filled only
// when the result is Ok.
TContourBlockStatus ReadContourBlock(std::span<const uint8_t> block, TContourSet& out);

} // namespace qlr
