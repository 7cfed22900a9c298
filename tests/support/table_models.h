#pragma once

#include "support/sfnt_tables.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qlrtest {

// The tags of the tables whose classes live in src/font/{cmap,name,os2,post,kern,gasp}.
const std::vector<std::string>& ModelTableTags();

// maxp's numGlyphs, or -1 without a usable maxp.
int NumGlyphsOf(const SfntTables& tables);

// A canonical text of everything the tag's class decodes from the bytes (every
// mapping, record, field, name or pair); nullopt when the class refuses them.
// Kerning pairs are listed over all subtables together, since a large
// subtable is written as several.
std::optional<std::string> DescribeTable(const std::string& tag, std::span<const uint8_t> bytes,
                                         int numGlyphs);

// Loads the bytes with the tag's class and saves them again; nullopt when the
// class refuses them.
std::optional<std::vector<uint8_t>> ResaveTable(const std::string& tag,
                                                std::span<const uint8_t> bytes, int numGlyphs);

} // namespace qlrtest
