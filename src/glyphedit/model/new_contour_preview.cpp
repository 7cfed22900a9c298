/*
 * Turns a contour being built into what the window draws. Each point gets a screen position and a
 * pixel mark. A PathBuilder then walks the points, holding off-curve points as pending controls
 * until an on-curve point comes, and flattens that run into the Path polyline.
 */
#include "glyphedit/model/new_contour_preview.h"

#include <algorithm>
#include <cmath>

namespace qlr {

namespace {

constexpr int64_t kMaxCurveSteps = 1000;

TScreenPoint Mid(TScreenPoint a, TScreenPoint b) {
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

class PathBuilder {
public:
    explicit PathBuilder(std::vector<TDevicePoint>& out) : out_(out) {}

    // Rounds to pixels and drops a point equal to the previous one, so short curve steps add no
    // repeats.
    void Add(TScreenPoint p) {
        const TDevicePoint d{RoundToInt(p.X), RoundToInt(p.Y)};
        if (out_.empty() || !(out_.back() == d))
            out_.push_back(d);
    }

    // The curve cut into as many pieces as its size asks for (at most 1000).
    void Curve(TScreenPoint p0, TScreenPoint c, TScreenPoint p2) {
        // The curve's point at t = 0.5. Its distance d from the control point sets the step count.
        const double mx = 0.25 * p0.X + 0.5 * c.X + 0.25 * p2.X;
        const double my = 0.25 * p0.Y + 0.5 * c.Y + 0.25 * p2.Y;
        const double d = std::hypot(mx - c.X, my - c.Y);
        // n = max(round(4d), 1) + 1, capped at 1000. For example, d = 2.5 gives 11 steps, and a
        // flat curve (d = 0) gives 2.
        const int64_t n = std::min<int64_t>(
            std::max<int64_t>(int64_t(std::nearbyint(4 * d)), 1) + 1, kMaxCurveSteps);
        for (int64_t k = 1; k <= n; ++k) {
            const double t = double(k) / double(n), u = 1 - t;
            Add({u * u * p0.X + 2 * t * u * c.X + t * t * p2.X,
                 u * u * p0.Y + 2 * t * u * c.Y + t * t * p2.Y});
        }
    }

    // From the anchor through the pending control points to an on-curve end.
    void To(TScreenPoint end, std::vector<TScreenPoint>& controls) {
        // Between two off-curve points the curve passes through their midpoint. For controls c0
        // and c1 before end E, that is two curves: anchor, c0, mid(c0, c1), then mid(c0, c1), c1,
        // E.
        for (size_t k = 0; k < controls.size(); ++k) {
            const TScreenPoint to =
                k + 1 < controls.size() ? Mid(controls[k], controls[k + 1]) : end;
            Curve(anchor_, controls[k], to);
            anchor_ = to;
        }
        if (controls.empty())
            Add(end);
        anchor_ = end;
        controls.clear();
    }

    void Start(TScreenPoint p) {
        anchor_ = p;
        Add(p);
    }

private:
    std::vector<TDevicePoint>& out_;
    TScreenPoint anchor_;
};

} // namespace

TNewContourPreview BuildNewContourPreview(const TTrueTypeContour& contour, const TViewMapping& view,
                                          TDevicePoint mouse, bool closed) {
    TNewContourPreview preview;
    preview.Mouse = mouse;
    const std::vector<TTrueTypePoint>& points = contour.Points();
    // With no points, only the mouse square is drawn: no marks and no path.
    if (points.empty())
        return preview;
    std::vector<TScreenPoint> screen;
    screen.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        screen.push_back(view.FontToScreen(points[i].X, points[i].Y));
        preview.Marks.push_back(
            {view.FontToPixel(points[i].X, points[i].Y), points[i].OnCurve, i == 0});
    }
    PathBuilder path(preview.Path);
    path.Start(screen[0]);
    std::vector<TScreenPoint> controls;
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i].OnCurve)
            path.To(screen[i], controls);
        else
            controls.push_back(screen[i]);
    }
    // Pending controls bend the closing segment back to the first point.
    if (closed) {
        path.To(screen[0], controls);
        return preview;
    }
    // Open contour: leftover controls are joined straight, then to the mouse.
    for (const TScreenPoint& c : controls)
        path.Add(c);
    path.Add({double(mouse.X), double(mouse.Y)});
    return preview;
}

} // namespace qlr
