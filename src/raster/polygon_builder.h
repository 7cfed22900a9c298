#pragma once

#include "raster/device_geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// The polygons of one build: Lengths[k] points of Points belong to polygon k,
// the polygons one after the other. Views into the builder's arrays, valid
// until its next build or its destruction.
struct TPolygons {
    std::span<const TDevicePoint> Points;
    std::span<const int32_t> Lengths;
    size_t Count() const { return Lengths.size(); }
};

// Where the two variants of the outline-to-polygon conversion differ.
struct TPolygonBuilderOptions {
    // Contours with fewer points are not expanded (and draw nothing).
    int32_t MinContourPoints = 3;
    // Upper limit of the pieces a curve is cut into; 0 for none.
    int64_t MaxCurveSteps = 1000;
    // Distance of the two chosen corners (top-left/bottom-right, top-right/
    // bottom-left) outside the clip rectangle; the fixed corners lie 5 outside.
    int32_t ChosenCornerMargin = 0;
    // Pieces of a curve that certainly stay in one region outside the
    // rectangle are skipped without being computed; the result is the same
    // (tests compare it with the piece-by-piece walk).
    bool SkipRunsOutside = true;
};

// Turns closed quadratic outlines given in device units into closed polygons
// clipped to a rectangle: implied on-curve points are made explicit, curves are
// flattened, and every segment is clipped so that no coordinate lies more than
// 5 units outside the rectangle while the winding number of every point inside
// the rectangle stays that of the unclipped outline.
//
// The arrays grow in bulk and are kept between builds, so a builder that is
// reused allocates nothing once it has seen its largest outline.
class TPolygonBuilder {
public:
    explicit TPolygonBuilder(const TPolygonBuilderOptions& options);

    // Input: device points with their on-curve flags, and contour lengths
    // (consecutive runs of the points). ReserveInput makes room for that many
    // more, growing geometrically, so it may be called once per outline added.
    void ReserveInput(size_t points, size_t contours);
    void AddPoint(TDevicePoint p, bool onCurve) {
        points_.push_back(p);
        onCurve_.push_back(onCurve ? 1 : 0);
    }
    void AddContour(int32_t length) { contours_.push_back(length); }
    void ClearInput();

    std::span<const TDevicePoint> InputPoints() const { return points_; }
    std::span<const int32_t> InputContours() const { return contours_; }

    // Expansion, segment walk, flattening and clipping over the whole input.
    TPolygons Build(const TIntRect& clip);

    // After Build: for each polygon the index of the input contour it was made of.
    std::span<const int32_t> PolygonContours() const { return polygonContours_; }
    // After Build: the expanded contours (each starts on an on-curve point, no
    // two off-curve points follow each other), and for each the input contour.
    std::span<const TDevicePoint> ExpandedPoints() const { return expanded_; }
    std::span<const uint8_t> ExpandedOnCurve() const { return expandedOnCurve_; }
    std::span<const int32_t> ExpandedLengths() const { return expandedLengths_; }
    std::span<const int32_t> ExpandedContours() const { return expandedContours_; }

private:
    void Expand();
    void EmitExpanded(TDevicePoint p, bool onCurve) {
        expanded_.push_back(p);
        expandedOnCurve_.push_back(onCurve ? 1 : 0);
    }
    void WalkContour(size_t first, size_t last);
    void FlattenCurve(TDevicePoint p0, TDevicePoint p1, TDevicePoint p2);
    void ClipSegment(TDevicePoint a, TDevicePoint b);
    int ComputeIntersections(TDevicePoint a, TDevicePoint b, TDevicePoint* out) const;
    void EmitCorners(int ra, int rb, TDevicePoint a, TDevicePoint b);
    void EmitCorner(int corner);
    int Region(TDevicePoint p) const {
        if (p.Y <= top_)
            return p.X <= left_ ? 1 : (p.X >= right_ ? 3 : 2);
        if (p.Y >= bottom_)
            return p.X <= left_ ? 7 : (p.X >= right_ ? 5 : 6);
        return p.X <= left_ ? 8 : (p.X >= right_ ? 4 : 0);
    }
    bool Inside(TDevicePoint p) const {
        return p.X > left_ && p.X < right_ && p.Y > top_ && p.Y < bottom_;
    }
    // Appends a point to the polygon being built unless it repeats the last one;
    // the first point of a polygon is always appended.
    void Emit(TDevicePoint p) {
        if (output_.size() > polygonStart_ && output_.back() == p)
            return;
        output_.push_back(p);
    }

    TPolygonBuilderOptions options_;
    int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;

    std::vector<TDevicePoint> points_;
    std::vector<uint8_t> onCurve_;
    std::vector<int32_t> contours_;

    std::vector<TDevicePoint> expanded_;
    std::vector<uint8_t> expandedOnCurve_;
    std::vector<int32_t> expandedLengths_;
    std::vector<int32_t> expandedContours_;

    std::vector<TDevicePoint> output_;
    std::vector<int32_t> polygonLengths_;
    std::vector<int32_t> polygonContours_;
    size_t polygonStart_ = 0;
};

} // namespace qlr
