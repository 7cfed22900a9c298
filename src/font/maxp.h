#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The maximum profile (maxp), always in its 32-byte TrueType layout (version 1.0).
class TFTmaxp {
public:
    static constexpr size_t kSize = 32;
    // The 6-byte layout of fonts with PostScript outlines; it carries no
    // TrueType maxima, so such a table is not taken apart.
    static constexpr uint32_t kVersionPostScript = 0x00005000;

    uint32_t Version = 0x00010000;
    uint16_t NumGlyphs = 0;
    uint16_t MaxPoints = 0;
    uint16_t MaxContours = 0;
    uint16_t MaxCompositePoints = 0;
    uint16_t MaxCompositeContours = 0;
    uint16_t MaxZones = 2;
    uint16_t MaxTwilightPoints = 0;
    uint16_t MaxStorage = 0;
    uint16_t MaxFunctionDefs = 0;
    uint16_t MaxInstructionDefs = 0;
    uint16_t MaxStackElements = 0;
    uint16_t MaxSizeOfInstructions = 0;
    uint16_t MaxComponentElements = 0;
    uint16_t MaxComponentDepth = 0;

    bool LoadFromBuffer(std::span<const uint8_t> data);
    std::vector<uint8_t> SaveToBuffer() const;

    void SetSimpleMaxima(uint16_t maxPoints, uint16_t maxContours);
    void SetCompositeMaxima(uint16_t maxCompositePoints, uint16_t maxCompositeContours,
                            uint16_t maxComponentElements, uint16_t maxComponentDepth);
};

} // namespace qlr
