#pragma once

#include "font/glyph_data.h"

#include <span>

namespace qlr {

// True when the glyph (1-based) is the target or is built from it: some
// component at any depth of its component tree refers to the target. Every
// glyph of the tree is visited once, so a font that already holds a cycle
// does not make the search loop.
bool ComponentTreeContains(std::span<const TGlyphEntry> glyphs, int glyph, int target);

} // namespace qlr
