/*
 * Holds a table the program does not parse as raw bytes under its tag, and writes them back
 * unchanged.
 */
#include "font/unknown.h"

namespace qlr {

TFTunknown::TFTunknown(uint32_t tag, std::span<const uint8_t> bytes) : Tag(tag) {
    LoadFromBuffer(bytes);
}

// Copies any bytes, empty ones included, and always returns true.
bool TFTunknown::LoadFromBuffer(std::span<const uint8_t> bytes) {
    Data.assign(bytes.begin(), bytes.end());
    return true;
}

// Returns the held bytes as they were loaded, so the table saves back byte for byte.
std::vector<uint8_t> TFTunknown::SaveToBuffer() const {
    return Data;
}

} // namespace qlr
