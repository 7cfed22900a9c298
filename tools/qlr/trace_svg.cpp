/*
 * Converts traced contours into a standalone SVG document. The bounding box of every point, plus a
 * margin, gives the viewBox. Each contour is appended to one path string as lines and quadratic
 * curves, with an implied on-curve midpoint between consecutive off-curve points. The input is
 * y-up, so every y is negated on output, and the box is flipped to match.
 */
#include "trace_svg.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace qlrtool {

namespace {

std::string Number(double v) {
    char buffer[32];
    // to_chars writes the shortest form that reads back exactly. A negative zero compares equal to
    // 0, so it is printed as "0" rather than "-0". On a conversion error the text "0" is used.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v == 0 ? 0.0 : v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// SVG's y runs downwards.
std::string Point(double x, double y) {
    return Number(x) + " " + Number(-y);
}

// Emits one closed subpath. It moves to a start point, then walks the remaining points in order
// and comes back to the start.
void AppendContour(const qlr::TTracedContour& contour, std::string& d) {
    const std::vector<qlr::TGlyphPoint>& pts = contour.Points;
    const size_t n = pts.size();
    if (n == 0)
        return;
    const auto mid = [](const qlr::TGlyphPoint& a, const qlr::TGlyphPoint& b) {
        return qlr::TGlyphPoint{1, (a.X + b.X) / 2, (a.Y + b.Y) / 2};
    };
    // Start on an on-curve point; with none at all, between the last and the
    // first point. The walk ends on the start again.
    size_t s = 0;
    while (s < n && !pts[s].OnCurve)
        ++s;
    std::vector<qlr::TGlyphPoint> walk;
    qlr::TGlyphPoint start;
    // With no on-curve point at all, the start is the midpoint of the last and the first point,
    // and the walk covers every point.
    if (s == n) {
        start = mid(pts[n - 1], pts[0]);
        walk.assign(pts.begin(), pts.end());
    } else {
        // The points are rotated so the walk begins just after the start. For example, [offA, onB,
        // offC, onD] gives start B and walk C, D, A, B. That yields M B, Q C D, then Q A B, then
        // Z.
        start = pts[s];
        walk.assign(pts.begin() + long(s) + 1, pts.end());
        walk.insert(walk.end(), pts.begin(), pts.begin() + long(s));
    }
    walk.push_back(start);
    d += (d.empty() ? "M" : " M") + Point(start.X, start.Y);
    // Points into walk, which is not modified during the loop, so the pointer stays valid.
    const qlr::TGlyphPoint* control = nullptr;
    for (const qlr::TGlyphPoint& p : walk) {
        if (p.OnCurve) {
            d += control ? " Q" + Point(control->X, control->Y) + " " + Point(p.X, p.Y)
                         : " L" + Point(p.X, p.Y);
            control = nullptr;
            continue;
        }
        // Two off-curve points in a row: a curve is emitted to their midpoint, and p becomes the
        // new control.
        if (control) {
            const qlr::TGlyphPoint m = mid(*control, p);
            d += " Q" + Point(control->X, control->Y) + " " + Point(m.X, m.Y);
        }
        control = &p;
    }
    d += " Z";
}

} // namespace

std::string TracedContoursToSvg(const qlr::TTracedContours& contours) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The first point seeds the box instead of the zero initial values. With no points at all, the
    // box stays 0..0.
    bool any = false;
    for (const qlr::TTracedContour& c : contours)
        for (const qlr::TGlyphPoint& p : c.Points) {
            minX = any ? std::min(minX, p.X) : p.X;
            maxX = any ? std::max(maxX, p.X) : p.X;
            minY = any ? std::min(minY, p.Y) : p.Y;
            maxY = any ? std::max(maxY, p.Y) : p.Y;
            any = true;
        }
    // A margin round the outline so that its edge stays visible.
    const double margin = std::max(1.0, std::max(maxX - minX, maxY - minY) / 50);
    const double width = maxX - minX + 2 * margin, height = maxY - minY + 2 * margin;
    std::string d;
    for (const qlr::TTracedContour& c : contours)
        AppendContour(c, d);
    // The viewBox top is -maxY - margin, because negating y turns the highest point into the
    // smallest SVG y.
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" +
                      Number(minX - margin) + " " + Number(-maxY - margin) + " " + Number(width) +
                      " " + Number(height) + "\" width=\"" + Number(width) + "\" height=\"" +
                      Number(height) + "\">\n";
    // With no contours, the document has no path element at all.
    if (!d.empty())
        svg += "  <path fill=\"black\" fill-rule=\"nonzero\" d=\"" + d + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

} // namespace qlrtool
