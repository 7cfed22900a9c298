#pragma once

#include <cstdint>

namespace qlr {

class TFTfont;

// Utilities > Fix Mappings: removes, in every cmap subtable, the mappings to
// glyphs the font does not have. The removal is one undoable step named
// "Fix Mappings" that marks the font modified; without a removal nothing is
// recorded and the font stays unmodified. Returns how many were removed.
uint32_t FixMappings(TFTfont& font);

} // namespace qlr
