#pragma once

#include <cstdint>
#include <vector>

namespace qlr {

// One character-to-glyph mapping of an encoding.
struct TCmapMapping {
    uint32_t Code = 0;
    uint16_t Glyph = 0; // 0-based file glyph index

    friend bool operator==(const TCmapMapping&, const TCmapMapping&) = default;
};

// A range of base characters whose default glyph is used with a variation selector.
struct TUvsRange {
    uint32_t StartUnicode = 0;
    uint8_t AdditionalCount = 0;

    friend bool operator==(const TUvsRange&, const TUvsRange&) = default;
};

// A base character that takes its own glyph with a variation selector.
struct TUvsMapping {
    uint32_t Unicode = 0;
    uint16_t Glyph = 0; // 0-based file glyph index

    friend bool operator==(const TUvsMapping&, const TUvsMapping&) = default;
};

struct TUvsSelector {
    uint32_t VarSelector = 0;
    std::vector<TUvsRange> DefaultRanges;
    std::vector<TUvsMapping> NonDefaultMappings;

    friend bool operator==(const TUvsSelector&, const TUvsSelector&) = default;
};

// One encoding record with its subtable. Formats 0, 4, 6, 12 and 13 keep their
// mappings; format 14 keeps its variation selectors; every other format keeps
// the subtable's bytes as read and is written back unchanged.
struct TCmapEncoding {
    uint16_t PlatformID = 0;
    uint16_t EncodingID = 0;
    uint16_t Format = 4;                // the format read (or given when added)
    uint32_t Language = 0;              // 16 bits wide in formats 0 to 6
    std::vector<TCmapMapping> Mappings; // ascending code, no code twice
    std::vector<TUvsSelector> VariationSelectors;
    std::vector<uint8_t> RawSubtable;

    // True for the formats whose contents are a list of mappings.
    bool HoldsMappings() const;
    // True for formats that are carried through as bytes.
    bool IsKeptRaw() const;

    friend bool operator==(const TCmapEncoding&, const TCmapEncoding&) = default;
};

struct TCmapEncodingInfo {
    uint16_t PlatformID = 0;
    uint16_t EncodingID = 0;
    uint16_t Format = 0;
    uint32_t Language = 0;
};

} // namespace qlr
