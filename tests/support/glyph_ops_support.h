#pragma once

#include "font/font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qlrtest {

// The file image a save would write (values derived from the glyphs
// recomputed first, as SaveToFile does).
std::vector<uint8_t> SaveImage(qlr::TFTfont& font);

// Runs ots-sanitize on an image; true when it accepts it. `log` receives its output.
bool OtsAccepts(const std::vector<uint8_t>& image, std::string& log);

// A font loaded from an image; nullptr when it does not load.
std::unique_ptr<qlr::TFTfont> FontFromImage(const std::vector<uint8_t>& image);

// How a random run of glyph operations goes.
struct GlyphOpsRunOptions {
    uint32_t seed = 1;
    int steps = 30;
    // ots-sanitize every font saved on the way (slow for large fonts).
    bool sanitizeEachStep = true;
    // Run the same operations on a second copy that applies every glyph on its
    // own instead of gathering them, and compare the two after every step.
    bool compareUnbatched = true;
    // At most this many glyphs selected for one operation (0: no limit).
    size_t maxSelected = 0;
};

// Random insertions, deletions, clears and pastes (every question answered
// at random, the delete policies varied), each followed by a save; then Undo
// all the way back and Redo all the way forward. The saved font must then be
// byte-identical to the original and to the font after the operations.
// Reports through GoogleTest.
void RunRandomGlyphOperations(const std::string& fontPath, const GlyphOpsRunOptions& options);

} // namespace qlrtest
