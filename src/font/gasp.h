#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

struct TqlrGaspRange {
    uint16_t MaxPPEM = 0;  // upper limit of the range in pixels per em
    uint16_t Behavior = 0; // bit 0 grid-fitting, bit 1 grayscale (later bits kept as read)

    friend bool operator==(const TqlrGaspRange&, const TqlrGaspRange&) = default;
};

// The grid-fitting and scan-conversion procedure table: ranges kept in
// ascending MaxPPEM order.
class TFTGasp {
public:
    uint16_t Version = 0;

    // False on a truncated table.
    bool LoadFromBuffer(std::span<const uint8_t> table);
    // Empty when there is no range.
    std::vector<uint8_t> SaveToBuffer() const;

    int GetRangeCount() const { return int(Ranges_.size()); }
    // Index 0..count-1; a zero range otherwise.
    TqlrGaspRange GetRange(int index) const;
    // Inserted before the first range with a greater MaxPPEM.
    void AddRange(const TqlrGaspRange& range);
    void DeleteRange(int index);

private:
    std::vector<TqlrGaspRange> Ranges_;
};

} // namespace qlr
