#pragma once

#include "raster/canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <vector>

namespace qlr {

// The glyph canvas on a QPainter (a QImage, a widget, a printer): polygons are
// filled without antialiasing with the brush colour the core sets, and outlined
// with the painter's pen as the caller set it. Width and Height are those of
// the painter's device.
class TQPainterCanvas final : public TBitmapCanvas {
public:
    // Turns the painter's antialiasing off; the painter must outlive the canvas.
    explicit TQPainterCanvas(QPainter& painter);

    TPolyFillMode SetPolyFillMode(TPolyFillMode mode) override;
    void SetBrushColor(TColor color) override;
    TColor PenColor() const override;
    bool Polygon(std::span<const TDevicePoint> points) override;
    bool PolyPolygon(std::span<const TDevicePoint> points,
                     std::span<const int32_t> counts) override;
    int32_t Width() const override;
    int32_t Height() const override;

private:
    void AppendPolygon(std::span<const TDevicePoint> points);
    Qt::FillRule Rule() const {
        return mode_ == TPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill;
    }

    QPainter& painter_;
    TPolyFillMode mode_ = TPolyFillMode::Alternate;
    // Kept between calls to spare allocations.
    std::vector<QPoint> points_;
    QPainterPath path_;
};

} // namespace qlr
