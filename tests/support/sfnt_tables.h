#pragma once

#include "font/glyf.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlrtest {

// The tables of a font file that the glyph table and its drawing need.
struct SfntTables {
    std::vector<uint8_t> file;
    std::span<const uint8_t> glyf, loca, head, maxp; // views into file
    uint16_t unitsPerEm = 0;
    int16_t indexToLocFormat = 0;
    uint16_t numGlyphs = 0;
    bool ok = false;

    SfntTables() = default;
    SfntTables(SfntTables&&) = default;
    SfntTables& operator=(SfntTables&&) = default;
    SfntTables(const SfntTables&) = delete;
    SfntTables& operator=(const SfntTables&) = delete;

    // Decodes glyf and loca into table; false when that fails or the file was not read.
    bool LoadGlyf(qlr::TFTglyf& table) const;
};

// Reads a plain TrueType file (not a collection); ok is false when it cannot be
// read or lacks one of the four tables.
SfntTables ReadSfntTables(const std::string& path);

} // namespace qlrtest
