/*
 * Loads each glyph of an in-memory font with FreeType, unscaled and unhinted, so bearing and
 * advance come out in font units. A glyph that fails to load still gets an entry, which keeps the
 * indices in file glyph order. The face and library are released before returning.
 */
#include "support/freetype_placement.h"

#include <climits>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace qlrtest {

std::vector<GlyphPlacement> FreeTypePlacements(const std::vector<uint8_t>& image) {
    std::vector<GlyphPlacement> out;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return out;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, image.data(), FT_Long(image.size()), 0, &face) == 0) {
        // A failed face leaves the loop unrun, so the result is empty; FreeType glyph indices
        // start at 0.
        for (FT_Long g = 0; g < face->num_glyphs; ++g) {
            if (FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
                out.push_back({LONG_MIN, LONG_MIN});
                continue;
            }
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            out.push_back({long(m.horiBearingX), long(m.horiAdvance)});
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return out;
}

std::string ToString(const GlyphPlacement& p) {
    return "bearing " + std::to_string(p.bearing) + ", advance " + std::to_string(p.advance);
}

} // namespace qlrtest
