#include "platform/qtgui/qpainter_canvas.h"

#include <QPaintDevice>

namespace qlr {

TQPainterCanvas::TQPainterCanvas(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

TPolyFillMode TQPainterCanvas::SetPolyFillMode(TPolyFillMode mode) {
    const TPolyFillMode previous = mode_;
    mode_ = mode;
    return previous;
}

void TQPainterCanvas::SetBrushColor(TColor color) {
    painter_.setBrush(
        QColor(int((color >> 16) & 0xFF), int((color >> 8) & 0xFF), int(color & 0xFF)));
}

TColor TQPainterCanvas::PenColor() const {
    return TColor(painter_.pen().color().rgb() & 0xFFFFFF);
}

bool TQPainterCanvas::Polygon(std::span<const TDevicePoint> points) {
    if (!painter_.isActive())
        return false;
    points_.clear();
    for (const TDevicePoint& p : points)
        points_.emplace_back(p.X, p.Y);
    painter_.drawPolygon(points_.data(), int(points_.size()), Rule());
    return true;
}

// QPainter fills one polygon at a time, so the polygons are joined into one:
// after each polygon the path returns to the start of the first along the same
// line it left by, and those two passes cancel under either fill rule. The
// joins must not be outlined, so the pen draws each polygon on its own.
bool TQPainterCanvas::PolyPolygon(std::span<const TDevicePoint> points,
                                  std::span<const int32_t> counts) {
    if (!painter_.isActive())
        return false;
    points_.clear();
    const QPoint home(points.empty() ? QPoint() : QPoint(points[0].X, points[0].Y));
    size_t first = 0;
    for (const int32_t count : counts) {
        const size_t n = size_t(count);
        if (first + n > points.size())
            return false;
        if (first != 0)
            points_.push_back(home);
        const size_t start = points_.size();
        for (size_t i = first; i < first + n; ++i)
            points_.emplace_back(points[i].X, points[i].Y);
        points_.push_back(points_[start]); // close this polygon
        first += n;
    }
    const QPen pen = painter_.pen();
    painter_.setPen(Qt::NoPen);
    painter_.drawPolygon(points_.data(), int(points_.size()), Rule());
    painter_.setPen(pen);
    if (pen.style() != Qt::NoPen) {
        const QBrush brush = painter_.brush();
        painter_.setBrush(Qt::NoBrush);
        size_t at = 0;
        for (const int32_t count : counts) {
            points_.clear();
            for (size_t i = at; i < at + size_t(count); ++i)
                points_.emplace_back(points[i].X, points[i].Y);
            painter_.drawPolygon(points_.data(), int(points_.size()));
            at += size_t(count);
        }
        painter_.setBrush(brush);
    }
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
