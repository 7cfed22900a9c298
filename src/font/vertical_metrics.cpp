/*
 * Converts vertical metrics between their vhea and vmtx bytes and one packed entry per glyph,
 * using the horizontal metrics' packing in both directions. Read expands the long metrics and the
 * trailing bearings into entries. Write packs entries through a TFThmtx and patches the new
 * long-metric count into a copy of vhea, so its two outputs belong together.
 */
#include "font/vertical_metrics.h"

#include "font/byte_order.h"
#include "font/hmtx.h"

#include <algorithm>

namespace qlr {

bool TVerticalMetrics::Read(std::span<const uint8_t> vhea, std::span<const uint8_t> vmtx,
                            uint16_t numGlyphs, std::vector<uint32_t>& entries) {
    if (vhea.size() < kVheaSize)
        return false;
    const uint16_t longMetrics = ReadU16(vhea.data() + kLongMetricsOffset);
    if (longMetrics == 0)
        return false;
    // With 10 glyphs and 4 long metrics, vmtx needs 4 × 4 + 6 × 2 = 28 bytes. With 12 long metrics
    // only 10 are used: 48 bytes are needed and the last 8 are skipped.
    const size_t pairs = std::min(longMetrics, numGlyphs);
    const size_t bearingsOnly = size_t(numGlyphs) - pairs;
    BinaryReader r(vmtx);
    if (!r.Need(4 * size_t(longMetrics) + 2 * bearingsOnly))
        return false;
    entries.clear();
    entries.reserve(numGlyphs);
    uint16_t advance = 0;
    for (size_t i = 0; i < pairs; ++i) {
        advance = r.U16();
        entries.push_back(MakeMetric(advance, r.S16()));
    }
    r.Skip(4 * (size_t(longMetrics) - pairs));
    // Glyphs after the long metrics reuse the last long advance read above.
    for (size_t i = 0; i < bearingsOnly; ++i)
        entries.push_back(MakeMetric(advance, r.S16()));
    return r.ok();
}

void TVerticalMetrics::Write(std::span<const uint32_t> entries, std::span<const uint8_t> vhea,
                             std::vector<uint8_t>& newVhea, std::vector<uint8_t>& newVmtx) {
    TFThmtx packed;
    packed.ReplaceEntries({entries.begin(), entries.end()});
    uint16_t longMetrics = 0;
    newVmtx = packed.SaveToBuffer(longMetrics);
    newVhea.assign(vhea.begin(), vhea.end());
    if (newVhea.size() >= kVheaSize)
        WriteU16(newVhea.data() + kLongMetricsOffset, longMetrics);
}

} // namespace qlr
