#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qlr {

// Point types of the tracer.
constexpr uint8_t kPointUnclassified = 0;
constexpr uint8_t kPointOnCurve = 1;
constexpr uint8_t kPointOffCurve = 2;

// A point of the tracer: pixel lattice coordinates while tracing.
struct TScreenTrueTypePoint {
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t Type = kPointUnclassified;
};

// Index i taken round a closed contour of count points (count > 0). Within one
// turn either way this is the contour's own wrapping (-1 is the last point,
// count the first); further out it keeps going round instead of failing.
inline int WrapIndex(int i, int count) {
    if (i < 0)
        i += count;
    else if (i >= count)
        i -= count;
    if (i < 0 || i >= count)
        i = ((i % count) + count) % count;
    return i;
}

// An ordered list of points of one closed contour. Points are held by value.
class TScreenTrueTypePointList {
public:
    std::vector<TScreenTrueTypePoint> Points;

    int Count() const { return int(Points.size()); }
    // Wrapping access (see WrapIndex); the list must not be empty.
    TScreenTrueTypePoint& At(int i) { return Points[size_t(WrapIndex(i, Count()))]; }
    const TScreenTrueTypePoint& At(int i) const { return Points[size_t(WrapIndex(i, Count()))]; }
    // Appends p unless the last point has the same X and Y.
    void AddPoint(const TScreenTrueTypePoint& p) {
        if (Points.empty() || Points.back().X != p.X || Points.back().Y != p.Y)
            Points.push_back(p);
    }
    // Deletes the point at a wrapping index; the list must not be empty.
    void Delete(int i) { Points.erase(Points.begin() + WrapIndex(i, Count())); }
};

// Smallest rectangle holding points: Top is the smallest Y, Bottom the largest.
struct TTraceBounds {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A list of contours.
class TContourList {
public:
    std::vector<TScreenTrueTypePointList> Items;

    int Count() const { return int(Items.size()); }
    TScreenTrueTypePointList& Add() { return Items.emplace_back(); }
    void Delete(int i) { Items.erase(Items.begin() + i); }
    void Clear() { Items.clear(); }
    // The bounds of all points of all contours; all zero when there are none.
    TTraceBounds GetBounds() const;
    long long PointCount() const;
};

} // namespace qlr
