#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qlr {

// One quadratic curve B(t) = (1-t)²·P0 + 2t(1-t)·C + t²·P2 sampled at
// t = k / N, k = 0..N, and the curve fit's closest-point search along it.
class TCurveSamples {
public:
    // A search starts with this as the best squared distance so far.
    static constexpr double kFarDistance2 = 9999999;

    struct TPoint {
        double X = 0, Y = 0;
    };
    struct TSearch {
        int Index = 0;        // the sample found
        bool RanOut = false;  // the distance shrank all the way to the end
        double Distance2 = 0; // the squared distance of the sample found
    };

    // N is four times the distance of B(0.5) from C, rounded, at least 1, plus
    // 1, at most 1000: finer where the curve bends more.
    void Build(TPoint p0, TPoint c, TPoint p2);

    int Steps() const { return steps_; }
    const TPoint& operator[](int k) const { return samples_[size_t(k)]; }
    // The samples 0..N, followed by one infinitely far from every point, so
    // that a walk along them ends at the last sample without a bounds test.
    const TPoint* Data() const { return samples_.data(); }

    // From sample k0, steps forward while the distance to p shrinks and
    // returns the last sample that came closer. A start sample at least
    // 9999999 (squared) away is returned as it is; when the distance shrinks
    // up to the last sample, the search ran out. Long runs are crossed block
    // by block where the distance provably shrinks at every step, so the
    // result is the one of SearchOneByOne.
    TSearch Search(TPoint p, int k0) const {
        // Most searches end after a step or two.
        constexpr int kPlainSteps = 4;
        double best = Distance2(p, samples_[size_t(k0)]);
        if (best >= kFarDistance2)
            return {k0, false, best};
        int k = k0;
        for (const int end = std::min(k0 + kPlainSteps, steps_); k < end; ++k) {
            const double d2 = Distance2(p, samples_[size_t(k) + 1]);
            if (d2 >= best)
                return {k, false, best};
            best = d2;
        }
        if (k >= steps_)
            return {steps_, true, best};
        return SearchOn(p, k, best);
    }
    // Search's long runs: from sample k (below N), whose squared distance is best.
    TSearch SearchFrom(TPoint p, int k, double best) const { return SearchOn(p, k, best); }
    // The same search, one sample after the other.
    TSearch SearchOneByOne(TPoint p, int k0) const;

private:
    // What is known of the steps k -> k + 1 for k in one block of samples.
    struct TBlock {
        TPoint Reference;    // the block's first sample
        double Lead = 0;     // max over k of step_k · (mid_k - Reference)
        double LeadSize = 0; // max over k of |step_k| · |mid_k - Reference|, per axis
        double StepMinX = 0, StepMaxX = 0, StepMinY = 0, StepMaxY = 0;
        double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0; // the samples' bounding box
        bool Ready = false;
    };
    static constexpr int kBlock = 64;

    static double Distance2(TPoint p, const TPoint& q) {
        const double dx = p.X - q.X, dy = p.Y - q.Y;
        return dx * dx + dy * dy;
    }
    // Search's long runs: best is the squared distance of sample k.
    TSearch SearchOn(TPoint p, int k, double best) const;
    const TBlock& Block(int index) const;
    bool Shrinks(const TBlock& b, TPoint p) const;

    struct TWeights {
        double A, M, Z; // (1-t)², 2t(1-t), t²
    };

    int steps_ = 0;
    std::vector<TPoint> samples_;
    int weightsFor_ = -1;
    std::vector<TWeights> weights_;
    mutable std::vector<TBlock> blocks_;
};

// B(t) for one t.
TCurveSamples::TPoint CurvePoint(TCurveSamples::TPoint p0, TCurveSamples::TPoint c,
                                 TCurveSamples::TPoint p2, double t);

} // namespace qlr
