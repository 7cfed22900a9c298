#pragma once
// The outline editor's undo property, shared by the quick test and the corpus
// check: random sequences of editing commands on glyphs of a font, then undo
// all (every glyph writes exactly as before), redo all (the state after the
// commands comes back), and Repeat (the same change again to the same points).

#include "font/font.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qlrtest {

struct EditPropertyReport {
    int glyphs = 0;
    int operations = 0;
    int repeats = 0;
    int repeatsChecked = 0;            // repeats whose points were checked against the action's map
    std::vector<std::string> failures; // empty when every check held
};

// Runs `operations` random commands on each glyph (1-based; glyphs that are
// not simple or have no contour are skipped). Deterministic for a seed.
EditPropertyReport RunEditProperty(qlr::TFTfont& font, const std::vector<int>& glyphs,
                                   uint32_t seed, int operations);

// Up to `count` simple glyphs with contours, spread over the font.
std::vector<int> SampleSimpleGlyphs(const qlr::TFTfont& font, int count, uint32_t seed);

} // namespace qlrtest
