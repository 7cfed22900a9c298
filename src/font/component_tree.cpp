/*
 * Decides whether one glyph reaches another through composite components, using a depth-first walk
 * with an explicit stack. A visited flag per glyph ensures each glyph is pushed at most once.
 */
#include "font/component_tree.h"

#include <vector>

namespace qlr {

bool ComponentTreeContains(std::span<const TGlyphEntry> glyphs, int glyph, int target) {
    const auto count = int(glyphs.size());
    if (glyph < 1 || glyph > count || target < 1 || target > count)
        return false;
    // This is indexed by 1-based glyph number, hence count + 1 entries.
    std::vector<uint8_t> seen(size_t(count) + 1, 0);
    std::vector<int> open{glyph};
    seen[size_t(glyph)] = 1;
    while (!open.empty()) {
        const int g = open.back();
        open.pop_back();
        if (g == target)
            return true;
        const TGlyphEntry& entry = glyphs[size_t(g - 1)];
        if (entry.GlyphType != kGlyphComposite || !entry.Composite)
            continue;
        for (const TComponent& c : entry.Composite->Components) {
            // Component indices are 0-based file indices, so adding 1 gives glyph numbers. Glyphs
            // beyond count are never followed.
            const int next = int(c.GlyphIndex) + 1;
            if (next <= count && !seen[size_t(next)]) {
                seen[size_t(next)] = 1;
                open.push_back(next);
            }
        }
    }
    return false;
}

} // namespace qlr
