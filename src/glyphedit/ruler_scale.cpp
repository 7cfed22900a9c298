/*
 * Computes the ruler step, label text and tick positions from a TViewMapping, without any
 * painting. RulerTicks gets its step from RulerStep and turns the ruler's pixel span into font
 * units with ScreenToFont. It then walks whole steps across that span, maps each step and the next
 * one back to pixels with FontToScreen, and splits the gap between them into ten ticks.
 */
#include "glyphedit/ruler_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// div as the rulers count: integer division truncating towards zero.
int64_t Div(int64_t a, int64_t b) {
    return b == 0 ? 0 : a / b;
}

// A ruler never needs more steps than this; more means a degenerate view.
constexpr int64_t kMaxSteps = 10000;

} // namespace

double RulerStep(double zoom) {
    // Brings 40000 / zoom into r in [1, 10) times p. For example, zoom 100 gives 400, so r = 4 and
    // p = 100, and r > 2.5 picks 500. Above zoom 40000, r is below 1 and the step stays 1.
    double r = 40000.0 / zoom;
    double p = 1;
    while (r >= 10) {
        r /= 10;
        p *= 10;
    }
    if (r > 5)
        return p * 10;
    if (r > 2.5)
        return p * 5;
    if (r > 2)
        return p * 2.5;
    if (r > 1)
        return p * 2;
    return p;
}

std::string RulerLabel(double value) {
    char text[32];
    // At most 20 characters are written; a value needing more fails and gives an empty label.
    const auto r = std::to_chars(text, text + 20, value);
    return r.ec == std::errc() ? std::string(text, r.ptr) : std::string();
}

std::vector<TRulerTick> RulerTicks(const qlr::TViewMapping& view, bool horizontal) {
    std::vector<TRulerTick> ticks;
    const int32_t extent = horizontal ? view.Width : view.Height;
    if (extent <= 0 || !(view.Zoom > 0))
        return ticks;
    const double step = RulerStep(view.Zoom);
    // The font range the ruler covers: drawing-area pixels 30 ... extent - 30.
    const auto font = [&](double pixel) {
        const qlr::TFontPoint f =
            horizontal ? view.ScreenToFont(pixel, 0) : view.ScreenToFont(0, pixel);
        return horizontal ? f.X : f.Y;
    };
    const auto pixel = [&](double v) {
        const qlr::TScreenPoint s = horizontal ? view.FontToScreen(v, 0) : view.FontToScreen(0, v);
        return qlr::RoundToInt(horizontal ? s.X : s.Y);
    };
    // On the vertical ruler font y falls as the pixel grows, so a and b are reordered.
    const double a = font(30), b = font(extent - 30);
    const double start = std::min(a, b), end = std::max(a, b);
    // Steps are counted in tenths so that 2.5 becomes the integer 25. Div truncates towards zero,
    // so with step 500 and start -1200, -12000 / 5000 gives -2, and the extra two steps give first
    // = -4.
    const int64_t step10 = std::llround(10 * step);
    const int64_t first = Div(std::llround(10 * start), step10) - 2;
    const int64_t last = Div(std::llround(10 * end), step10) + 1;
    if (last < first || last - first > kMaxSteps)
        return ticks;
    const int32_t labelEnd = horizontal ? extent - 35 : extent - 25;
    ticks.reserve(size_t(last - first + 1) * 10);
    for (int64_t i = first; i <= last; ++i) {
        const double v = double(i) * step;
        const int32_t pa = pixel(v), pb = pixel(v + step);
        for (int k = 0; k < 10; ++k) {
            TRulerTick t;
            // Minor ticks are spaced linearly between the two rounded step pixels, so a 40-pixel
            // step puts them 4 pixels apart.
            t.Pixel = pa + qlr::RoundToInt(double(pb - pa) * k / 10.0);
            t.Length = k == 0 ? 7 : (k == 5 ? 6 : 4);
            if (k == 0) {
                t.Value = v;
                t.Labelled = pa >= 26 && pa < labelEnd;
            }
            ticks.push_back(t);
        }
    }
    return ticks;
}
