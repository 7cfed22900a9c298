#pragma once

#include "tracing/curve_samples.h"
#include "tracing/tracer_points.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace qlr {

using TTraceProgress = std::function<void(const std::string& text, int position)>;

// The result of fitting one quadratic curve to the points b..c of a contour.
struct TQuadraticFit {
    double ControlX = 0, ControlY = 0; // the control point after the last move
    double Error = 0;                  // root of the sum of squared residuals, over c - b
    double MaxDistance2 = -1;          // the largest squared residual
    int MaxIndex = -1;                 // the point that had it
    int Iterations = 0;
};

// Fits quadratic curves to closed pixel contours: a segment that its limits
// reject is split at its worst point and both halves are fitted again.
// Progress runs over all contours of one trace, from position 8 to 93.
class TCurveFitter {
public:
    TCurveFitter(double maxQuadraticError, double maxErrorDistance, int maxAttempts,
                 const std::atomic<bool>& cancel, TTraceProgress progress, long long totalPoints);

    // Appends the fitted points (on-curve, off-curve) of the closed contour
    // pixels to out. False when cancelled on the way.
    bool FitContour(const TScreenTrueTypePointList& pixels, TScreenTrueTypePointList& out);

    // The progress bar's position: the highest position reported so far.
    int Position() const { return position_; }

    // The curve fit for the points b..c of the loaded contour; exposed for tests.
    TQuadraticFit FitQuadratic(int b, int c);
    // Loads a contour: its points followed by the first one again.
    void Load(const TScreenTrueTypePointList& pixels);

private:
    void Accepted(int b, int c);

    double maxQuadraticError_, maxErrorDistance_;
    int maxAttempts_;
    const std::atomic<bool>& cancel_;
    TTraceProgress progress_;
    long long total_ = 0, done_ = 0;
    int position_ = 8;
    std::vector<TCurveSamples::TPoint> points_; // the contour and its first point again
    std::vector<std::pair<int, int>> pending_;
    TCurveSamples curve_;
};

} // namespace qlr
