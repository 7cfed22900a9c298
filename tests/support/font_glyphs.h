#pragma once

#include "font/glyf.h"

#include <cstdint>
#include <string>

namespace qlrtest {

// The glyph table of a font file with what drawing it needs from head.
struct FontGlyphs {
    qlr::TFTglyf glyf;
    uint16_t unitsPerEm = 0;
    bool ok = false; // false when the file lacks glyf, loca, head or maxp, or they do not decode
};

FontGlyphs LoadFontGlyphs(const std::string& path);

} // namespace qlrtest
