#pragma once

#include "font/glyph_data.h"
#include "font/hmtx.h"

#include <span>

namespace qlr {

// The glyph (1-based) whose advance a composite takes: the component glyph of
// its last component with the use-my-metrics flag. 0 when there is none or the
// glyph is not composite or the component glyph does not exist.
size_t UseMyMetricsSource(std::span<const TGlyphEntry> glyphs, size_t glyph);

// Gives a composite glyph (1-based) the advance width of its use-my-metrics
// component. Its own left side bearing stays: the component may be placed with
// an offset, and the bearing belongs to the composite's own box.
void ApplyUseMyMetrics(std::span<const TGlyphEntry> glyphs, TFThmtx& hmtx, size_t glyph);

// The same for every glyph. A chain (a composite taking its advance from a
// composite that takes its own from a third glyph) is followed to its end, so
// the result does not depend on the order of the glyphs; a cycle stops.
void ApplyUseMyMetricsAll(std::span<const TGlyphEntry> glyphs, TFThmtx& hmtx);

} // namespace qlr
