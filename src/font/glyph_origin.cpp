// Where a glyph sits on its line. Renderers place a glyph by its origin, the
// box's xMin less the left side bearing; the box is derived from the outline
// and recomputed after edits and on every save, so every new box moves the
// bearing with it, and the glyph stays where the user left it.
#include "font/font.h"

#include <algorithm>
#include <limits>

namespace qlr {

namespace {

bool HasOutline(const TGlyphEntry& e) {
    if (e.GlyphType == kGlyphSimple)
        return e.Simple && !e.Simple->EndPoints.empty();
    if (e.GlyphType == kGlyphComposite)
        return e.Composite && !e.Composite->Components.empty();
    return false;
}

} // namespace

int32_t TFTfont::GlyphOrigin(int glyph) const {
    const int32_t xMin = HasGlyf ? Glyf->GetGlyphBounds(glyph).XMin : 0;
    const int32_t lsb =
        HasHmtx ? MetricLeftSideBearing(Hmtx->GetMetric(size_t(std::max(glyph, 0)))) : 0;
    // A box left at the edge of the 32-bit range by extreme coordinates must
    // not overflow here; such an origin is only handed back to SetGlyphOrigin,
    // which refuses what a bearing cannot hold.
    return int32_t(std::clamp<int64_t>(int64_t(xMin) - lsb, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

bool TFTfont::SetGlyphOrigin(int glyph, int32_t x) {
    if (!HasHmtx || glyph < 1 || size_t(glyph) > Hmtx->GetCount())
        return false;
    const int64_t xMin = HasGlyf ? Glyf->GetGlyphBounds(glyph).XMin : 0;
    const int64_t lsb = xMin - int64_t(x);
    if (lsb < std::numeric_limits<int16_t>::min() || lsb > std::numeric_limits<int16_t>::max())
        return false;
    const uint32_t metric = Hmtx->GetMetric(size_t(glyph));
    Hmtx->SetMetric(size_t(glyph), MakeMetric(MetricAdvance(metric), int16_t(lsb)));
    return true;
}

void TFTfont::SetGlyphBox(int glyph, const TIntBox& box) {
    if (!HasGlyf)
        return;
    const int32_t origin = GlyphOrigin(glyph);
    if (Glyf->SetGlyphBounds(glyph, box))
        SetGlyphOrigin(glyph, origin);
}

bool TFTfont::RecomputeGlyphBox(int glyph) {
    if (!HasGlyf)
        return false;
    const int32_t origin = GlyphOrigin(glyph);
    if (!Glyf->RecomputeGlyphBounds(glyph))
        return false;
    SetGlyphOrigin(glyph, origin);
    return true;
}

void TFTfont::RecomputeAllGlyphBoxes() {
    if (!HasGlyf)
        return;
    for (int g = 1; g <= Glyf->GetGlyphCount(); ++g)
        RecomputeGlyphBox(g);
}

bool TFTfont::AllOriginsAtZero() const {
    if (!HasGlyf)
        return true;
    for (int g = 1; g <= Glyf->GetGlyphCount(); ++g)
        if (HasOutline(*Glyf->Entry(g)) && GlyphOrigin(g) != 0)
            return false;
    return true;
}

} // namespace qlr
