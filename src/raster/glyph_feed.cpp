#include "raster/glyph_feed.h"

#include "font/glyph_outline.h"
#include "raster/raster_error.h"

#include <string>

namespace qlr {

bool AddGlyphOutlines(TPixelCoordinates& pc, std::span<const TGlyphEntry> glyphs, uint32_t index,
                      size_t* passBudget) {
    if (index < glyphs.size() && glyphs[index].GlyphType == kGlyphSimple && glyphs[index].Simple) {
        // Most glyphs: nothing to resolve.
        const TGlyphSimpleData& simple = *glyphs[index].Simple;
        pc.AddGlyphPoints(simple.Points, simple.EndPoints);
        return true;
    }
    const TResolveResult resolved = ResolveGlyphOutlines(glyphs, index, passBudget);
    if (resolved.OverBudget)
        throw TResolveLimitError("glyph " + std::to_string(index) + " resolves to too many points");
    for (const TPlacedOutline& part : resolved.Outlines)
        pc.AddGlyphPoints(part.Glyph->Points, part.Glyph->EndPoints, part.Transform);
    return resolved.Complete;
}

} // namespace qlr
