#include "font/component_tree.h"

#include <gtest/gtest.h>

namespace {

using qlr::TGlyphEntry;

// Glyphs (1-based) given by the 1-based glyphs they are built from; an empty
// list is a simple glyph.
std::vector<TGlyphEntry> Glyphs(const std::vector<std::vector<int>>& uses) {
    std::vector<TGlyphEntry> glyphs(uses.size());
    for (size_t i = 0; i < uses.size(); ++i) {
        if (uses[i].empty()) {
            glyphs[i].GlyphType = qlr::kGlyphSimple;
            glyphs[i].Simple = std::make_unique<qlr::TGlyphSimpleData>();
            continue;
        }
        glyphs[i].GlyphType = qlr::kGlyphComposite;
        glyphs[i].Composite = std::make_unique<qlr::TGlyphCompositeData>();
        for (int g : uses[i]) {
            qlr::TComponent c;
            c.GlyphIndex = uint16_t(g - 1);
            glyphs[i].Composite->Components.push_back(c);
        }
    }
    return glyphs;
}

TEST(ComponentTreeTest, FindsTheTargetAtAnyDepth) {
    // 1 simple, 2 simple, 3 = 1 + 2, 4 = 3 + 1, 5 = 4, 6 = 6 + 1 (a cycle
    // the file already had), 7 = 8, 8 = 7 (a loop of two), 9 = 99 (no such glyph).
    const auto glyphs = Glyphs({{}, {}, {1, 2}, {3, 1}, {4}, {6, 1}, {8}, {7}, {99}});
    struct Case {
        int glyph, target;
        bool contains;
    } cases[] = {
        {3, 3, true},  // a glyph contains itself
        {3, 2, true},  // one level
        {5, 2, true},  // three levels
        {5, 3, true},  // two levels
        {4, 5, false}, // the other way round
        {1, 3, false}, // a simple glyph contains nothing else
        {6, 1, true},  // through a cycle
        {6, 2, false}, // a cycle does not make the search run forever
        {7, 8, true},   {8, 3, false}, {9, 2, false}, // a component beyond the glyphs leads nowhere
        {0, 1, false},                                // glyph numbers outside the font
        {3, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.glyph) + " -> " + std::to_string(c.target));
        EXPECT_EQ(qlr::ComponentTreeContains(glyphs, c.glyph, c.target), c.contains);
    }
}

} // namespace
