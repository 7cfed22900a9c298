#pragma once

#include <string>

namespace qlrtest {

// Saves a font with `qlr roundtrip`, saves the result again, and lets
// scripts/compare-fonts.py check both against the original (the sanitizer,
// fontTools, the values the model recomputes, and equal bytes for the second
// save). Reports failures through GoogleTest.
void ExpectFaithfulRoundTrip(const std::string& original);

} // namespace qlrtest
