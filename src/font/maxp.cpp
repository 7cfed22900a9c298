/*
 * Reads and writes the fixed 32-byte maximum profile. Loading takes the version, then fourteen
 * 16-bit maxima in file order, and saving writes them back in that same order. The two setters let
 * callers refresh the outline maxima between a load and a save.
 */
#include "font/maxp.h"

#include "font/byte_order.h"

namespace qlr {

bool TFTmaxp::LoadFromBuffer(std::span<const uint8_t> data) {
    BinaryReader r(data);
    Version = r.U32();
    // The PostScript version is refused outright. Otherwise the 28 bytes after the version (14
    // fields of 2 bytes) must all be present before any field is read.
    if (r.failed() || Version == kVersionPostScript || !r.Need(kSize - 4))
        return false;
    NumGlyphs = r.U16();
    MaxPoints = r.U16();
    MaxContours = r.U16();
    MaxCompositePoints = r.U16();
    MaxCompositeContours = r.U16();
    MaxZones = r.U16();
    MaxTwilightPoints = r.U16();
    MaxStorage = r.U16();
    MaxFunctionDefs = r.U16();
    MaxInstructionDefs = r.U16();
    MaxStackElements = r.U16();
    MaxSizeOfInstructions = r.U16();
    MaxComponentElements = r.U16();
    MaxComponentDepth = r.U16();
    return r.ok();
}

std::vector<uint8_t> TFTmaxp::SaveToBuffer() const {
    // Sized for 4 + 14 × 2 = 32 bytes. The version is written as stored, so a loaded value other
    // than 1.0 is kept.
    BinaryWriter w(kSize);
    w.U32(Version);
    for (uint16_t v :
         {NumGlyphs, MaxPoints, MaxContours, MaxCompositePoints, MaxCompositeContours, MaxZones,
          MaxTwilightPoints, MaxStorage, MaxFunctionDefs, MaxInstructionDefs, MaxStackElements,
          MaxSizeOfInstructions, MaxComponentElements, MaxComponentDepth})
        w.U16(v);
    return w.Take();
}

void TFTmaxp::SetSimpleMaxima(uint16_t maxPoints, uint16_t maxContours) {
    MaxPoints = maxPoints;
    MaxContours = maxContours;
}

void TFTmaxp::SetCompositeMaxima(uint16_t maxCompositePoints, uint16_t maxCompositeContours,
                                 uint16_t maxComponentElements, uint16_t maxComponentDepth) {
    MaxCompositePoints = maxCompositePoints;
    MaxCompositeContours = maxCompositeContours;
    MaxComponentElements = maxComponentElements;
    MaxComponentDepth = maxComponentDepth;
}

} // namespace qlr
