#pragma once

#include "font/cmap_types.h"
#include "font/glyph_data.h"
#include "font/kern.h"
#include "font/point_records.h"
#include "font/post.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The data blocks of the font's undo entries (little-endian). Each decoder
// checks the block's size and returns false for a block it cannot take.

std::vector<uint8_t> EncodeInts(std::span<const int32_t> values);
bool DecodeInts(std::span<const uint8_t> block, std::vector<int32_t>& values);
std::vector<uint8_t> EncodeInt(int32_t value);
bool DecodeInt(std::span<const uint8_t> block, int32_t& value);

std::vector<uint8_t> EncodeEndPoints(std::span<const uint16_t> endPoints);
bool DecodeEndPoints(std::span<const uint8_t> block, std::vector<uint16_t>& endPoints);

// A composite glyph: its components, then its box and instructions.
std::vector<uint8_t> EncodeComponents(std::span<const TComponent> components);
bool DecodeComponents(std::span<const uint8_t> block, std::vector<TComponent>& components);
std::vector<uint8_t> EncodeCompositeRest(const TGlyphCompositeData& data);
bool DecodeCompositeRest(std::span<const uint8_t> block, TGlyphCompositeData& data);

// A post entry as stored: index and own text.
std::vector<uint8_t> EncodeGlyphName(const TNameFormat2& name);
bool DecodeGlyphName(std::span<const uint8_t> block, TNameFormat2& name);

// The character mappings and variation sequences of one deleted glyph.
struct TMappingRestore {
    struct Code {
        uint16_t PlatformID = 0, EncodingID = 0;
        uint32_t Code = 0;
    };
    struct Variation {
        uint16_t PlatformID = 0, EncodingID = 0;
        uint32_t Selector = 0; // position in the encoding's selector list
        uint32_t Position = 0; // in the selector's list when it was removed
        uint32_t Unicode = 0;
    };
    std::vector<Code> Codes;
    std::vector<Variation> Variations;
    bool Empty() const { return Codes.empty() && Variations.empty(); }
};
std::vector<uint8_t> EncodeMappingRestore(const TMappingRestore& restore);
bool DecodeMappingRestore(std::span<const uint8_t> block, TMappingRestore& restore);

// What the deletion of one glyph took from the kern table: the pairs (by the
// subtable they were in, counted before the deletion), the format 0 subtables
// it left empty and the table itself when no subtable was left.
struct TKernRestore {
    struct Subtable {
        uint32_t Index = 0;
        uint16_t Version = 0;
        uint16_t Coverage = 0;
    };
    struct Pair {
        uint32_t Subtable = 0;
        TqlrKerningPair Pair;
    };
    bool TableDropped = false;
    uint16_t TableVersion = 0;
    std::vector<Subtable> Subtables; // ascending index
    std::vector<Pair> Pairs;
    bool Empty() const { return !TableDropped && Subtables.empty() && Pairs.empty(); }
};
std::vector<uint8_t> EncodeKernRestore(const TKernRestore& restore);
bool DecodeKernRestore(std::span<const uint8_t> block, TKernRestore& restore);

// Tables and subtables taken out because they refer to glyphs by numbers the
// font model does not follow: kept tables (by their slot in the font's list),
// cmap encodings kept as bytes and kern subtables kept as bytes, each with
// the position it had.
struct TLayoutRemoval {
    struct Table {
        uint32_t Slot = 0;
        uint32_t Tag = 0;
    };
    struct Encoding {
        uint32_t Position = 0; // 1-based
        TCmapEncoding Encoding;
    };
    struct KernSubtable {
        uint32_t Index = 0;
        uint16_t Version = 0;
        uint16_t Coverage = 0;
        std::vector<uint8_t> Bytes;
    };
    std::vector<Table> Tables;
    std::vector<Encoding> Encodings;         // ascending position
    std::vector<KernSubtable> KernSubtables; // ascending index
    bool Empty() const { return Tables.empty() && Encodings.empty() && KernSubtables.empty(); }
};
std::vector<uint8_t> EncodeLayoutRemoval(const TLayoutRemoval& removal);
bool DecodeLayoutRemoval(std::span<const uint8_t> block, TLayoutRemoval& removal);

} // namespace qlr
