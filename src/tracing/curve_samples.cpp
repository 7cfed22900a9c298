#include "tracing/curve_samples.h"

#include <algorithm>
#include <cmath>

namespace qlr {

namespace {

using TPoint = TCurveSamples::TPoint;

} // namespace

TPoint CurvePoint(TPoint p0, TPoint c, TPoint p2, double t) {
    const double u = 1 - t;
    const double a = u * u, m = 2 * t * u, z = t * t;
    return {a * p0.X + m * c.X + z * p2.X, a * p0.Y + m * c.Y + z * p2.Y};
}

void TCurveSamples::Build(TPoint p0, TPoint c, TPoint p2) {
    const TPoint mid = CurvePoint(p0, c, p2, 0.5);
    double steps = std::nearbyint(
        4 * std::sqrt((mid.X - c.X) * (mid.X - c.X) + (mid.Y - c.Y) * (mid.Y - c.Y)));
    if (!(steps >= 1))
        steps = 1;
    steps += 1;
    if (steps > 1000)
        steps = 1000;
    steps_ = int(steps);
    // The weights of P0, C and P2 at each t depend on N alone; consecutive
    // passes of a fit mostly keep N.
    if (weightsFor_ != steps_) {
        weights_.resize(size_t(steps_) + 1);
        for (int k = 0; k <= steps_; ++k) {
            const double t = double(k) / steps_, u = 1 - t;
            weights_[size_t(k)] = {u * u, 2 * t * u, t * t};
        }
        weightsFor_ = steps_;
    }
    samples_.resize(size_t(steps_) + 2);
    for (int k = 0; k <= steps_; ++k) {
        const TWeights& w = weights_[size_t(k)];
        samples_[size_t(k)] = {w.A * p0.X + w.M * c.X + w.Z * p2.X,
                               w.A * p0.Y + w.M * c.Y + w.Z * p2.Y};
    }
    samples_[size_t(steps_) + 1] = {INFINITY, INFINITY};

    // Blocks are worked out when a long search first needs them.
    blocks_.assign(size_t((steps_ + kBlock - 1) / kBlock), TBlock{});
}

const TCurveSamples::TBlock& TCurveSamples::Block(int index) const {
    TBlock& b = blocks_[size_t(index)];
    if (b.Ready)
        return b;
    const int first = index * kBlock, last = std::min(first + kBlock, steps_);
    b.Reference = samples_[size_t(first)];
    b.Lead = -INFINITY;
    b.LeadSize = 0;
    b.StepMinX = b.StepMinY = INFINITY;
    b.StepMaxX = b.StepMaxY = -INFINITY;
    b.MinX = b.MaxX = b.Reference.X;
    b.MinY = b.MaxY = b.Reference.Y;
    for (int k = first; k < last; ++k) {
        const TPoint& q = samples_[size_t(k)];
        const TPoint& r = samples_[size_t(k) + 1];
        const double sx = r.X - q.X, sy = r.Y - q.Y;
        const double mx = (q.X + r.X) / 2 - b.Reference.X;
        const double my = (q.Y + r.Y) / 2 - b.Reference.Y;
        b.Lead = std::max(b.Lead, sx * mx + sy * my);
        b.LeadSize = std::max(b.LeadSize, std::fabs(sx * mx) + std::fabs(sy * my));
        b.StepMinX = std::min(b.StepMinX, sx);
        b.StepMaxX = std::max(b.StepMaxX, sx);
        b.StepMinY = std::min(b.StepMinY, sy);
        b.StepMaxY = std::max(b.StepMaxY, sy);
        b.MinX = std::min(b.MinX, r.X);
        b.MaxX = std::max(b.MaxX, r.X);
        b.MinY = std::min(b.MinY, r.Y);
        b.MaxY = std::max(b.MaxY, r.Y);
    }
    b.Ready = true;
    return b;
}

// True when every step of the block brings the samples closer to p by far
// more than rounding could hide, so that comparing the computed squared
// distances one by one would find each smaller than the one before.
//
// Step k goes from sample q to sample r; |r - p|² - |q - p|² equals
// 2 · (r - q) · (mid - p) with mid the middle of q and r. Split at the block's
// reference point R: (r - q) · (mid - R) is at most Lead, and (r - q) · (R - p)
// is at most what the box of the block's steps allows. The computed squared
// distances carry a relative error of a few units in the last place, so the
// bound must stay below zero by a margin far larger than that.
bool TCurveSamples::Shrinks(const TBlock& b, TPoint p) const {
    const double rx = b.Reference.X - p.X, ry = b.Reference.Y - p.Y;
    const double toward = (rx >= 0 ? b.StepMaxX * rx : b.StepMinX * rx) +
                          (ry >= 0 ? b.StepMaxY * ry : b.StepMinY * ry);
    const double stepX = std::max(std::fabs(b.StepMinX), std::fabs(b.StepMaxX));
    const double stepY = std::max(std::fabs(b.StepMinY), std::fabs(b.StepMaxY));
    const double towardSize = stepX * std::fabs(rx) + stepY * std::fabs(ry);
    // Rounding of the midpoints grows with the coordinates themselves.
    const double place = (stepX + stepY) * (std::fabs(b.Reference.X) + std::fabs(b.Reference.Y) +
                                            std::fabs(p.X) + std::fabs(p.Y));
    const double fx = std::max(std::fabs(p.X - b.MinX), std::fabs(p.X - b.MaxX));
    const double fy = std::max(std::fabs(p.Y - b.MinY), std::fabs(p.Y - b.MaxY));
    const double margin = 1e-9 * (b.LeadSize + towardSize + place + fx * fx + fy * fy);
    return b.Lead + toward + margin < 0;
}

TCurveSamples::TSearch TCurveSamples::SearchOneByOne(TPoint p, int k0) const {
    double best = Distance2(p, samples_[size_t(k0)]);
    if (best >= kFarDistance2)
        return {k0, false, best};
    for (int k = k0 + 1; k <= steps_; ++k) {
        const double d2 = Distance2(p, samples_[size_t(k)]);
        if (d2 >= best)
            return {k - 1, false, best};
        best = d2;
    }
    return {steps_, true, best};
}

TCurveSamples::TSearch TCurveSamples::SearchOn(TPoint p, int k, double best) const {
    // Up to the next block boundary one by one, then block by block: a block
    // where the distance provably shrinks throughout is crossed at once,
    // any other one by one.
    for (;;) {
        const int end = std::min((k / kBlock + 1) * kBlock, steps_);
        for (; k < end; ++k) {
            const double d2 = Distance2(p, samples_[size_t(k) + 1]);
            if (d2 >= best)
                return {k, false, best};
            best = d2;
        }
        if (k >= steps_)
            return {steps_, true, best};
        while (k < steps_ && Shrinks(Block(k / kBlock), p))
            k = std::min(k + kBlock, steps_);
        if (k >= steps_)
            return {steps_, true, Distance2(p, samples_[size_t(steps_)])};
        best = Distance2(p, samples_[size_t(k)]);
    }
}

} // namespace qlr
