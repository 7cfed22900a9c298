#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The vertical metrics (vmtx, with vhea's count of long metrics), which the
// font keeps as read but which have one entry per glyph: glyph insertions and
// deletions renumber them like the horizontal metrics.
//
// Entries are packed like hmtx entries: the advance height in the low half,
// the top side bearing in the high half.
struct TVerticalMetrics {
    static constexpr size_t kVheaSize = 36;
    static constexpr size_t kLongMetricsOffset = 34;

    // False when vhea is too short, has no long metric, or vmtx does not
    // hold the entries of numGlyphs glyphs.
    static bool Read(std::span<const uint8_t> vhea, std::span<const uint8_t> vmtx,
                     uint16_t numGlyphs, std::vector<uint32_t>& entries);
    // A new vmtx compressed like hmtx (trailing run of equal advances) and
    // vhea with its count of long metrics to match.
    static void Write(std::span<const uint32_t> entries, std::span<const uint8_t> vhea,
                      std::vector<uint8_t>& newVhea, std::vector<uint8_t>& newVmtx);
};

} // namespace qlr
