#pragma once

#include <cstddef>
#include <vector>

namespace qlr {

// One outline point outside the font's glyph record: a point of a contour being
// built by hand or imported from a traced image. Font units, y upwards.
struct TTrueTypePoint {
    double X = 0;
    double Y = 0;
    bool OnCurve = true;
    bool operator==(const TTrueTypePoint&) const = default;
};

// The points of one such contour, in outline order. Points are held by value,
// so a point can never sit in the list twice as the same object.
class TTrueTypeContour {
public:
    void AddPoint(const TTrueTypePoint& point) { points_.push_back(point); }
    void RemoveLastPoint() {
        if (!points_.empty())
            points_.pop_back();
    }
    void Clear() { points_.clear(); }
    size_t Count() const { return points_.size(); }
    bool Empty() const { return points_.empty(); }
    const std::vector<TTrueTypePoint>& Points() const { return points_; }

private:
    std::vector<TTrueTypePoint> points_;
};

} // namespace qlr
