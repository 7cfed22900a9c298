#pragma once
// Helpers of the rasterizer tests: hand-made glyphs, a canvas that records what
// it is asked to fill, and the non-zero winding number of a point, which tells
// what any winding-rule fill of the polygons covers.

#include "font/byte_order.h"
#include "font/glyf.h"
#include "font/glyf_codec.h"
#include "font/glyf_test_glyphs.h"
#include "font/glyph_data.h"
#include "raster/canvas.h"
#include "raster/polygon_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace qlrtest {

// A glyph table holding the entries (written and read back through the codec,
// so coordinates are whole font units).
inline qlr::TFTglyf TableOf(const std::vector<qlr::TGlyphEntry>& entries) {
    std::vector<uint8_t> glyf;
    qlr::BinaryWriter loca;
    qlr::TGlyphEncoder encoder;
    for (const qlr::TGlyphEntry& e : entries) {
        loca.U32(uint32_t(glyf.size()));
        EXPECT_EQ(encoder.Encode(e, glyf), qlr::TGlyphWriteError::None);
    }
    loca.U32(uint32_t(glyf.size()));
    qlr::TFTglyf table;
    EXPECT_TRUE(table.LoadFromBuffer(glyf, loca.Take(), 1, uint16_t(entries.size())));
    return table;
}

// An on-curve rectangle in font units, clockwise when y grows upwards when cw.
inline std::vector<qlr::TGlyphPoint> Rectangle(double x0, double y0, double x1, double y1,
                                               bool clockwise = true) {
    if (clockwise)
        return {{1, x0, y0}, {1, x0, y1}, {1, x1, y1}, {1, x1, y0}};
    return {{1, x0, y0}, {1, x1, y0}, {1, x1, y1}, {1, x0, y1}};
}

// The directed edges of closed polygons, optionally only those whose vertical
// extent meets [top, bottom] (all that decide the winding of points in those rows).
class EdgeList {
public:
    explicit EdgeList(const qlr::TPolygons& polygons, double top = -INFINITY,
                      double bottom = INFINITY) {
        size_t first = 0;
        for (const int32_t length : polygons.Lengths) {
            for (size_t i = 0; i < size_t(length); ++i) {
                const qlr::TDevicePoint a = polygons.Points[first + i];
                const qlr::TDevicePoint b = polygons.Points[first + (i + 1) % size_t(length)];
                if (std::max(a.Y, b.Y) < top || std::min(a.Y, b.Y) > bottom)
                    continue;
                edges_.push_back({a, b});
            }
            first += size_t(length);
        }
    }

    // The winding number of (x, y).
    int Winding(double x, double y) const {
        int winding = 0;
        for (const auto& [a, b] : edges_) {
            const double cross = (double(b.X) - a.X) * (y - a.Y) - (x - a.X) * (double(b.Y) - a.Y);
            if (a.Y <= y && b.Y > y && cross > 0)
                ++winding;
            else if (a.Y > y && b.Y <= y && cross < 0)
                --winding;
        }
        return winding;
    }

    // Distance from (x, y) to the nearest edge.
    double Distance(double x, double y) const {
        double best = INFINITY;
        for (const auto& [a, b] : edges_) {
            const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
            const double len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((x - a.X) * dx + (y - a.Y) * dy) / len2 : 0;
            t = std::fmax(0.0, std::fmin(1.0, t));
            best = std::fmin(best, std::hypot(a.X + t * dx - x, a.Y + t * dy - y));
        }
        return best;
    }

private:
    std::vector<std::pair<qlr::TDevicePoint, qlr::TDevicePoint>> edges_;
};

inline int WindingAt(const qlr::TPolygons& polygons, double x, double y) {
    return EdgeList(polygons).Winding(x, y);
}

// A copy of polygons that outlives the builder's arrays.
struct PolygonCopy {
    std::vector<qlr::TDevicePoint> points;
    std::vector<int32_t> lengths;
    PolygonCopy() = default;
    explicit PolygonCopy(const qlr::TPolygons& p)
        : points(p.Points.begin(), p.Points.end()), lengths(p.Lengths.begin(), p.Lengths.end()) {}
    qlr::TPolygons View() const { return {points, lengths}; }
    // Polygon k as its own list of points.
    std::vector<qlr::TDevicePoint> Polygon(size_t k) const {
        size_t first = 0;
        for (size_t i = 0; i < k; ++i)
            first += size_t(lengths[i]);
        return {points.begin() + ptrdiff_t(first),
                points.begin() + ptrdiff_t(first + size_t(lengths[k]))};
    }
};

// Records the calls the core makes on a canvas.
class RecordingCanvas final : public qlr::TBitmapCanvas {
public:
    RecordingCanvas(int32_t width = 100, int32_t height = 100) : width_(width), height_(height) {}

    enum class Call { Polygon, PolyPolygon };
    struct Fill {
        Call call;
        qlr::TPolyFillMode mode;
        qlr::TColor brush;
        PolygonCopy polygons;
    };
    std::vector<Fill> fills;
    qlr::TPolyFillMode mode = qlr::TPolyFillMode::Alternate;
    qlr::TColor brush = qlr::kColorWhite;
    qlr::TColor pen = 0x123456;
    bool result = true;

    qlr::TPolyFillMode SetPolyFillMode(qlr::TPolyFillMode m) override {
        const qlr::TPolyFillMode old = mode;
        mode = m;
        return old;
    }
    void SetBrushColor(qlr::TColor c) override { brush = c; }
    qlr::TColor PenColor() const override { return pen; }
    bool Polygon(std::span<const qlr::TDevicePoint> points) override {
        const int32_t count[] = {int32_t(points.size())};
        fills.push_back({Call::Polygon, mode, brush, PolygonCopy({points, count})});
        return result;
    }
    bool PolyPolygon(std::span<const qlr::TDevicePoint> points,
                     std::span<const int32_t> counts) override {
        fills.push_back({Call::PolyPolygon, mode, brush, PolygonCopy({points, counts})});
        return result;
    }
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }

private:
    int32_t width_, height_;
};

} // namespace qlrtest
