#pragma once

#include "layout/glyph_renumbering.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

// The tables whose glyph numbers this module rewrites when glyphs are
// inserted or deleted: GSUB, GPOS, GDEF, VORG and COLR (version 0).
bool IsRenumberableTable(uint32_t tag);

struct TRenumberResult {
    enum Status {
        Unchanged, // no glyph number in the table changes: keep its bytes as they are
        Rewritten, // Bytes holds the new table
        Failed,    // the table cannot be rewritten; Reason says why
    } State = Unchanged;
    std::vector<uint8_t> Bytes;
    // For the user, after the table's tag: "it cannot be read", "an offset
    // would exceed 16 bits" ...
    std::string Reason;
    // What exactly failed, for tests and debugging.
    std::string Detail;
};

// Renumbers the glyphs of one table. Entries for deleted glyphs go as each
// table's rules say; lookups, mark glyph sets and classes are never removed or
// renumbered, so every index into them stays valid.
TRenumberResult RenumberGlyphTable(uint32_t tag, std::span<const uint8_t> table,
                                   const TGlyphRenumbering& map);

} // namespace qlr
