/*
 * Computes CRC-32 with a 256-entry table built at compile time from the reflected polynomial, one
 * table lookup per input byte.
 */
#include "undo/crc32.h"

#include <array>

namespace qlr {

namespace {

constexpr std::array<uint32_t, 256> MakeCrc32Table() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crc32Table = MakeCrc32Table();

} // namespace

uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes)
        crc = crc32Table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc;
}

} // namespace qlr
