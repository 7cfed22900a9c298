/*
 * Summaries over every point of every contour. GetBounds seeds the box from the first point it
 * meets, so empty contours add nothing and no points at all leave it all zero. PointCount adds up
 * each contour's Count().
 */
#include "tracing/tracer_points.h"

#include <algorithm>

namespace qlr {

TTraceBounds TContourList::GetBounds() const {
    TTraceBounds b;
    bool first = true;
    for (const TScreenTrueTypePointList& list : Items) {
        for (const TScreenTrueTypePoint& p : list.Points) {
            if (first) {
                b = {p.X, p.Y, p.X, p.Y};
                first = false;
                continue;
            }
            b.Left = std::min(b.Left, p.X);
            b.Right = std::max(b.Right, p.X);
            b.Top = std::min(b.Top, p.Y);
            b.Bottom = std::max(b.Bottom, p.Y);
        }
    }
    return b;
}

long long TContourList::PointCount() const {
    long long n = 0;
    for (const TScreenTrueTypePointList& list : Items)
        n += list.Count();
    return n;
}

} // namespace qlr
