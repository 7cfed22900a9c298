#pragma once

#include <cstdint>
#include <span>

namespace qlr {

// Feeds bytes into a running CRC-32 (the zip/PNG polynomial, reflected) and
// returns the new register. The standard CRC-32 of a byte string is
// ~Crc32Update(0xFFFFFFFF, bytes); the undo store keeps the register without
// that final inversion.
uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> bytes);

} // namespace qlr
