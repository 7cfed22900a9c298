/*
 * Traces the outlines of ink regions in a grid whose cells carry corner marks, turning each closed
 * boundary into a list of lattice points. FollowBoundaries scans the grid row by row and starts a
 * TBoundaryWalker at every corner mark it finds. The walker clears each mark it steps onto and
 * moves by the transition table from corner to corner until no marked candidate remains, so a mark
 * that has been walked cannot start a second contour.
 */
#include "tracing/boundary_follower.h"

#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qlr {

namespace {

using TCell = TDynamicArray::TCell;

enum TCorner : uint8_t { kBR, kTR, kTL, kBL };
enum TArrival : uint8_t { kWest, kEast, kSouth, kNorth };

// Indexed by TCorner, so the order must stay BR, TR, TL, BL; kInnerBit follows the same order.
constexpr TCell kCornerBit[4] = {pixel_code::kBR, pixel_code::kTR, pixel_code::kTL,
                                 pixel_code::kBL};
constexpr TCell kInnerBit[4] = {pixel_code::kBRInner, pixel_code::kTRInner, pixel_code::kTLInner,
                                pixel_code::kBLInner};
// The lattice point of each corner relative to its pixel.
constexpr int kLatticeDx[4] = {0, 0, -1, -1};
constexpr int kLatticeDy[4] = {0, -1, -1, 0};
// A diagonal step into an inner corner fixes the arrival direction.
constexpr TArrival kInnerArrival[4] = {kWest, kSouth, kEast, kNorth};

enum TKind : uint8_t { kNone, kCornerStep, kInnerStep };
// A condition also requires that the pixel to the right of, or below, the current cell is not ink.
enum TCondition : uint8_t { kAlways, kRightOpen, kBelowOpen };

struct TCandidate {
    TKind Kind = kNone;
    TCorner Corner = kBR;
    int8_t Dx = 0, Dy = 0;
    TArrival Arrival = kWest; // for corner steps
    TCondition Condition = kAlways;
};

constexpr TCandidate C(TCorner k, int dx, int dy, TArrival a, TCondition c = kAlways) {
    return {kCornerStep, k, int8_t(dx), int8_t(dy), a, c};
}
// Inner steps take their arrival from the target corner, so the table gives only the corner and
// the offset.
constexpr TCandidate I(TCorner k, int dx, int dy) {
    return {kInnerStep, k, int8_t(dx), int8_t(dy), kInnerArrival[k], kAlways};
}

using TRow = std::array<TCandidate, 4>;
// The next visit for (corner, arrival): the first candidate whose bit is set
// (and whose condition holds) wins.
constexpr TRow kTransitions[4][4] = {
    // BR
    {
        /* W */ TRow{C(kTR, 0, 0, kNorth, kRightOpen), C(kBL, 0, 0, kWest), C(kTR, 0, 1, kSouth),
                     I(kTL, 1, 1)},
        /* E */ TRow{C(kTR, 0, 1, kSouth), I(kTL, 1, 1), C(kBL, 1, 0, kEast), C(kTR, 0, 0, kNorth)},
        /* S */ TRow{C(kBL, 0, 0, kWest), C(kTR, 0, 1, kSouth), I(kTL, 1, 1), C(kBL, 1, 0, kEast)},
        /* N */
        TRow{I(kTL, 1, 1), C(kBL, 1, 0, kEast), C(kTR, 0, 0, kNorth, kRightOpen),
             C(kBL, 0, 0, kWest)},
    },
    // TR
    {
        /* W */ TRow{I(kBL, 1, -1), C(kBR, 0, -1, kNorth), C(kTL, 0, 0, kWest),
                     C(kBR, 0, 0, kSouth, kRightOpen)},
        /* E */
        TRow{C(kBR, 0, 0, kSouth), C(kTL, 1, 0, kEast), I(kBL, 1, -1), C(kBR, 0, -1, kNorth)},
        /* S */ TRow{C(kTL, 0, 0, kWest), C(kBR, 0, 0, kSouth), C(kTL, 1, 0, kEast), I(kBL, 1, -1)},
        /* N */
        TRow{C(kTL, 1, 0, kEast), I(kBL, 1, -1), C(kBR, 0, -1, kNorth), C(kTL, 0, 0, kWest)},
    },
    // TL
    {
        /* W */ TRow{C(kBL, 0, -1, kNorth), I(kBR, -1, -1), C(kTR, -1, 0, kWest),
                     C(kBL, 0, 0, kSouth)},
        /* E */
        TRow{C(kBL, 0, 0, kSouth), C(kTR, 0, 0, kEast), C(kBL, 0, -1, kNorth), I(kBR, -1, -1)},
        /* S */
        TRow{I(kBR, -1, -1), C(kTR, -1, 0, kWest), C(kBL, 0, 0, kSouth), C(kTR, 0, 0, kEast)},
        /* N */
        TRow{C(kTR, 0, 0, kEast), C(kBL, 0, -1, kNorth), I(kBR, -1, -1), C(kTR, -1, 0, kWest)},
    },
    // BL
    {
        /* W */ TRow{C(kTL, 0, 0, kNorth), C(kBR, -1, 0, kWest), I(kTR, -1, 1),
                     C(kTL, 0, 1, kSouth)},
        /* E */
        TRow{I(kTR, -1, 1), C(kTL, 0, 1, kSouth), C(kBR, 0, 0, kEast), C(kTL, 0, 0, kNorth)},
        /* S */
        TRow{C(kBR, -1, 0, kWest), I(kTR, -1, 1), C(kTL, 0, 1, kSouth), C(kBR, 0, 0, kEast)},
        /* N */
        TRow{C(kBR, 0, 0, kEast, kBelowOpen), C(kTL, 0, 0, kNorth), C(kBR, -1, 0, kWest),
             I(kTR, -1, 1)},
    },
};

class TBoundaryWalker {
public:
    // The stride is cached because every neighbour in the flat grid is reached as cell + dy *
    // stride + dx.
    TBoundaryWalker(TDynamicArray& grid, bool includeDiagonals)
        : grid_(grid), stride_(grid.Stride()), diagonals_(includeDiagonals) {}

    // Walks from corner k of pixel (x, y), arriving in the given direction,
    // into points (emptied first).
    void Walk(int x, int y, TCorner k, TArrival arrival,
              std::vector<TScreenTrueTypePoint>& points) {
        points.clear();
        TCell* cell = grid_.At(x, y);
        // True right after a diagonal step, when the inner bit was taken instead of the corner
        // bit.
        bool diagonalEntry = false;
        for (;;) {
            // For example, the TL corner of pixel (3, 5) is lattice point (2, 4), while a BR
            // corner has the pixel's own coordinates.
            const TScreenTrueTypePoint p{x + kLatticeDx[k], y + kLatticeDy[k], kPointUnclassified};
            // Steps that land on the same lattice point as the last one add nothing.
            if (points.empty() || points.back().X != p.X || points.back().Y != p.Y)
                points.push_back(p);
            if (!diagonalEntry)
                *cell = TCell(*cell - kCornerBit[k]);
            const TCandidate* next = nullptr;
            TCell* nextCell = nullptr;
            // The four candidates are tried in the row's order, and the first one whose mark and
            // condition hold is taken.
            for (const TCandidate& c : kTransitions[k][arrival]) {
                if (c.Kind == kInnerStep && !diagonals_)
                    continue;
                TCell* target = cell + c.Dy * stride_ + c.Dx;
                const TCell bit = c.Kind == kInnerStep ? kInnerBit[c.Corner] : kCornerBit[c.Corner];
                // A candidate whose mark is already gone is passed over, which is how walked
                // corners are never revisited.
                if ((*target & bit) == 0)
                    continue;
                // cell[1] is the pixel to the right and cell[stride_] the one below the current
                // cell.
                if (c.Condition == kRightOpen && (cell[1] & pixel_code::kInk) != 0)
                    continue;
                if (c.Condition == kBelowOpen && (cell[stride_] & pixel_code::kInk) != 0)
                    continue;
                next = &c;
                nextCell = target;
                break;
            }
            // With no marked candidate left the walk ends; the last point may repeat the first,
            // and keep() removes it.
            if (!next)
                return;
            x += next->Dx;
            y += next->Dy;
            k = next->Corner;
            arrival = next->Arrival;
            cell = nextCell;
            diagonalEntry = next->Kind == kInnerStep;
            // On a diagonal entry the target's inner bit is consumed now, and the corner bit at
            // the top of the loop is left alone.
            if (diagonalEntry)
                *cell = TCell(*cell - kInnerBit[k]);
        }
    }

private:
    TDynamicArray& grid_;
    std::ptrdiff_t stride_;
    bool diagonals_;
};

} // namespace

void FollowBoundaries(TDynamicArray& grid, bool includeDiagonals, int minimumPoints,
                      TContourList& contours) {
    TBoundaryWalker walker(grid, includeDiagonals);
    std::vector<TScreenTrueTypePoint> points;
    // The closing point that repeats the first is dropped before the length test, so a square walk
    // of five points counts as four.
    const auto keep = [&] {
        if (!points.empty() && points.front().X == points.back().X &&
            points.front().Y == points.back().Y)
            points.pop_back();
        if (int(points.size()) >= minimumPoints)
            contours.Add().Points.assign(points.begin(), points.end());
    };
    const int w = grid.Width(), h = grid.Height();
    for (int y = 0; y < h; ++y) {
        TCell* row = grid.At(0, y);
        for (int x = 0; x < w; ++x) {
            // Most cells are plain ink or paper: pass eight or four of those at once.
            // (A walk may change cells ahead, so each test reads them afresh.)
#if defined(__SSE2__)
            const __m128i notInk = _mm_set1_epi16(short(~pixel_code::kInk));
            // Compares eight 16-bit cells at once and jumps ahead only if none has any bit set
            // besides the ink flag; the movemask is 0xffff only when all sixteen bytes match.
            while (x + 8 <= w &&
                   _mm_movemask_epi8(_mm_cmpeq_epi16(
                       _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)),
                                     notInk),
                       _mm_setzero_si128())) == 0xffff)
                x += 8;
#endif
            uint64_t four;
            // The scalar form reads four 16-bit cells in one word, and the mask allows only the
            // lowest bit of each, the same test as the SSE one.
            while (x + 4 <= w &&
                   (std::memcpy(&four, row + x, sizeof four), (four & ~0x0001000100010001ull) == 0))
                x += 4;
            // The skips can reach the end of the row, where nothing is left to inspect.
            if (x >= w)
                break;
            // A cell holding only the ink flag or nothing has no marks to start a walk from.
            if (row[x] <= pixel_code::kInk)
                continue;
            const std::pair<TCorner, TArrival> starts[4] = {
                {kTL, kEast}, {kTR, kEast}, {kBR, kNorth}, {kBL, kEast}};
            for (const auto& [corner, arrival] : starts) {
                // row[x] is read again for each start because a walk from an earlier corner may
                // already have cleared this one.
                if ((row[x] & kCornerBit[corner]) == 0)
                    continue;
                walker.Walk(x, y, corner, arrival, points);
                keep();
            }
        }
    }
}

} // namespace qlr
