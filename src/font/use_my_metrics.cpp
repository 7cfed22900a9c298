/*
 * Copies advance widths into the horizontal metrics from a composite glyph's use-my-metrics
 * component. UseMyMetricsSource picks the 1-based source glyph, ApplyUseMyMetrics rewrites one
 * hmtx entry from it, and ApplyUseMyMetricsAll orders those rewrites so that a source is settled
 * before the glyphs that take from it. The TFTfont methods do nothing unless the font has both
 * glyf and hmtx.
 */
#include "font/use_my_metrics.h"

#include "font/font.h"

#include <cstdint>
#include <vector>

namespace qlr {

size_t UseMyMetricsSource(std::span<const TGlyphEntry> glyphs, size_t glyph) {
    if (glyph == 0 || glyph > glyphs.size())
        return 0;
    const TGlyphEntry& g = glyphs[glyph - 1];
    if (g.GlyphType != kGlyphComposite || !g.Composite)
        return 0;
    // Each flagged component overwrites the previous one, so the last wins. GlyphIndex is 0-based:
    // index 4 gives source 5, which is kept only when at least 5 glyphs exist.
    size_t source = 0;
    for (const TComponent& c : g.Composite->Components)
        if (c.UseMyMetrics)
            source = size_t(c.GlyphIndex) + 1;
    return source <= glyphs.size() ? source : 0;
}

void ApplyUseMyMetrics(std::span<const TGlyphEntry> glyphs, TFThmtx& hmtx, size_t glyph) {
    const size_t source = UseMyMetricsSource(glyphs, glyph);
    if (source == 0 || source > hmtx.GetCount() || glyph > hmtx.GetCount())
        return;
    const uint32_t own = hmtx.GetMetric(glyph);
    hmtx.SetMetric(glyph,
                   MakeMetric(MetricAdvance(hmtx.GetMetric(source)), MetricLeftSideBearing(own)));
}

void ApplyUseMyMetricsAll(std::span<const TGlyphEntry> glyphs, TFThmtx& hmtx) {
    enum : uint8_t { kOpen, kOnPath, kDone };
    // Indexed by 1-based glyph number, so slot 0 is never used.
    std::vector<uint8_t> state(glyphs.size() + 1, kOpen);
    std::vector<size_t> path;
    for (size_t g = 1; g <= glyphs.size(); ++g) {
        // Walk the chain of sources until a glyph that is settled, has no
        // source, or is already on the walk (a cycle); then settle it backwards.
        path.clear();
        for (size_t cur = g; cur != 0 && state[cur] == kOpen;
             cur = UseMyMetricsSource(glyphs, cur)) {
            state[cur] = kOnPath;
            path.push_back(cur);
        }
        // Settling from the end of the walk applies each source first. For 3 → 7 → 9, where 9 has
        // no source, 9 is applied and does not change. Then 7 takes 9's advance, and 3 takes 7's
        // new one.
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            ApplyUseMyMetrics(glyphs, hmtx, *it);
            state[*it] = kDone;
        }
    }
}

void TFTfont::ApplyUseMyMetrics(size_t glyph) {
    if (HasGlyf && HasHmtx)
        qlr::ApplyUseMyMetrics(Glyf->Entries(), *Hmtx, glyph);
}

void TFTfont::ApplyUseMyMetricsAll() {
    if (HasGlyf && HasHmtx)
        qlr::ApplyUseMyMetricsAll(Glyf->Entries(), *Hmtx);
}

} // namespace qlr
