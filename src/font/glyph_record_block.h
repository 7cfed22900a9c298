#pragma once

#include "font/glyph_data.h"
#include "font/little_endian.h"

namespace qlr {

// One glyph's record in a block: its kind and all of its data (outline or
// components, box, instructions, kept flags), not its selection. Writing and
// reading back gives the entry exactly as it was.
void WriteGlyphRecord(TLEWriter& w, const TGlyphEntry& entry);

// Reads a record that WriteGlyphRecord wrote into entry; the selection stays.
// False, and the entry unchanged, when the block is not a whole record.
bool ReadGlyphRecord(TLEReader& r, TGlyphEntry& entry);

} // namespace qlr
