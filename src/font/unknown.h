#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// A table the font model does not take apart: its bytes are kept exactly as
// read and written back unchanged.
class TFTunknown {
public:
    // Four blanks: the table was removed and is not written.
    static constexpr uint32_t kRemovedTag = 0x20202020;

    uint32_t Tag = kRemovedTag;
    std::vector<uint8_t> Data; // unpadded

    TFTunknown() = default;
    TFTunknown(uint32_t tag, std::span<const uint8_t> bytes);

    // Keeps a copy of the bytes; never fails.
    bool LoadFromBuffer(std::span<const uint8_t> bytes);
    std::vector<uint8_t> SaveToBuffer() const;
    bool IsRemoved() const { return Tag == kRemovedTag; }
};

} // namespace qlr
