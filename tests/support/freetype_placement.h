#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qlrtest {

// Where FreeType puts each glyph of a font image, in font units (unscaled,
// unhinted): the horizontal bearing (the outline's left edge from the origin)
// and the advance.
struct GlyphPlacement {
    long bearing = 0;
    long advance = 0;
    bool operator==(const GlyphPlacement&) const = default;
};

// One entry per glyph (file glyph order); empty when FreeType cannot open the
// image. A glyph FreeType cannot load gets bearing and advance of LONG_MIN.
std::vector<GlyphPlacement> FreeTypePlacements(const std::vector<uint8_t>& image);

std::string ToString(const GlyphPlacement& p);

} // namespace qlrtest
