/*
 * Simplifies traced contours in place, either by thinning the points of each list or by deleting
 * whole lists. The functions share no state: each walks the lists of a TContourList on its own,
 * deleting through the list's Delete or rebuilding its Points vector, and DirectionAngle supplies
 * the straight-point pass its line test.
 */
#include "tracing/contour_cleanup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qlr {

namespace {

bool IsKnee(const TScreenTrueTypePoint& p, const TScreenTrueTypePoint& q,
            const TScreenTrueTypePoint& r) {
    // These are the steps from p to q and from q to r. For example, p (0,0), q (1,0), r (1,1)
    // gives +x then +y, which is a knee.
    const int ax = q.X - p.X, ay = q.Y - p.Y, bx = r.X - q.X, by = r.Y - q.Y;
    return (ax == 1 && ay == 0 && bx == 0 && by == 1) ||
           (ax == -1 && ay == 0 && bx == 0 && by == -1) ||
           (ax == 0 && ay == -1 && bx == 1 && by == 0) ||
           (ax == 0 && ay == 1 && bx == -1 && by == 0);
}

} // namespace

void RemoveKnees(TContourList& contours) {
    std::vector<TScreenTrueTypePoint> kept;
    for (TScreenTrueTypePointList& list : contours.Items) {
        std::vector<TScreenTrueTypePoint>& pts = list.Points;
        const int n = int(pts.size());
        if (n == 0)
            continue;
        // Walking down, the points below the current one are untouched and the
        // kept points above it are its next neighbours, so one pass with the
        // kept points on a stack does the deleting walk in linear time.
        kept.clear();
        for (int i = n - 1; i >= 0; --i) {
            const TScreenTrueTypePoint& q = pts[size_t(i)];
            // At i = 0 the previous neighbour wraps to the last kept point, and kept.front() holds
            // it because it was pushed first. With nothing kept, p equals q, which is never a
            // knee, so point 0 stays.
            const TScreenTrueTypePoint& p =
                i > 0 ? pts[size_t(i - 1)] : (kept.empty() ? q : kept.front());
            // The next neighbour is the kept point above. For the last point, with nothing kept
            // yet, it wraps to pts[0].
            const TScreenTrueTypePoint& r = !kept.empty() ? kept.back() : pts[0];
            if (!IsKnee(p, q, r))
                kept.push_back(q);
        }
        // The stack holds the kept points last first, so reading it backwards restores contour
        // order.
        pts.assign(kept.rbegin(), kept.rend());
    }
}

void RemoveSmallContours(TContourList& contours, int minimumPoints) {
    std::erase_if(contours.Items, [&](const TScreenTrueTypePointList& list) {
        return list.Count() < minimumPoints;
    });
}

double DirectionAngle(double dx, double dy) {
    double angle;
    if (dx == 0 && dy == 0)
        angle = 0;
    else if (dy != 0) {
        // Angles run from +y towards +x: (1,1) gives 45, and (1,-1) gives -45 plus 180, which is
        // 135. A negative result such as (-1,1) at -45 is raised below to 315.
        angle = std::atan(dx / dy) * 180.0 / std::numbers::pi;
        if (dy < 0)
            angle += 180.0;
    } else {
        angle = dx > 0 ? 90.0 : 270.0;
    }
    if (angle < 0)
        angle += 360.0;
    return angle;
}

void RemoveStraightPoints(TContourList& contours, double maxAngleDifference) {
    for (TScreenTrueTypePointList& list : contours.Items) {
        if (list.Count() <= 4)
            continue;
        int i = list.Count() - 1;
        while (i >= 0 && list.Count() >= 5) {
            const TScreenTrueTypePoint& p = list.At(i - 1);
            const TScreenTrueTypePoint& q = list.At(i);
            const TScreenTrueTypePoint& r = list.At(i + 1);
            bool straight = false;
            // Only the types of p and r are tested, so q may be off-curve.
            if (p.Type == kPointOnCurve && r.Type == kPointOnCurve) {
                const double a = DirectionAngle(double(q.X) - p.X, double(q.Y) - p.Y);
                const double b = DirectionAngle(double(r.X) - p.X, double(r.Y) - p.Y);
                const double c = DirectionAngle(double(r.X) - q.X, double(r.Y) - q.Y);
                straight =
                    std::fabs(b - a) < maxAngleDifference && std::fabs(b - c) < maxAngleDifference;
            }
            if (straight)
                list.Delete(i); // and test the point that moved into index i
            else
                --i;
        }
    }
}

void RemoveMidpoints(TContourList& contours) {
    for (TScreenTrueTypePointList& list : contours.Items) {
        if (list.Count() <= 4)
            continue;
        for (int i = list.Count() - 1; i >= 0; --i) {
            const TScreenTrueTypePoint& p = list.At(i - 1);
            const TScreenTrueTypePoint& q = list.At(i);
            const TScreenTrueTypePoint& r = list.At(i + 1);
            // Integer coordinates make each offset a multiple of 0.5, so the 0.3 test accepts
            // offsets of 0 or 0.5 per axis. For example, p (0,0), q (1,0), r (3,1) has midpoint
            // (1.5,0.5), so q goes. Point types are not tested.
            const double dx = (double(p.X) + r.X) / 2.0 - q.X;
            const double dy = (double(p.Y) + r.Y) / 2.0 - q.Y;
            if (dx * dx < 0.3 && dy * dy < 0.3)
                list.Delete(i);
        }
    }
}

void RemoveDoublePoints(TContourList& contours) {
    for (TScreenTrueTypePointList& list : contours.Items) {
        for (int i = list.Count() - 1; i >= 0; --i) {
            TScreenTrueTypePoint& current = list.At(i);
            const TScreenTrueTypePoint& earlier = list.At(i - 1);
            // A run of equal points collapses to one: whichever point survives sits at index i - 1
            // afterwards and is compared with its new predecessor on the next pass.
            if (earlier.X != current.X || earlier.Y != current.Y)
                continue;
            if (earlier.Type == kPointOffCurve) {
                if (current.Type == kPointOffCurve)
                    current.Type = kPointOnCurve;
                list.Delete(i - 1);
            } else {
                list.Delete(i);
            }
        }
    }
}

void RemoveInvalidContours(TContourList& contours) {
    // Two points or fewer enclose no area.
    std::erase_if(contours.Items,
                  [](const TScreenTrueTypePointList& list) { return list.Count() <= 2; });
}

} // namespace qlr
