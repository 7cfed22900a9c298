/*
 * Hands glyph drawing, on a clipped canvas or on a bitmap, to the glyph table, adding the header's
 * units per em so point sizes scale from font units.
 */
#include "font/font.h"

namespace qlr {

bool TFTfont::DrawGlyph(int glyph, TCanvas& canvas, const TIntRect& clip, int32_t originX,
                        int32_t originY, double pointSize, TDpi dpi) const {
    // Without outlines or the header nothing can be scaled, so nothing is drawn and false is
    // returned.
    if (!Glyf || !Head)
        return false;
    return Glyf->DrawGlyph(glyph, canvas, clip, originX, originY, pointSize, Head->UnitsPerEm, dpi);
}

bool TFTfont::DrawGlyphBitmap(int glyph, TBitmapCanvas& bitmap, int32_t originX, int32_t originY,
                              int32_t clipTop, double pointSize, TDpi dpi) const noexcept {
    if (!Glyf || !Head)
        return false;
    return Glyf->DrawGlyphBitmap(glyph, bitmap, originX, originY, clipTop, pointSize,
                                 Head->UnitsPerEm, dpi);
}

} // namespace qlr
