#include "glyphedit/glyph_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A non-horizontal edge: it crosses the rows First ... Last (pixel centres y + 0.5).
struct TEdge {
    int32_t First = 0, Last = 0;
    double X0 = 0, Y0 = 0, Slope = 0; // x = X0 + (y - Y0) * Slope
    int Direction = 1;
};

template <class Visit>
void ForEachSegment(const qlr::TPolygons& polygons, Visit&& visit) {
    size_t first = 0;
    for (const int32_t length : polygons.Lengths) {
        const size_t n = size_t(std::max(length, 0));
        if (first + n > polygons.Points.size())
            return;
        for (size_t i = 0; i < n; ++i)
            visit(polygons.Points[first + i], polygons.Points[first + (i + 1) % n]);
        first += n;
    }
}

} // namespace

void FillWinding(const TPixelBuffer& buffer, const qlr::TPolygons& polygons, uint32_t colour) {
    if (!buffer.Bits || buffer.Width <= 0 || buffer.Height <= 0)
        return;
    std::vector<TEdge> edges;
    edges.reserve(polygons.Points.size());
    ForEachSegment(polygons, [&](qlr::TDevicePoint a, qlr::TDevicePoint b) {
        if (a.Y == b.Y)
            return;
        TEdge e;
        e.Direction = b.Y > a.Y ? 1 : -1;
        if (a.Y > b.Y)
            std::swap(a, b);
        // Rows whose centre lies in [a.Y, b.Y): a.Y ... b.Y - 1.
        e.First = std::max(a.Y, 0);
        e.Last = std::min(b.Y - 1, buffer.Height - 1);
        if (e.First > e.Last)
            return;
        e.X0 = a.X;
        e.Y0 = a.Y;
        e.Slope = double(b.X - a.X) / double(b.Y - a.Y);
        edges.push_back(e);
    });
    if (edges.empty())
        return;
    std::sort(edges.begin(), edges.end(),
              [](const TEdge& l, const TEdge& r) { return l.First < r.First; });
    // The edges crossing the current row with their crossing, kept in order of
    // x: from one row to the next the order hardly changes, so an insertion
    // sort costs little more than a pass.
    struct TActive {
        const TEdge* Edge;
        double X;
    };
    std::vector<TActive> active;
    size_t next = 0;
    for (int32_t y = edges.front().First; y < buffer.Height; ++y) {
        std::erase_if(active, [y](const TActive& a) { return a.Edge->Last < y; });
        while (next < edges.size() && edges[next].First == y)
            active.push_back({&edges[next++], 0});
        if (active.empty()) {
            if (next == edges.size())
                break;
            y = edges[next].First - 1;
            continue;
        }
        const double centre = y + 0.5;
        for (TActive& a : active)
            a.X = a.Edge->X0 + (centre - a.Edge->Y0) * a.Edge->Slope;
        for (size_t i = 1; i < active.size(); ++i) {
            const TActive moving = active[i];
            size_t j = i;
            for (; j > 0 && active[j - 1].X > moving.X; --j)
                active[j] = active[j - 1];
            active[j] = moving;
        }
        uint32_t* row = buffer.Bits + ptrdiff_t(y) * buffer.Stride;
        int winding = 0;
        double start = 0;
        for (const TActive& a : active) {
            const int before = winding;
            winding += a.Edge->Direction;
            if (before == 0 && winding != 0) {
                start = a.X;
            } else if (before != 0 && winding == 0) {
                // Pixels whose centre x + 0.5 lies in [start, a.X).
                const int32_t from = std::max<int32_t>(int32_t(std::ceil(start - 0.5)), 0);
                const int32_t to = std::min<int32_t>(int32_t(std::ceil(a.X - 0.5)), buffer.Width);
                if (from < to)
                    std::fill(row + from, row + to, colour);
            }
        }
    }
}

void DrawPolygonEdges(const TPixelBuffer& buffer, const qlr::TPolygons& polygons, uint32_t colour) {
    if (!buffer.Bits || buffer.Width <= 0 || buffer.Height <= 0)
        return;
    const auto plot = [&](int32_t x, int32_t y) {
        if (x >= 0 && y >= 0 && x < buffer.Width && y < buffer.Height)
            buffer.Bits[ptrdiff_t(y) * buffer.Stride + x] = colour;
    };
    ForEachSegment(polygons, [&](qlr::TDevicePoint a, qlr::TDevicePoint b) {
        // The clipped polygons run along the clip rectangle just outside the
        // picture: nothing of such an edge shows.
        if ((a.X < 0 && b.X < 0) || (a.Y < 0 && b.Y < 0) ||
            (a.X >= buffer.Width && b.X >= buffer.Width) ||
            (a.Y >= buffer.Height && b.Y >= buffer.Height))
            return;
        // Bresenham from a towards b, b itself left out.
        const int32_t dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
        const int32_t sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
        int64_t error = int64_t(dx) + dy;
        int32_t x = a.X, y = a.Y;
        while (x != b.X || y != b.Y) {
            plot(x, y);
            const int64_t twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    });
}
