/*
 * Derives the four horizontal extremes of the hhea table from the glyph boxes and the hmtx
 * metrics. AdvanceWidthMax comes from every hmtx entry. The side bearings and the extent come only
 * from glyphs for which OutlineXRange finds a box. Each of these glyphs gives its hmtx left
 * bearing, a right bearing of advance - lsb - width and an extent of lsb + width, where the width
 * comes from the rounded box edges. The values are gathered in 64 bits and clamped to int32 at the
 * end.
 */
#include "font/horizontal_extremes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qlr {

namespace {

// The box's horizontal extent of a glyph that has an outline.
bool OutlineXRange(const TGlyphEntry& g, double& xMin, double& xMax) {
    // A simple glyph with no contour end points has no outline, so its box is not used.
    if (g.GlyphType == kGlyphSimple && g.Simple && !g.Simple->EndPoints.empty()) {
        xMin = g.Simple->XMin;
        xMax = g.Simple->XMax;
        return true;
    }
    // A composite without components has no record in the file.
    if (g.GlyphType == kGlyphComposite && g.Composite && !g.Composite->Components.empty()) {
        xMin = g.Composite->XMin;
        xMax = g.Composite->XMax;
        return true;
    }
    return false;
}

int64_t RoundToInt(double v) {
    // The clamp keeps the value inside the int64 range before conversion; 2.5 rounds to 2 and 3.5
    // rounds to 4.
    return int64_t(std::nearbyint(std::clamp(v, -1e15, 1e15))); // halves to even
}

} // namespace

THorizontalExtremes ComputeHorizontalExtremes(std::span<const TGlyphEntry> glyphs,
                                              const TFThmtx& hmtx) {
    THorizontalExtremes result;
    // Covers every hmtx entry, including glyphs without an outline and entries past glyphs.size().
    for (uint32_t entry : hmtx.Entries())
        result.AdvanceWidthMax = std::max<uint32_t>(result.AdvanceWidthMax, MetricAdvance(entry));

    // These start values are never written out: the any flag records whether at least one glyph
    // replaced them.
    int64_t minLsb = std::numeric_limits<int64_t>::max();
    int64_t minRsb = std::numeric_limits<int64_t>::max();
    int64_t maxExtent = std::numeric_limits<int64_t>::min();
    bool any = false;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        double xMin = 0, xMax = 0;
        if (!OutlineXRange(glyphs[i], xMin, xMax))
            continue;
        // GetMetric is 1-based; a glyph past the hmtx count gives entry 0, which means advance 0
        // and bearing 0.
        const uint32_t metric = hmtx.GetMetric(i + 1);
        const int64_t aw = MetricAdvance(metric);
        const int64_t lsb = MetricLeftSideBearing(metric);
        const int64_t width = RoundToInt(xMax) - RoundToInt(xMin);
        minLsb = std::min(minLsb, lsb);
        // Advance 600, lsb 50 and a box from 50 to 500 give width 450, a right bearing of 100 and
        // an extent of 500.
        minRsb = std::min(minRsb, aw - lsb - width);
        maxExtent = std::max(maxExtent, lsb + width);
        any = true;
    }
    if (any) {
        const auto clampInt32 = [](int64_t v) {
            return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()));
        };
        result.MinLeftSideBearing = clampInt32(minLsb);
        result.MinRightSideBearing = clampInt32(minRsb);
        result.XMaxExtent = clampInt32(maxExtent);
    }
    return result;
}

} // namespace qlr
