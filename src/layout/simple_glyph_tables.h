#pragma once

#include "layout/glyph_renumbering.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qlr::layout {

// Tables that list glyphs in plain sorted records. Each returns whether any
// glyph number changed (out then holds the new table) and throws TLayoutError
// for a table it cannot read.

// VORG: a vertical origin per glyph; the records of deleted glyphs go.
bool RenumberVorg(std::span<const uint8_t> table, const TGlyphRenumbering& map,
                  std::vector<uint8_t>& out);

// COLR version 0: a colour glyph goes with its base glyph, a layer with its
// glyph, and a colour glyph whose layers all went goes too. The palette
// indices, and so CPAL, stay as they are.
bool RenumberColr(std::span<const uint8_t> table, const TGlyphRenumbering& map,
                  std::vector<uint8_t>& out);

} // namespace qlr::layout
