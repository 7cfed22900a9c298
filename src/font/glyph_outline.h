#pragma once

#include "font/glyph_data.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// An affine map in font units:
//   x' = XX * x + YX * y + DX
//   y' = XY * x + YY * y + DY
// For a component, XX/YY are its x and y scale, XY its scale01 and YX its scale10.
struct TAffine {
    double XX = 1, XY = 0, YX = 0, YY = 1, DX = 0, DY = 0;

    double MapX(double x, double y) const { return XX * x + YX * y + DX; }
    double MapY(double x, double y) const { return XY * x + YY * y + DY; }
    bool IsIdentity() const {
        return XX == 1 && XY == 0 && YX == 0 && YY == 1 && DX == 0 && DY == 0;
    }
    // The map "first this, then outer".
    TAffine Then(const TAffine& outer) const;
};

// The linear part of a component (its scales), without any offset.
TAffine ComponentMatrix(const TComponent& c);

// One simple glyph placed into the coordinate system of the glyph being resolved.
struct TPlacedOutline {
    const TGlyphSimpleData* Glyph = nullptr;
    TAffine Transform;
};

struct TResolveResult {
    std::vector<TPlacedOutline> Outlines;
    // False when something could not be followed: a component that refers back
    // to a glyph that is being resolved (a cycle), a component glyph that does
    // not exist, nesting deeper than kMaxComponentDepth, or a point-matched
    // component whose point numbers do not exist. The parts that could be
    // followed are still in Outlines; a cyclic component is left out, a
    // point-matched component with bad point numbers is placed without offset.
    bool Complete = true;
    // The outlines would hold more points than one resolution may give
    // (kMaxResolvedPointsPerGlyph, or what is left of a pass's budget); Outlines
    // holds what came before and Complete is false.
    bool OverBudget = false;
};

constexpr int kMaxComponentDepth = 64;
// Components that each use the next glyph twice double the work at every
// level; the glyphs of real fonts take fewer than 50 visits.
constexpr int kMaxResolveSteps = 1024;

// The simple outlines a glyph (0-based file index) is made of, each with the
// transform that places it: the transforms of nested composites are combined,
// point-matched components are placed by their points, and offsets are scaled
// when SCALED_COMPONENT_OFFSET asks for it.
// With passBudget, the points resolved are also taken from it, so a pass over
// every glyph of a font stays bounded.
TResolveResult ResolveGlyphOutlines(std::span<const TGlyphEntry> glyphs, uint32_t index,
                                    size_t* passBudget = nullptr);

// Integer box (xMin, yMin, xMax, yMax) of the resolved outline points, on- and
// off-curve, each coordinate rounded half to even. All zero without points.
struct TIntBox {
    int32_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    bool operator==(const TIntBox&) const = default;
};
TIntBox MeasureResolvedOutlines(const std::vector<TPlacedOutline>& outlines);

} // namespace qlr
