#include "tracing/pixel_steps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qlr {

using TCell = TDynamicArray::TCell;

void Binarise(const TTraceImage& image, uint8_t threshold, bool negative, TDynamicArray& grid) {
    // sqrt(s / 3) <= t exactly when s <= 3t² for whole numbers s and t, so the
    // test needs neither a division nor a square root.
    const int limit = 3 * int(threshold) * int(threshold);
    const int width = grid.Width();
    std::vector<TRgb> row(static_cast<size_t>(width));
    for (int y = 0; y < grid.Height(); ++y) {
        TCell* cell = grid.At(0, y);
        if (const uint8_t* grey = image.GreyRow(y)) {
            // Grey g has brightness sqrt(3g² / 3) = g exactly.
            if (negative)
                for (int x = 0; x < width; ++x)
                    cell[x] = TCell(grey[x] > threshold);
            else
                for (int x = 0; x < width; ++x)
                    cell[x] = TCell(grey[x] <= threshold);
            continue;
        }
        image.ReadRow(y, row.data());
        for (int x = 0; x < width; ++x) {
            const TRgb c = row[size_t(x)];
            const int s = int(c.R) * c.R + int(c.G) * c.G + int(c.B) * c.B;
            cell[x] = TCell(negative ? s > limit : s <= limit);
        }
    }
}

void ClearBorder(TDynamicArray& grid) {
    const int w = grid.Width(), h = grid.Height();
    if (w == 0 || h == 0)
        return;
    std::fill_n(grid.At(0, 0), w, TCell(0));
    std::fill_n(grid.At(0, h - 1), w, TCell(0));
    for (int y = 0; y < h; ++y) {
        *grid.At(0, y) = 0;
        *grid.At(w - 1, y) = 0;
    }
}

namespace {

// One pass. The frame is never ink and, for shrinking, never counts as empty.
void GrowOrShrink(TDynamicArray& grid, bool grow, std::vector<TCell>& before) {
    const int w = grid.Width(), h = grid.Height();
    const std::ptrdiff_t stride = grid.Stride();
    // The pass decides from the cells as they were before it.
    before.assign(grid.At(-1, -1), grid.At(-1, -1) + stride * (h + 2));
    const TCell* old = before.data() + stride + 1; // cell (0, 0)
    for (int y = 0; y < h; ++y) {
        TCell* out = grid.At(0, y);
        const TCell* up = old + (y - 1) * stride;
        const TCell* mid = old + y * stride;
        const TCell* down = old + (y + 1) * stride;
        for (int x = 0; x < w; ++x) {
            const TCell n[8] = {up[x - 1],  up[x],       up[x + 1], mid[x - 1],
                                mid[x + 1], down[x - 1], down[x],   down[x + 1]};
            if (grow) {
                bool inkBeside = false;
                for (TCell v : n)
                    inkBeside |= (v & pixel_code::kInk) != 0;
                if (inkBeside)
                    out[x] = pixel_code::kInk;
            } else {
                bool emptyBeside = false;
                for (TCell v : n)
                    emptyBeside |= (v & (pixel_code::kInk | pixel_code::kOutside)) == 0;
                out[x] = emptyBeside ? 0 : pixel_code::kInk;
            }
        }
    }
}

} // namespace

void ErodeDilate(TDynamicArray& grid, int passes) {
    std::vector<TCell> before;
    const bool grow = passes > 0;
    for (long long i = 0; i < std::llabs(passes); ++i)
        GrowOrShrink(grid, grow, before);
}

void ClassifyCorners(TDynamicArray& grid, bool includeDiagonals) {
    using namespace pixel_code;
    const int w = grid.Width(), h = grid.Height();
    const std::ptrdiff_t s = grid.Stride();
    for (int y = 0; y < h; ++y) {
        TCell* p = grid.At(0, y);
        for (int x = 0; x < w; ++x, ++p) {
            // Paper needs no change: pass four empty cells at once.
            uint64_t four;
            while (x + 4 <= w && (std::memcpy(&four, p, sizeof four), four == 0)) {
                x += 4;
                p += 4;
            }
            if (x >= w)
                break;
            if (*p == 0)
                continue;
            if ((*p & kInk) == 0) {
                *p = 0;
                continue;
            }
            // Cells above and to the left are rewritten already; they are 0
            // exactly when they were empty. The frame is never 0.
            const bool ul = p[-s - 1] == 0, u = p[-s] == 0, ur = p[-s + 1] == 0;
            const bool l = p[-1] == 0, r = p[1] == 0;
            const bool dl = p[s - 1] == 0, d = p[s] == 0, dr = p[s + 1] == 0;
            if (!(ul | u | ur | l | r | dl | d | dr))
                continue; // inside a shape: stays plain ink
            TCell code = kInk;
            if (l || ul || u)
                code |= kTL;
            if (u || ur || r)
                code |= kTR;
            if (r || dr || d)
                code |= kBR;
            if (dl || d || l)
                code |= kBL;
            if (includeDiagonals) {
                if (u && l && !ul)
                    code |= kTLInner;
                if (u && r && !ur)
                    code |= kTRInner;
                if (r && d && !dr)
                    code |= kBRInner;
                if (l && d && !dl)
                    code |= kBLInner;
            }
            *p = code;
        }
    }
}

} // namespace qlr
