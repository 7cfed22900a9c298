/*
 * Rasterises a polygon under the even-odd rule by sampling pixel centres. The constructor records
 * the polygon's vertical extent, which bounds every row scan. Contains counts the edge crossings
 * to the left of one centre. RowSpans turns a row's sorted crossings into merged pixel runs, and
 * Bounds, Empty and IsInside all scan rows top_ to bottom_ - 1 through it.
 */
#include "glyphedit/model/even_odd_region.h"

#include <algorithm>
#include <cmath>

namespace qlr {

TEvenOddRegion::TEvenOddRegion(std::span<const TDevicePoint> polygon) : polygon_(polygon) {
    if (polygon.empty())
        return;
    top_ = bottom_ = polygon[0].Y;
    for (const TDevicePoint& p : polygon) {
        top_ = std::min(top_, p.Y);
        bottom_ = std::max(bottom_, p.Y);
    }
}

bool TEvenOddRegion::Contains(int32_t x, int32_t y) const {
    // A centre at y + 0.5 can only be covered between the top and bottom vertex. An empty polygon
    // keeps top_ and bottom_ at 0 and so contains nothing.
    if (y < top_ || y >= bottom_)
        return false;
    const double sy = y + 0.5, sx = x + 0.5;
    bool inside = false;
    const size_t n = polygon_.size();
    for (size_t i = 0; i < n; ++i) {
        const TDevicePoint a = polygon_[i], b = polygon_[(i + 1) % n];
        // An edge counts only when its ends lie on opposite sides of the centre line. The
        // half-open test counts a vertex on the line once and skips horizontal edges, so the
        // division below never divides by zero.
        if ((a.Y <= sy) == (b.Y <= sy))
            continue;
        const double cx = a.X + (sy - a.Y) * double(b.X - a.X) / double(b.Y - a.Y);
        // Each crossing left of the centre flips the parity, so an odd count means inside.
        if (cx < sx)
            inside = !inside;
    }
    return inside;
}

void TEvenOddRegion::RowSpans(int32_t y, std::vector<double>& crossings, Spans& spans) const {
    crossings.clear();
    spans.clear();
    const double sy = y + 0.5;
    const size_t n = polygon_.size();
    for (size_t i = 0; i < n; ++i) {
        const TDevicePoint a = polygon_[i], b = polygon_[(i + 1) % n];
        if ((a.Y <= sy) == (b.Y <= sy))
            continue;
        crossings.push_back(a.X + (sy - a.Y) * double(b.X - a.X) / double(b.Y - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
        // Pixels whose centre lies in [enter, leave).
        const int32_t first = int32_t(std::ceil(crossings[k] - 0.5));
        const int32_t end = int32_t(std::ceil(crossings[k + 1] - 0.5));
        if (first >= end)
            continue;
        // Runs from successive crossing pairs that touch or overlap are merged, so the runs stay
        // disjoint and ascending.
        if (!spans.empty() && spans.back().second >= first)
            spans.back().second = std::max(spans.back().second, end);
        else
            spans.emplace_back(first, end);
    }
}

bool TEvenOddRegion::Empty() const {
    const TIntRect b = Bounds();
    // Bounds stays all zero when no row has a pixel, which makes Right <= Left.
    return b.Right <= b.Left;
}

TIntRect TEvenOddRegion::Bounds() const {
    std::vector<double> crossings;
    Spans spans;
    bool any = false;
    TIntRect r{};
    for (int32_t y = top_; y < bottom_; ++y) {
        RowSpans(y, crossings, spans);
        if (spans.empty())
            continue;
        if (!any) {
            // The first covered row sets all four edges; later rows only widen them and push the
            // bottom down.
            r = {spans.front().first, y, spans.back().second, y + 1};
            any = true;
            continue;
        }
        r.Left = std::min(r.Left, spans.front().first);
        r.Right = std::max(r.Right, spans.back().second);
        r.Bottom = y + 1;
    }
    return r;
}

bool TEvenOddRegion::IsInside(const TEvenOddRegion& outer) const {
    std::vector<double> crossings;
    Spans mine, theirs;
    for (int32_t y = top_; y < bottom_; ++y) {
        RowSpans(y, crossings, mine);
        if (mine.empty())
            continue;
        outer.RowSpans(y, crossings, theirs);
        // Each run of this row must lie within one run of the outer row.
        size_t j = 0;
        for (const auto& [first, end] : mine) {
            // Skips outer runs that end at or before this run's start. j only moves forward
            // because both lists ascend.
            while (j < theirs.size() && theirs[j].second <= first)
                ++j;
            // The run must start and end within the single outer run found.
            if (j == theirs.size() || theirs[j].first > first || theirs[j].second < end)
                return false;
        }
    }
    return true;
}

} // namespace qlr
