#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The horizontal header table (hhea), 36 bytes.
class TFThhea {
public:
    static constexpr size_t kSize = 36;

    uint32_t Version = 0x00010000;
    int16_t CaretSlopeRise = 1, CaretSlopeRun = 0;
    int16_t Reserved1 = 0, Reserved2 = 0, Reserved3 = 0, Reserved4 = 0, Reserved5 = 0;
    int16_t MetricDataFormat = 0;
    int16_t Ascender = 0, Descender = 0, LineGap = 0;
    uint16_t AdvanceWidthMax = 0;
    int16_t MinLeftSideBearing = 0, MinRightSideBearing = 0, XMaxExtent = 0;
    uint16_t NumberOfHMetrics = 0;

    bool LoadFromBuffer(std::span<const uint8_t> data);
    std::vector<uint8_t> SaveToBuffer() const;

    // Stores the four values; throws TFontLimitError when one leaves 16 bits.
    void SetHorizontalExtremes(uint32_t advanceWidthMax, int32_t minLeftSideBearing,
                               int32_t minRightSideBearing, int32_t xMaxExtent);
};

} // namespace qlr
