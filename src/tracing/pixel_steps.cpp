#include "tracing/pixel_steps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qlr {

using TCell = TDynamicArray::TCell;

namespace {

// One grey row: cell = 1 where grey <= threshold (grey > threshold when negative).
void BinariseGreyRow(const uint8_t* grey, int width, uint8_t threshold, bool negative,
                     TCell* cell) {
    int x = 0;
#if defined(__SSE2__)
    // Sixteen pixels at a time: g <= t exactly when min(g, t) == g.
    const __m128i t = _mm_set1_epi8(char(threshold));
    const __m128i one = _mm_set1_epi8(1);
    const __m128i flip = negative ? one : _mm_setzero_si128();
    const __m128i zero = _mm_setzero_si128();
    for (; x + 16 <= width; x += 16) {
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + x));
        const __m128i atMost = _mm_cmpeq_epi8(_mm_min_epu8(g, t), g);
        const __m128i ink = _mm_xor_si128(_mm_and_si128(atMost, one), flip);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + x), _mm_unpacklo_epi8(ink, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + x + 8), _mm_unpackhi_epi8(ink, zero));
    }
#endif
    if (negative)
        for (; x < width; ++x)
            cell[x] = TCell(grey[x] > threshold);
    else
        for (; x < width; ++x)
            cell[x] = TCell(grey[x] <= threshold);
}

} // namespace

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
            BinariseGreyRow(grey, width, threshold, negative, cell);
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

namespace {

// The code of the ink cell p (whose neighbours above and to the left may be
// rewritten already: a rewritten cell is 0 exactly when it was empty, and the
// frame is never 0).
inline TCell CellCode(const TCell* p, std::ptrdiff_t s, bool includeDiagonals) {
    using namespace pixel_code;
    const bool ul = p[-s - 1] == 0, u = p[-s] == 0, ur = p[-s + 1] == 0;
    const bool l = p[-1] == 0, r = p[1] == 0;
    const bool dl = p[s - 1] == 0, d = p[s] == 0, dr = p[s + 1] == 0;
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
    return code;
}

} // namespace

void ClassifyCorners(TDynamicArray& grid, bool includeDiagonals) {
    using namespace pixel_code;
    const int w = grid.Width(), h = grid.Height();
    const std::ptrdiff_t s = grid.Stride();
    for (int y = 0; y < h; ++y) {
        TCell* row = grid.At(0, y);
        int x = 0;
#if defined(__SSE2__)
        // Eight cells at a time. Every neighbour is tested for being empty
        // (0) only, which a rewritten cell answers as it did before, so the
        // cells can be rewritten in place as the row goes.
        const __m128i zero = _mm_setzero_si128();
        const __m128i inkBit = _mm_set1_epi16(short(kInk));
        const auto load = [](const TCell* c) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
        };
        const auto empty = [&](const TCell* c) { return _mm_cmpeq_epi16(load(c), zero); };
        const auto bits = [](__m128i mask, TCell bit) {
            return _mm_and_si128(mask, _mm_set1_epi16(short(bit)));
        };
        for (; x + 8 <= w; x += 8) {
            TCell* p = row + x;
            const __m128i cells = load(p);
            const __m128i ink = _mm_cmpeq_epi16(_mm_and_si128(cells, inkBit), inkBit);
            if (_mm_movemask_epi8(ink) == 0) {
                // No ink: every cell becomes 0.
                if (_mm_movemask_epi8(_mm_cmpeq_epi16(cells, zero)) != 0xffff)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), zero);
                continue;
            }
            const __m128i ul = empty(p - s - 1), u = empty(p - s), ur = empty(p - s + 1);
            const __m128i l = empty(p - 1), r = empty(p + 1);
            const __m128i dl = empty(p + s - 1), d = empty(p + s), dr = empty(p + s + 1);
            __m128i code = _mm_or_si128(inkBit, bits(_mm_or_si128(_mm_or_si128(l, ul), u), kTL));
            code = _mm_or_si128(code, bits(_mm_or_si128(_mm_or_si128(u, ur), r), kTR));
            code = _mm_or_si128(code, bits(_mm_or_si128(_mm_or_si128(r, dr), d), kBR));
            code = _mm_or_si128(code, bits(_mm_or_si128(_mm_or_si128(dl, d), l), kBL));
            if (includeDiagonals) {
                code =
                    _mm_or_si128(code, bits(_mm_andnot_si128(ul, _mm_and_si128(u, l)), kTLInner));
                code =
                    _mm_or_si128(code, bits(_mm_andnot_si128(ur, _mm_and_si128(u, r)), kTRInner));
                code =
                    _mm_or_si128(code, bits(_mm_andnot_si128(dr, _mm_and_si128(r, d)), kBRInner));
                code =
                    _mm_or_si128(code, bits(_mm_andnot_si128(dl, _mm_and_si128(l, d)), kBLInner));
            }
            // Plain ink keeps 1 (no neighbour empty); non-ink cells become 0.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_and_si128(code, ink));
        }
#endif
        for (TCell* p = row + x; x < w; ++x, ++p) {
            if ((*p & kInk) == 0) {
                *p = 0;
                continue;
            }
            *p = CellCode(p, s, includeDiagonals);
        }
    }
}

} // namespace qlr
