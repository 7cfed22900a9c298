#pragma once

#include "font/glyph_data.h"
#include "font/hmtx.h"

#include <cstdint>
#include <span>

namespace qlr {

// The four hhea values derived from the glyphs and their metrics.
struct THorizontalExtremes {
    uint32_t AdvanceWidthMax = 0;
    int32_t MinLeftSideBearing = 0;
    int32_t MinRightSideBearing = 0;
    int32_t XMaxExtent = 0;
    bool operator==(const THorizontalExtremes&) const = default;
};

// advanceWidthMax is the largest advance of all glyphs. The side bearings and
// the extent cover every glyph with an outline, composites included, each from
// its hmtx side bearing and its box (rounded to integers); all three are 0 when
// no glyph has an outline. glyphs[i] is glyph i + 1 of hmtx.
THorizontalExtremes ComputeHorizontalExtremes(std::span<const TGlyphEntry> glyphs,
                                              const TFThmtx& hmtx);

} // namespace qlr
