#pragma once

#include "font/glyph_data.h"
#include "raster/pixel_coordinates.h"

#include <cstdint>
#include <span>

namespace qlr {

// Adds glyph `index` (0-based file index) to pc: a simple glyph's outline, or
// every simple outline a composite is made of, each placed by the combined
// transform of its nesting (point-matched components placed by their points).
// A component that leads back to a glyph it is part of is left out, so a
// self-referring composite draws what the rest of its components draw. Empty
// glyphs add nothing. False when something could not be followed. A glyph that
// resolves to more points than allowed (see ResolveGlyphOutlines, passBudget
// included) adds nothing and raises TResolveLimitError.
bool AddGlyphOutlines(TPixelCoordinates& pc, std::span<const TGlyphEntry> glyphs, uint32_t index,
                      size_t* passBudget = nullptr);

} // namespace qlr
