#include "tracing/curve_fit.h"

#include <cmath>
#include <cstdio>

namespace qlr {

namespace {

// A control point rounded to the lattice. A fit with huge limits may accept a
// control point far away; it is held to a range the later steps can add and
// subtract without overflow.
int32_t RoundToLattice(double v) {
    constexpr double kLimit = 1 << 30;
    if (!(v > -kLimit))
        return v != v ? 0 : -(1 << 30);
    if (v > kLimit)
        return 1 << 30;
    return int32_t(std::nearbyint(v));
}

} // namespace

TCurveFitter::TCurveFitter(double maxQuadraticError, double maxErrorDistance, int maxAttempts,
                           const std::atomic<bool>& cancel, TTraceProgress progress,
                           long long totalPoints)
    : maxQuadraticError_(maxQuadraticError), maxErrorDistance_(maxErrorDistance),
      maxAttempts_(maxAttempts), cancel_(cancel), progress_(std::move(progress)),
      total_(totalPoints) {}

void TCurveFitter::Load(const TScreenTrueTypePointList& pixels) {
    points_.resize(pixels.Points.size() + 1);
    for (size_t i = 0; i < pixels.Points.size(); ++i)
        points_[i] = {double(pixels.Points[i].X), double(pixels.Points[i].Y)};
    if (!pixels.Points.empty())
        points_.back() = points_[0];
}

TQuadraticFit TCurveFitter::FitQuadratic(int b, int c) {
    const TCurveSamples::TPoint* points = points_.data();
    const TCurveSamples::TPoint p0 = points[b], p2 = points[c];
    const int n = c - b;
    TQuadraticFit fit;
    fit.ControlX = (p0.X + p2.X) / 2;
    fit.ControlY = (p0.Y + p2.Y) / 2;
    constexpr double far = TCurveSamples::kFarDistance2;
    for (;;) {
        const double cx = fit.ControlX, cy = fit.ControlY;
        curve_.Build(p0, {cx, cy}, p2);
        const int last = curve_.Steps();
        const TCurveSamples::TPoint* const first = curve_.Data();
        const TCurveSamples::TPoint* const lastSample = first + last;
        // Each point's search starts at the sample where the previous one's
        // ended: the closest-point search of TCurveSamples::Search, written
        // out for the common short walks.
        const TCurveSamples::TPoint* q = first;
        double sx = 0, sy = 0, s = 0, maxD2 = -1;
        int maxIndex = -1;
        for (int j = b; j <= c; ++j) {
            const double px = points[j].X, py = points[j].Y;
            double dx = px - q->X, dy = py - q->Y;
            double d = dx * dx + dy * dy;
            if (!(d >= far)) {
                double ex = px - q[1].X, ey = py - q[1].Y;
                double e = ex * ex + ey * ey;
                if (!(e >= d)) {
                    // On while the distance shrinks; the sample past the last
                    // one is infinitely far, which ends every walk there.
                    int steps = 0;
                    do {
                        d = e;
                        dx = ex;
                        dy = ey;
                        ++q;
                        ex = px - q[1].X;
                        ey = py - q[1].Y;
                        e = ex * ex + ey * ey;
                    } while (!(e >= d) && ++steps < 4);
                    if (!(e >= d) && q < lastSample) {
                        const TCurveSamples::TSearch found =
                            curve_.SearchFrom({px, py}, int(q - first), d);
                        q = first + found.Index;
                        d = found.Distance2;
                        dx = px - q->X;
                        dy = py - q->Y;
                    }
                }
                if (q >= lastSample) {
                    // The distance kept shrinking to the end of the curve: the
                    // point counts as on it, and the next search starts over.
                    q = first;
                    dx = dy = d = 0;
                }
            }
            sx += dx;
            sy += dy;
            s += d;
            if (d > maxD2) {
                maxD2 = d;
                maxIndex = j;
            }
        }
        fit.ControlX = cx + sx / n;
        fit.ControlY = cy + sy / n;
        fit.Error = std::sqrt(s) / n;
        fit.MaxDistance2 = maxD2;
        fit.MaxIndex = maxIndex;
        ++fit.Iterations;
        if ((std::fabs(sx) < 0.002 && std::fabs(sy) < 0.002 && fit.Error < maxQuadraticError_) ||
            std::sqrt(maxD2) <= maxErrorDistance_ || fit.Iterations >= maxAttempts_)
            break;
        // A control point that did not move gives the very same pass again, up
        // to the attempt limit: the outcome is known already.
        if (fit.ControlX == cx && fit.ControlY == cy)
            break;
        // A huge contour makes a single fit long; a cancelled trace has no
        // use for its outcome.
        if (cancel_.load(std::memory_order_relaxed))
            break;
    }
    return fit;
}

void TCurveFitter::Accepted(int b, int c) {
    done_ += c - b;
    if (total_ <= 0)
        return;
    const int position = int(85 * done_ / total_) + 8;
    if (position > position_) {
        position_ = position;
        if (progress_ && !cancel_.load(std::memory_order_relaxed)) {
            char text[64];
            std::snprintf(text, sizeof text, "Found %2.0f%s Of The Contour Points",
                          100.0 * double(done_) / double(total_), "%");
            progress_(text, position_);
        }
    }
}

bool TCurveFitter::FitContour(const TScreenTrueTypePointList& pixels,
                              TScreenTrueTypePointList& out) {
    if (pixels.Points.empty())
        return !cancel_.load(std::memory_order_relaxed);
    Load(pixels);
    const auto point = [&](int i, uint8_t type) {
        return TScreenTrueTypePoint{int32_t(points_[size_t(i)].X), int32_t(points_[size_t(i)].Y),
                                    type};
    };
    // Depth first, first half before second half; a stack instead of recursion,
    // since a contour may split as many times as it has points.
    pending_.assign(1, {0, pixels.Count()});
    while (!pending_.empty()) {
        const auto [b, c] = pending_.back();
        pending_.pop_back();
        if (cancel_.load(std::memory_order_relaxed))
            return false;
        if (c - b <= 3) {
            out.AddPoint(point(b, kPointOnCurve));
            out.AddPoint(point(c, kPointOnCurve));
            continue;
        }
        const TQuadraticFit fit = FitQuadratic(b, c);
        if (cancel_.load(std::memory_order_relaxed))
            return false;
        if (fit.Error <= maxQuadraticError_ && std::sqrt(fit.MaxDistance2) <= maxErrorDistance_) {
            out.AddPoint(point(b, kPointOnCurve));
            out.AddPoint(
                {RoundToLattice(fit.ControlX), RoundToLattice(fit.ControlY), kPointOffCurve});
            out.AddPoint(point(c, kPointOnCurve));
            Accepted(b, c);
            continue;
        }
        int split = fit.MaxIndex;
        if (split <= b || split >= c)
            split = (b + c) / 2;
        pending_.push_back({split, c});
        pending_.push_back({b, split});
    }
    return true;
}

} // namespace qlr
