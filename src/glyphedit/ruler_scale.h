#pragma once

#include "glyphedit/model/view_mapping.h"

#include <cstdint>
#include <string>
#include <vector>

// The arithmetic of the editor's rulers, apart from their painting.

// One tick of a ruler: where it sits along the ruler (drawing-area pixels),
// how long it is, and the value it is labelled with when Labelled.
struct TRulerTick {
    int32_t Pixel = 0;
    int Length = 4;
    bool Labelled = false;
    double Value = 0;
    bool operator==(const TRulerTick&) const = default;
};

// The labelled step in font units for a zoom: about 40 pixels rounded to 1,
// 2, 2.5 or 5 times a power of ten (at least one font unit).
double RulerStep(double zoom);

// The ticks of the horizontal ruler (horizontal = true, along the drawing
// area's x) or the vertical one: ten per labelled step, 7 pixels long at a
// labelled value, 6 half-way, 4 otherwise. Labels sit only where there is
// room for them (26 <= pixel < width - 35 horizontally, < height - 25
// vertically).
std::vector<TRulerTick> RulerTicks(const qlr::TViewMapping& view, bool horizontal);

// A label's text: the shortest decimal form of the value, "." as the separator.
std::string RulerLabel(double value);
