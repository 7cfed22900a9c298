// vhea and vmtx from arbitrary bytes: bytes 0-1 the glyph count, byte 2 how
// many of the rest (times four) go to vhea, then vhea and vmtx. Whatever reads
// must write a pair that reads back as the same metrics, in no more bytes
// than one long metric per glyph.
#include "font/vertical_metrics.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const uint16_t numGlyphs = uint16_t((data[0] << 8) | data[1]);
    const std::span<const uint8_t> rest(data + 3, size - 3);
    const size_t vheaSize = std::min(rest.size(), size_t(data[2]) * 4);
    const auto vhea = rest.first(vheaSize);
    const auto vmtx = rest.subspan(vheaSize);

    std::vector<uint32_t> entries;
    if (!qlr::TVerticalMetrics::Read(vhea, vmtx, numGlyphs, entries))
        return 0;
    if (entries.size() != numGlyphs)
        std::abort();
    std::vector<uint8_t> newVhea, newVmtx;
    qlr::TVerticalMetrics::Write(entries, vhea, newVhea, newVmtx);
    if (newVhea.size() != vhea.size() || newVmtx.size() > 4 * size_t(numGlyphs))
        std::abort();
    std::vector<uint32_t> again;
    if (numGlyphs > 0 &&
        (!qlr::TVerticalMetrics::Read(newVhea, newVmtx, numGlyphs, again) || again != entries))
        std::abort();
    return 0;
}
