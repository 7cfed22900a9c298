#include "raster/polygon_builder.h"

#include "platform/user_messages.h"
#include "raster/raster_math.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qlr {

namespace rm = raster_math;

namespace {

constexpr int32_t kCornerMargin = 5;

// Corner codes of the corner table: the four fixed corners outside the clip
// rectangle, and the two that are chosen by the segment's midpoint.
enum Corner : uint8_t {
    kNone = 0,
    kC1 = 1,   // top-left
    kC3 = 3,   // top-right
    kC5 = 5,   // bottom-right
    kC7 = 7,   // bottom-left
    kN15 = 15, // top-left or bottom-right, whichever is nearer
    kN37 = 37, // top-right or bottom-left, whichever is nearer
};

struct CornerSequence {
    uint8_t corners[3];
};

// The corners that replace a segment from region rA (row) to region rB (column)
// that lies outside the clip rectangle, in the order the outline passes round it.
constexpr CornerSequence kCornerTable[8][8] = {
    // rA = 1 (top-left)
    {{kC1}, {kC1}, {kC1, kC3}, {kC1, kC3}, {kC1, kN37, kC5}, {kC1, kC7}, {kC1, kC7}, {kC1}},
    // rA = 2 (top)
    {{kC1}, {kC1, kC3}, {kC3}, {kC3}, {kC3, kC5}, {}, {kC1, kC7}, {kC1}},
    // rA = 3 (top-right)
    {{kC3, kC1}, {kC3}, {kC3}, {kC3}, {kC3, kC5}, {kC3, kC5}, {kC3, kN15, kC7}, {kC3, kC1}},
    // rA = 4 (right)
    {{kC3, kC1}, {kC3}, {kC3}, {kC3, kC5}, {kC5}, {kC5}, {kC5, kC7}, {}},
    // rA = 5 (bottom-right)
    {{kC5, kN37, kC1}, {kC5, kC3}, {kC5, kC3}, {kC5}, {kC5}, {kC5}, {kC5, kC7}, {kC5, kC7}},
    // rA = 6 (bottom)
    {{kC7, kC1}, {}, {kC5, kC3}, {kC5}, {kC5}, {kC5, kC7}, {kC7}, {kC7}},
    // rA = 7 (bottom-left)
    {{kC7, kC1}, {kC7, kC1}, {kC7, kN15, kC3}, {kC7, kC5}, {kC7, kC5}, {kC7}, {kC7}, {kC7}},
    // rA = 8 (left)
    {{kC1}, {kC1}, {kC1, kC3}, {}, {kC7, kC5}, {kC7}, {kC7}, {kC7, kC1}},
};

TDevicePoint Offset(int32_t x, int32_t dx, int32_t y, int32_t dy) {
    return {rm::ToInt32(int64_t(x) + dx), rm::ToInt32(int64_t(y) + dy)};
}

// How far p lies from the line through a and b, up to a factor common to all p.
double LineDistance(TDevicePoint a, TDevicePoint b, TDevicePoint p) {
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    return std::fabs(dx * (double(p.Y) - a.Y) - dy * (double(p.X) - a.X));
}

} // namespace

TPolygonBuilder::TPolygonBuilder(const TPolygonBuilderOptions& options) : options_(options) {
    constexpr size_t kInitialRoom = 500;
    expanded_.reserve(kInitialRoom);
    expandedOnCurve_.reserve(kInitialRoom);
    output_.reserve(kInitialRoom);
}

namespace {

// Room for `more` elements beyond the current ones. Growing by at least half
// each time keeps a composite of a thousand components from copying all of
// its points a thousand times over.
template <typename T>
void ReserveMore(std::vector<T>& v, size_t more) {
    const size_t wanted = v.size() + more;
    if (wanted > v.capacity())
        v.reserve(std::max(wanted, v.capacity() + v.capacity() / 2));
}

} // namespace

void TPolygonBuilder::ReserveInput(size_t points, size_t contours) {
    ReserveMore(points_, points);
    ReserveMore(onCurve_, points);
    ReserveMore(contours_, contours);
}

void TPolygonBuilder::ClearInput() {
    points_.clear();
    onCurve_.clear();
    contours_.clear();
}

TPolygons TPolygonBuilder::Build(const TIntRect& clip) {
    left_ = clip.Left;
    top_ = clip.Top;
    right_ = clip.Right;
    bottom_ = clip.Bottom;
    // The corners must be representable before anything is emitted.
    Offset(left_, -kCornerMargin, top_, -kCornerMargin);
    Offset(right_, kCornerMargin, bottom_, kCornerMargin);

    output_.clear();
    polygonLengths_.clear();
    polygonContours_.clear();
    Expand();

    size_t first = 0;
    for (size_t k = 0; k < expandedLengths_.size(); ++k) {
        const size_t length = size_t(expandedLengths_[k]);
        polygonStart_ = output_.size();
        WalkContour(first, first + length - 1);
        const size_t count = output_.size() - polygonStart_;
        if (count < 3) {
            output_.resize(polygonStart_);
        } else {
            polygonLengths_.push_back(int32_t(count));
            polygonContours_.push_back(expandedContours_[k]);
        }
        first += length;
    }
    return {output_, polygonLengths_};
}

// Rewrites every contour so that it starts on an on-curve point and no two
// off-curve points follow each other: the implied on-curve point midway
// between two off-curve points is made explicit.
void TPolygonBuilder::Expand() {
    expanded_.clear();
    expandedOnCurve_.clear();
    expandedLengths_.clear();
    expandedContours_.clear();

    const int32_t minPoints = std::max<int32_t>(options_.MinContourPoints, 1);
    size_t s = 0;
    for (size_t c = 0; c < contours_.size(); ++c) {
        const size_t length = size_t(contours_[c]);
        const size_t first = s;
        s += length;
        if (contours_[c] < minPoints)
            continue;
        const size_t e = first + length - 1;
        const size_t begin = expanded_.size();
        auto mid = [](TDevicePoint a, TDevicePoint b) {
            return TDevicePoint{rm::Mid(a.X, b.X), rm::Mid(a.Y, b.Y)};
        };

        size_t i;
        const bool closing = !onCurve_[first];
        if (!closing) {
            EmitExpanded(points_[first], true);
            i = first + 1;
        } else {
            // A one-point contour has no second point; its only point stands in.
            const size_t second = first + 1 <= e ? first + 1 : first;
            if (onCurve_[second] && second != first) {
                EmitExpanded(points_[second], true);
                i = second + 1;
            } else {
                EmitExpanded(mid(points_[first], points_[second]), true);
                i = first + 1;
            }
        }
        for (; i <= e; ++i) {
            if (!expandedOnCurve_.back() && !onCurve_[i])
                EmitExpanded(mid(expanded_.back(), points_[i]), true);
            EmitExpanded(points_[i], onCurve_[i] != 0);
        }
        if (closing) {
            if (!expandedOnCurve_.back())
                EmitExpanded(mid(expanded_.back(), points_[first]), true);
            EmitExpanded(points_[first], false);
        }
        expandedLengths_.push_back(int32_t(expanded_.size() - begin));
        expandedContours_.push_back(int32_t(c));
    }
}

// Walks the segments of one expanded contour [first, last]: a line to an
// on-curve point, a curve through an off-curve control point.
void TPolygonBuilder::WalkContour(size_t first, size_t last) {
    const TDevicePoint* q = expanded_.data();
    const uint8_t* on = expandedOnCurve_.data();
    size_t i = first;
    while (i <= last) {
        const size_t j = i == last ? first : i + 1;
        if (on[j]) {
            ClipSegment(q[i], q[j]);
            i += 1;
        } else {
            const size_t k = i + 1 == last ? first : i + 2;
            if (i < last)
                FlattenCurve(q[i], q[j], q[k]);
            i += 2;
        }
    }
}

// Cuts a quadratic curve into straight pieces, more of them the further the
// control point lies from the curve. Pieces that stay in one region outside the
// clip rectangle are not clipped: the corner rule bridges them.
void TPolygonBuilder::FlattenCurve(TDevicePoint p0, TDevicePoint p1, TDevicePoint p2) {
    const double mx = rm::RoundHalfEvenUnchecked(0.25 * p0.X + 0.5 * p1.X + 0.25 * p2.X);
    const double my = rm::RoundHalfEvenUnchecked(0.25 * p0.Y + 0.5 * p1.Y + 0.25 * p2.Y);
    const int64_t d2 = rm::Distance2(int64_t(mx) - p1.X, int64_t(my) - p1.Y);
    int64_t n = int64_t(rm::RoundHalfEvenUnchecked(4.0 * std::sqrt(double(d2))));
    if (n == 0)
        n = 1;
    n += 1;
    if (options_.MaxCurveSteps > 0 && n > options_.MaxCurveSteps)
        n = options_.MaxCurveSteps;

    const double step = 1.0 / double(n);
    const double x0 = p0.X, x1 = p1.X, x2 = p2.X, y0 = p0.Y, y1 = p1.Y, y2 = p2.Y;
    auto at = [&](int64_t k) {
        if (k == n)
            return p2;
        const double t = double(k) * step, u = 1.0 - t;
        const double a = u * u, b = 2.0 * t * u, c = t * t;
        return TDevicePoint{int32_t(rm::RoundHalfEvenUnchecked(a * x0 + b * x1 + c * x2)),
                            int32_t(rm::RoundHalfEvenUnchecked(a * y0 + b * y1 + c * y2))};
    };

    TDevicePoint prev = p0;
    if (Inside(p0) && Inside(p1) && Inside(p2)) {
        // The curve lies in its control triangle, so every piece is inside.
        for (int64_t k = 1; k <= n; ++k) {
            Emit(prev);
            prev = at(k);
        }
        return;
    }
    // The control points of the part of the curve between parameters s and t
    // (its blossom); s = t gives the point of the curve itself.
    const auto blossom = [](double s, double t, double v0, double v1, double v2) {
        return (1 - s) * (1 - t) * v0 + ((1 - s) * t + s * (1 - t)) * v1 + s * t * v2;
    };
    // Whether the ends of pieces k0 ... k1 all lie in the outside region
    // `region`, however they round: that part of the curve lies in the
    // triangle of its control points, whose box, one unit larger on every
    // side, then lies in the region.
    const auto certainlyIn = [&](int region, int64_t k0, int64_t k1) {
        const double s = double(k0) * step, t = k1 == n ? 1.0 : double(k1) * step;
        const double xs[3] = {blossom(s, s, x0, x1, x2), blossom(s, t, x0, x1, x2),
                              blossom(t, t, x0, x1, x2)};
        const double ys[3] = {blossom(s, s, y0, y1, y2), blossom(s, t, y0, y1, y2),
                              blossom(t, t, y0, y1, y2)};
        const auto [xMin, xMax] = std::minmax({xs[0], xs[1], xs[2]});
        const auto [yMin, yMax] = std::minmax({ys[0], ys[1], ys[2]});
        int column, row;
        if (xMax + 1 <= left_)
            column = 0;
        else if (xMin - 1 >= right_)
            column = 2;
        else if (xMin - 1 > left_ && xMax + 1 < right_)
            column = 1;
        else
            return false;
        if (yMax + 1 <= top_)
            row = 0;
        else if (yMin - 1 >= bottom_)
            row = 2;
        else if (yMin - 1 > top_ && yMax + 1 < bottom_)
            row = 1;
        else
            return false;
        constexpr int kRegions[3][3] = {{1, 2, 3}, {8, 0, 4}, {7, 6, 5}};
        return kRegions[row][column] == region;
    };

    int previousRegion = Region(p0);
    for (int64_t k = 1; k <= n;) {
        if (k > 1 && previousRegion != 0 && options_.SkipRunsOutside) {
            // Pieces that end in the outside region the previous one ended in
            // are dropped. Where that is certain they are not even computed,
            // in runs that double while they hold: a curve far larger than
            // the rectangle costs a few steps, not a thousand.
            int64_t last = k - 1;
            for (int64_t run = 1; last < n;) {
                const int64_t end = std::min(last + run, n);
                if (certainlyIn(previousRegion, last + 1, end)) {
                    last = end;
                    run *= 2;
                } else if (run > 1) {
                    run /= 2;
                } else {
                    break;
                }
            }
            if (last >= k) {
                prev = at(last);
                k = last + 1;
                continue;
            }
        }
        const TDevicePoint c = at(k);
        const int region = Region(c);
        if (k == 1 || region != previousRegion || region == 0)
            ClipSegment(prev, c);
        prev = c;
        previousRegion = region;
        ++k;
    }
}

// Emits the start of segment a->b when it is visible, and the boundary or
// corner points the segment contributes; its end arrives as the start of the
// next segment.
void TPolygonBuilder::ClipSegment(TDevicePoint a, TDevicePoint b) {
    const int ra = Region(a), rb = Region(b);
    if (ra == 0 && rb == 0) {
        Emit(a);
        return;
    }
    TDevicePoint hits[4];
    const int n = ra == rb ? 0 : ComputeIntersections(a, b, hits);
    if ((n == 1 || n == 2) && (ra & 1)) {
        // Coming in from a corner region: the outline reached it through either
        // edge beside that corner, so it passes round the corner before it enters.
        // Joining the two edge points directly would cut the corner off the
        // rectangle and change the fill inside it.
        EmitCorner(ra);
    }
    if (n == 1) {
        if (ra == 0)
            Emit(a);
        Emit(hits[0]);
        return;
    }
    if (n == 2) {
        const int64_t d0 = rm::Distance2(int64_t(hits[0].X) - a.X, int64_t(hits[0].Y) - a.Y);
        const int64_t d1 = rm::Distance2(int64_t(hits[1].X) - a.X, int64_t(hits[1].Y) - a.Y);
        if (d0 < d1) {
            Emit(hits[0]);
            Emit(hits[1]);
        } else {
            Emit(hits[1]);
            Emit(hits[0]);
        }
        return;
    }
    EmitCorners(ra, rb, a, b);
}

// Crossings of segment a->b with the four edge lines, in the order left,
// right, top, bottom. A corner hit counts once, on the vertical edge.
int TPolygonBuilder::ComputeIntersections(TDevicePoint a, TDevicePoint b, TDevicePoint* out) const {
    int n = 0;
    if (a.X != b.X) {
        const int32_t lo = std::min(a.X, b.X), hi = std::max(a.X, b.X);
        for (const int32_t edge : {left_, right_}) {
            if (edge < lo || edge > hi)
                continue;
            const double y = a.Y + (double(edge) - a.X) * (double(b.Y) - a.Y) / (double(b.X) - a.X);
            if (y >= top_ && y <= bottom_)
                out[n++] = {edge, rm::RoundToInt32(y)};
        }
    }
    if (a.Y != b.Y) {
        const int32_t lo = std::min(a.Y, b.Y), hi = std::max(a.Y, b.Y);
        for (const int32_t edge : {top_, bottom_}) {
            if (edge < lo || edge > hi)
                continue;
            const double x = a.X + (double(edge) - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y);
            if (x > left_ && x < right_)
                out[n++] = {rm::RoundToInt32(x), edge};
        }
    }
    if (n > 2) {
        Messages().Show(MessageIcon::Error,
                        "ComputeIntersections  numberof.. " + std::to_string(n) + "  P1:(" +
                            std::to_string(a.X) + "," + std::to_string(a.Y) + ") P2:(" +
                            std::to_string(b.X) + "," + std::to_string(b.Y) + ") LT:(" +
                            std::to_string(left_) + "," + std::to_string(top_) + ") RB:(" +
                            std::to_string(right_) + "," + std::to_string(bottom_),
                        MessageButtons::OkCancel);
    }
    return n;
}

// A segment that lies outside the rectangle (or whose crossings could not be
// told apart) is replaced by corner points, so the outline passes round the
// rectangle the same way the segment does.
void TPolygonBuilder::EmitCorners(int ra, int rb, TDevicePoint a, TDevicePoint b) {
    if (ra < 1 || ra > 8 || rb < 1 || rb > 8) {
        Messages().Show(MessageIcon::Error,
                        "GetCorners Error " + std::to_string(ra) + " " + std::to_string(rb),
                        MessageButtons::OkCancel);
        return;
    }
    const int32_t cm = options_.ChosenCornerMargin;
    // A segment between opposite corner regions passes the rectangle on one
    // side; the corner on that side is the one nearest to its line. (Its
    // midpoint can lie nearer the other corner when the segment is long and
    // passes close to the rectangle, which would wind the outline round the
    // wrong side and flip the fill of the whole clip area.)
    for (const uint8_t corner : kCornerTable[ra - 1][rb - 1].corners) {
        switch (corner) {
        case kC1:
        case kC3:
        case kC5:
        case kC7:
            EmitCorner(corner);
            break;
        case kN15: {
            const TDevicePoint topLeft{left_ - cm, top_ - cm};
            const TDevicePoint bottomRight{right_ + cm, bottom_ + cm};
            Emit(LineDistance(a, b, topLeft) < LineDistance(a, b, bottomRight) ? topLeft
                                                                               : bottomRight);
            break;
        }
        case kN37: {
            const TDevicePoint topRight{right_ + cm, top_ - cm};
            const TDevicePoint bottomLeft{left_ - cm, bottom_ + cm};
            Emit(LineDistance(a, b, topRight) < LineDistance(a, b, bottomLeft) ? topRight
                                                                               : bottomLeft);
            break;
        }
        default:
            return;
        }
    }
}

// The fixed corner (1, 3, 5 or 7) 5 units outside the rectangle.
void TPolygonBuilder::EmitCorner(int corner) {
    const int32_t m = kCornerMargin;
    switch (corner) {
    case 1:
        Emit({left_ - m, top_ - m});
        break;
    case 3:
        Emit({right_ + m, top_ - m});
        break;
    case 5:
        Emit({right_ + m, bottom_ + m});
        break;
    default:
        Emit({left_ - m, bottom_ + m});
        break;
    }
}

} // namespace qlr
