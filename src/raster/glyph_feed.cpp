#include "raster/glyph_feed.h"

#include "font/glyph_outline.h"

namespace qlr {

bool AddGlyphOutlines(TPixelCoordinates& pc, std::span<const TGlyphEntry> glyphs, uint32_t index) {
    const TResolveResult resolved = ResolveGlyphOutlines(glyphs, index);
    for (const TPlacedOutline& part : resolved.Outlines)
        pc.AddGlyphPoints(part.Glyph->Points, part.Glyph->EndPoints, part.Transform);
    return resolved.Complete;
}

} // namespace qlr
