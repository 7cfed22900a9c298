#include "platform/qtgui/qpainter_canvas.h"

#include <QPaintDevice>
#include <QPainterPath>

namespace qlr {

namespace {

// True when b lies on the straight way from a to c (a line through it,
// continuing in the same direction).
bool Between(QPoint a, QPoint b, QPoint c) {
    const int64_t abx = b.x() - a.x(), aby = b.y() - a.y();
    const int64_t bcx = c.x() - b.x(), bcy = c.y() - b.y();
    return abx * bcy == aby * bcx && abx * bcx + aby * bcy > 0;
}

} // namespace

// Appends one polygon, leaving out the points that lie on a straight run
// between their neighbours: the polygon is the same, and QPainter's outline
// pen costs about as much per segment as per pixel.
void TQPainterCanvas::AppendPolygon(std::span<const TDevicePoint> points) {
    const size_t start = points_.size();
    for (const TDevicePoint& p : points) {
        const QPoint q(p.X, p.Y);
        while (points_.size() >= start + 2 &&
               Between(points_[points_.size() - 2], points_.back(), q))
            points_.pop_back();
        points_.push_back(q);
    }
    // The closing corner: the last point between its predecessor and the first.
    while (points_.size() >= start + 3 &&
           Between(points_[points_.size() - 2], points_.back(), points_[start]))
        points_.pop_back();
    if (points_.size() >= start + 3 && Between(points_.back(), points_[start], points_[start + 1]))
        points_.erase(points_.begin() + ptrdiff_t(start));
}

TQPainterCanvas::TQPainterCanvas(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

TPolyFillMode TQPainterCanvas::SetPolyFillMode(TPolyFillMode mode) {
    const TPolyFillMode previous = mode_;
    mode_ = mode;
    return previous;
}

void TQPainterCanvas::SetBrushColor(TColor color) {
    // Every brush change makes the painter prepare its fill anew.
    const QBrush& brush = painter_.brush();
    if (brush.style() == Qt::SolidPattern && TColor(brush.color().rgb() & 0xFFFFFF) == color)
        return;
    painter_.setBrush(
        QColor(int((color >> 16) & 0xFF), int((color >> 8) & 0xFF), int(color & 0xFF)));
}

TColor TQPainterCanvas::PenColor() const {
    return TColor(painter_.pen().color().rgb() & 0xFFFFFF);
}

bool TQPainterCanvas::Polygon(std::span<const TDevicePoint> points) {
    const int32_t count[] = {int32_t(points.size())};
    return PolyPolygon(points, count);
}

// One path of closed subpaths: the fill rule applies to all of them together,
// and the pen outlines each without joining them.
bool TQPainterCanvas::PolyPolygon(std::span<const TDevicePoint> points,
                                  std::span<const int32_t> counts) {
    if (!painter_.isActive())
        return false;
    path_.clear();
    path_.setFillRule(Rule());
    size_t first = 0;
    for (const int32_t count : counts) {
        const size_t n = size_t(count);
        if (count <= 0 || first + n > points.size())
            return false;
        points_.clear();
        AppendPolygon(points.subspan(first, n));
        path_.moveTo(points_[0]);
        for (size_t i = 1; i < points_.size(); ++i)
            path_.lineTo(points_[i]);
        path_.closeSubpath();
        first += n;
    }
    painter_.drawPath(path_);
    return true;
}

int32_t TQPainterCanvas::Width() const {
    const QPaintDevice* device = painter_.device();
    return device ? device->width() : 0;
}

int32_t TQPainterCanvas::Height() const {
    const QPaintDevice* device = painter_.device();
    return device ? device->height() : 0;
}

} // namespace qlr
