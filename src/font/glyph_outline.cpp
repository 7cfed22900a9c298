/*
 * Flattens a glyph into the simple outlines it is made of, then measures them.
 * ResolveGlyphOutlines builds one Resolver per call. The Resolver walks the components depth-first
 * and pairs each simple glyph it reaches with one affine map, composed along the component chain
 * with the innermost map applied first. A step counter, a depth limit, a stack of the composites
 * in progress and a point budget keep the walk bounded. MeasureResolvedOutlines maps every
 * collected point through its map and rounds it. Placed outlines point at the entries' simple
 * data, so those entries must keep that data while the result is in use.
 */
#include "font/glyph_outline.h"

#include "font/decode_budget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qlr {

// Applies this first and o second. Example: this shifts by DX=10 and o scales by XX=2, so r.XX=2
// and r.DX=2*10=20. A point at x=1 goes to 11 and then to 22, and r maps it to 2*1+20=22 directly.
TAffine TAffine::Then(const TAffine& o) const {
    TAffine r;
    r.XX = o.XX * XX + o.YX * XY;
    r.YX = o.XX * YX + o.YX * YY;
    r.XY = o.XY * XX + o.YY * XY;
    r.YY = o.XY * YX + o.YY * YY;
    r.DX = o.XX * DX + o.YX * DY + o.DX;
    r.DY = o.XY * DX + o.YY * DY + o.DY;
    return r;
}

// Without TwoByTwo the cross terms stay 0, and DX and DY stay 0 for the caller to set.
TAffine ComponentMatrix(const TComponent& c) {
    TAffine m;
    m.XX = c.XScale;
    m.YY = c.YScale;
    if (c.TwoByTwo) {
        m.XY = c.Scale01;
        m.YX = c.Scale10;
    }
    return m;
}

namespace {

struct Point {
    double x, y;
};

class Resolver {
public:
    Resolver(std::span<const TGlyphEntry> glyphs, size_t pointLimit)
        : glyphs_(glyphs), pointsLeft_(pointLimit) {}

    // Outlines of glyph `index` in its own coordinates, appended to out.
    void Resolve(uint32_t index, int depth, std::vector<TPlacedOutline>& out) {
        // Once the budget has run out, every later visit adds nothing, so Outlines ends before the
        // glyph that did not fit.
        if (overBudget)
            return;
        // Every visit counts, including repeated visits to one glyph through different components.
        // Ten levels that each use the next glyph twice would need 2,047 visits, so the walk stops
        // at the cap and reports an incomplete result.
        if (++steps_ > kMaxResolveSteps) {
            complete = false;
            return;
        }
        if (index >= glyphs_.size()) {
            complete = false;
            return;
        }
        const TGlyphEntry& entry = glyphs_[index];
        if (entry.GlyphType == kGlyphSimple && entry.Simple) {
            const size_t points = entry.Simple->Points.size();
            // A simple glyph fits whole or not at all: one with more points than are left adds
            // none of them.
            if (points > pointsLeft_) {
                overBudget = true;
                complete = false;
                return;
            }
            pointsLeft_ -= points;
            out.push_back({entry.Simple.get(), TAffine{}});
            return;
        }
        if (entry.GlyphType != kGlyphComposite || !entry.Composite)
            return;
        // An index already on the stack is a cycle, so that component is left out; sibling
        // components may still use the same glyph more than once.
        if (depth >= kMaxComponentDepth ||
            std::find(stack_.begin(), stack_.end(), index) != stack_.end()) {
            complete = false;
            return;
        }
        stack_.push_back(index);
        // Point matching counts the parent's points only from here on. It therefore sees just the
        // components of this glyph that were placed before the current one, already in this
        // glyph's coordinates.
        const size_t firstOfThisGlyph = out.size();
        for (const TComponent& c : entry.Composite->Components) {
            std::vector<TPlacedOutline> child;
            Resolve(c.GlyphIndex, depth + 1, child);
            TAffine placement = ComponentMatrix(c);
            if (c.ArgsAreXYValues) {
                double dx = c.XOffset, dy = c.YOffset;
                // The offset goes through the linear part, and UNSCALED wins when both flags are
                // set. Example: with XX=2, an offset of (10, 0) becomes (20, 0).
                if (c.ScaledComponentOffset && !c.UnscaledComponentOffset) {
                    const TAffine& m = placement;
                    const double sx = m.XX * dx + m.YX * dy;
                    const double sy = m.XY * dx + m.YY * dy;
                    dx = sx;
                    dy = sy;
                }
                placement.DX = dx;
                placement.DY = dy;
            } else {
                // The child point is mapped through the linear part alone, because placement's
                // offset is still 0; the offset then makes it land on the parent point. Example:
                // parent point (100, 0) and a child point mapping to (30, 0) give an offset of
                // (70, 0).
                Point parent{}, childPoint{};
                if (PointOf(out, firstOfThisGlyph, c.ParentPoint, TAffine{}, parent) &&
                    PointOf(child, 0, c.ChildPoint, placement, childPoint)) {
                    placement.DX = parent.x - childPoint.x;
                    placement.DY = parent.y - childPoint.y;
                } else {
                    complete = false;
                }
            }
            // Each child's own map runs first, then this component's placement, which turns child
            // coordinates into this glyph's coordinates.
            for (TPlacedOutline& p : child) {
                p.Transform = p.Transform.Then(placement);
                out.push_back(p);
            }
        }
        stack_.pop_back();
    }

    bool complete = true;
    bool overBudget = false;
    size_t PointsLeft() const { return pointsLeft_; }

private:
    // Point number n (0-based) of the outlines from `first` on, mapped by `extra`.
    static bool PointOf(const std::vector<TPlacedOutline>& outlines, size_t first, uint32_t n,
                        const TAffine& extra, Point& result) {
        // Points are numbered across the outlines in order. Example: with outlines of 4 and 6
        // points and n=5, the first outline leaves n=1, so point 1 of the second outline is taken.
        for (size_t i = first; i < outlines.size(); ++i) {
            const TPlacedOutline& p = outlines[i];
            const auto& pts = p.Glyph->Points;
            if (n < pts.size()) {
                const TAffine t = p.Transform.Then(extra);
                result = {t.MapX(pts[n].X, pts[n].Y), t.MapY(pts[n].X, pts[n].Y)};
                return true;
            }
            n -= uint32_t(pts.size());
        }
        return false;
    }

    std::span<const TGlyphEntry> glyphs_;
    // The composites being resolved, outermost first; at most kMaxComponentDepth
    // long, so a linear search beats a flag per glyph of the font.
    std::vector<uint32_t> stack_;
    int steps_ = 0;
    size_t pointsLeft_;
};

// Results saturate at the int32 range: 3e9 gives 2147483647. Halves go to even: 2.5 gives 2 and
// 3.5 gives 4.
int32_t RoundHalfEven(double v) {
    const double r = std::nearbyint(v); // the default rounding mode rounds halves to even
    if (r >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

} // namespace

TResolveResult ResolveGlyphOutlines(std::span<const TGlyphEntry> glyphs, uint32_t index,
                                    size_t* passBudget) {
    TResolveResult result;
    // The per-glyph cap also applies inside a pass. After the walk, the points used are taken from
    // the pass budget. Example: with a budget of 300 below the cap, a 120-point glyph leaves 180.
    const size_t limit =
        passBudget ? std::min(*passBudget, kMaxResolvedPointsPerGlyph) : kMaxResolvedPointsPerGlyph;
    Resolver resolver(glyphs, limit);
    resolver.Resolve(index, 0, result.Outlines);
    result.Complete = resolver.complete;
    result.OverBudget = resolver.overBudget;
    if (passBudget)
        *passBudget -= limit - resolver.PointsLeft();
    return result;
}

TIntBox MeasureResolvedOutlines(const std::vector<TPlacedOutline>& outlines) {
    // The first point seeds the box; with no points, the box stays all zero. The identity test
    // only spares the multiplications.
    bool any = false;
    TIntBox box;
    for (const TPlacedOutline& p : outlines) {
        const bool identity = p.Transform.IsIdentity();
        for (const TGlyphPoint& pt : p.Glyph->Points) {
            const double x = identity ? pt.X : p.Transform.MapX(pt.X, pt.Y);
            const double y = identity ? pt.Y : p.Transform.MapY(pt.X, pt.Y);
            const int32_t ix = RoundHalfEven(x), iy = RoundHalfEven(y);
            if (!any) {
                box = {ix, iy, ix, iy};
                any = true;
                continue;
            }
            box.XMin = std::min(box.XMin, ix);
            box.YMin = std::min(box.YMin, iy);
            box.XMax = std::max(box.XMax, ix);
            box.YMax = std::max(box.YMax, iy);
        }
    }
    return box;
}

} // namespace qlr
