#include "font/font.h"
#include "font/horizontal_extremes.h"
#include "font/use_my_metrics.h"

namespace qlr {

void TFTfont::UpdateBeforeSave() {
    // Nothing is derived from glyphs that were not taken apart.
    if (HasGlyf)
        UpdateFromGlyphs();
    // 6: OS/2's first and last character from the cmap.
    if (HasOS2 && HasCmap) {
        uint16_t first = 0, last = 0;
        Cmap->GetFirstLastChar(first, last);
        OS2->SetCharIndexRange(first, last);
    }
}

void TFTfont::UpdateFromGlyphs() {
    // 1-2: every glyph's box, then the font's. A new box carries the left side
    // bearing with it, so that no glyph moves on its line.
    RecomputeAllGlyphBoxes();
    if (HasHead) {
        const TIntBox box = Glyf->ComputeFontBounds();
        Head->SetBoundingBox(box.XMin, box.YMin, box.XMax, box.YMax);
    }
    // 3: the maxima of simple and composite glyphs.
    if (HasMaxp) {
        const TSimpleMaxima simple = Glyf->GetSimpleMaxima();
        Maxp->SetSimpleMaxima(simple.MaxPoints, simple.MaxContours);
        const TCompositeMaxima composite = Glyf->GetCompositeMaxima();
        Maxp->SetCompositeMaxima(composite.MaxCompositePoints, composite.MaxCompositeContours,
                                 composite.MaxComponentElements, composite.MaxComponentDepth);
    }
    if (!HasHmtx)
        return;
    // 4: advances of composites that take their component's metrics.
    ApplyUseMyMetricsAll();
    // 5: the horizontal extremes.
    if (HasHhea) {
        const THorizontalExtremes e = ComputeHorizontalExtremes(Glyf->Entries(), *Hmtx);
        Hhea->SetHorizontalExtremes(e.AdvanceWidthMax, e.MinLeftSideBearing, e.MinRightSideBearing,
                                    e.XMaxExtent);
    }
}

} // namespace qlr
