#include "glyphedit/editor_painter.h"

#include "font/font.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "glyphedit/model/interaction.h"
#include "glyphedit/model/new_contour_preview.h"
#include "platform/qtgui/qpainter_canvas.h"
#include "raster/raster_error.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <unordered_set>

namespace {

using qlr::TDevicePoint;
using qlr::TIntRect;

const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);

// ---------------------------------------------------------------------------
// The glyph layer (device pixels)

// The view as the device sees it: the logical view scaled by the pixel ratio.
struct TDeviceView {
    double Scale = 1; // device pixels per font unit
    int32_t OriginX = 0, OriginY = 0;
    int32_t Width = 0, Height = 0;
};

TDeviceView DeviceView(const qlr::TViewMapping& view, qreal ratio) {
    TDeviceView d;
    d.Scale = view.Zoom / 1000.0 * ratio;
    d.OriginX = qlr::RoundToInt(view.RasterOriginX() * ratio);
    d.OriginY = qlr::RoundToInt(view.RasterOriginY() * ratio);
    d.Width = qlr::RoundToInt(view.Width * ratio);
    d.Height = qlr::RoundToInt(view.Height * ratio);
    return d;
}

// Silver everywhere outside the design space (-16384 ... 16383 font units).
void PaintDesignSpaceShading(QPainter& p, const TDeviceView& d) {
    const int32_t l = qlr::RoundToInt(d.OriginX + qlr::TViewMapping::kDesignMin * d.Scale);
    const int32_t t = qlr::RoundToInt(d.OriginY + qlr::TViewMapping::kDesignMin * d.Scale);
    const int32_t r = qlr::RoundToInt(d.OriginX + qlr::TViewMapping::kDesignMax * d.Scale);
    const int32_t b = qlr::RoundToInt(d.OriginY + qlr::TViewMapping::kDesignMax * d.Scale);
    const QRect clip(-1, -1, d.Width + 2, d.Height + 2);
    if (l > clip.left())
        p.fillRect(QRect(QPoint(clip.left(), clip.top()), QPoint(l - 1, clip.bottom())), kSilver);
    if (t > clip.top())
        p.fillRect(QRect(QPoint(clip.left(), clip.top()), QPoint(clip.right(), t - 1)), kSilver);
    if (r < clip.right())
        p.fillRect(QRect(QPoint(r + 1, clip.top()), QPoint(clip.right(), clip.bottom())), kSilver);
    if (b < clip.bottom())
        p.fillRect(QRect(QPoint(clip.left(), b + 1), QPoint(clip.right(), clip.bottom())), kSilver);
}

// One gray dot (a logical pixel) at every font position whose coordinates
// are both multiples of the spacing, when a step spans more than 4 pixels.
void PaintDotGrid(QImage& image, const qlr::TViewMapping& view, const TDeviceView& d,
                  int gridDistance, qreal ratio) {
    if (gridDistance <= 0 || !(gridDistance * view.Zoom / 1000.0 > 4))
        return;
    const double g = gridDistance;
    const qlr::TFontPoint topLeft = view.ScreenToFont(-5, -5);
    const qlr::TFontPoint bottomRight = view.ScreenToFont(view.Width + 5, view.Height + 5);
    const double x0 = std::ceil(topLeft.X / g), x1 = std::floor(bottomRight.X / g);
    const double y0 = std::ceil(bottomRight.Y / g), y1 = std::floor(topLeft.Y / g);
    if (x1 < x0 || y1 < y0)
        return;
    const int dot = std::max(1, int(std::floor(ratio)));
    const QRgb gray = kGray.rgb();
    std::vector<int32_t> columns;
    for (double i = x0; i <= x1; ++i) {
        const int32_t x = qlr::RoundToInt(i * g * d.Scale + d.OriginX);
        for (int k = 0; k < dot; ++k)
            if (x + k >= 0 && x + k < image.width())
                columns.push_back(x + k);
    }
    for (double j = y0; j <= y1; ++j) {
        const int32_t y = qlr::RoundToInt(-j * g * d.Scale + d.OriginY);
        for (int k = 0; k < dot; ++k) {
            if (y + k < 0 || y + k >= image.height())
                continue;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y + k));
            for (const int32_t x : columns)
                line[x] = gray;
        }
    }
}

// Fills the polygons with the winding rule: black inside, a silver edge.
void FillPolygons(QPainter& p, const qlr::TPolygons& polygons) {
    if (polygons.Count() == 0)
        return;
    qlr::TQPainterCanvas canvas(p);
    p.setPen(kSilver);
    canvas.SetBrushColor(qlr::kColorBlack);
    const qlr::TPolyFillMode previous = canvas.SetPolyFillMode(qlr::TPolyFillMode::Winding);
    if (polygons.Count() == 1)
        canvas.Polygon(polygons.Points);
    else
        canvas.PolyPolygon(polygons.Points, polygons.Lengths);
    canvas.SetPolyFillMode(previous);
}

// ---------------------------------------------------------------------------
// Overlays (logical pixels)

// Lines and outlines sit on pixel centres, so a one-pixel pen covers exactly
// one row or column of logical pixels at any pixel ratio.
constexpr double kCentre = 0.5;

void Inverting(QPainter& p) {
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

void Normal(QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QPen LinePen(const QColor& colour, Qt::PenStyle style, qreal width = 1) {
    QPen pen(colour, width, style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

// The outline of the rectangle from (l, t) to (r, b), both inclusive.
void DashedRect(QPainter& p, int32_t l, int32_t t, int32_t r, int32_t b) {
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    p.setPen(LinePen(Qt::black, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    if (l == r || t == b) {
        p.drawLine(QLineF(l + kCentre, t + kCentre, r + kCentre, b + kCentre));
        return;
    }
    p.drawRect(QRectF(l + kCentre, t + kCentre, r - l, b - t));
}

// A rectangle given with exclusive right and bottom edges, filled.
void FillBox(QPainter& p, const TIntRect& r, const QColor& colour) {
    p.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), colour);
}

// The one-pixel border of a box (exclusive right and bottom), each pixel once.
void BoxBorder(QPainter& p, const TIntRect& r, const QColor& colour) {
    const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (w <= 0 || h <= 0)
        return;
    p.fillRect(QRect(r.Left, r.Top, w, 1), colour);
    if (h > 1)
        p.fillRect(QRect(r.Left, r.Bottom - 1, w, 1), colour);
    if (h > 2) {
        p.fillRect(QRect(r.Left, r.Top + 1, 1, h - 2), colour);
        if (w > 1)
            p.fillRect(QRect(r.Right - 1, r.Top + 1, 1, h - 2), colour);
    }
}

// A point mark as the point-mode display shows it.
void PointMark(QPainter& p, int32_t x, int32_t y, bool onCurve, bool selected) {
    const QColor pen = selected ? kGray : QColor(Qt::black);
    if (onCurve) {
        const TIntRect box{x - 3, y - 3, x + 4, y + 4};
        if (selected) {
            FillBox(p, box, kGray);
        } else {
            BoxBorder(p, box, pen);
            FillBox(p, {x - 1, y - 1, x + 2, y + 2}, Qt::black);
        }
        return;
    }
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGray);
        p.drawEllipse(QRectF(x - 3, y - 3, 7, 7));
        p.setBrush(Qt::NoBrush);
        return;
    }
    p.setPen(LinePen(pen, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(x - 3 + kCentre, y - 3 + kCentre, 6, 6));
}

void PaintPointMarks(QPainter& p, const qlr::TGlyphEditModel& model) {
    const qlr::TViewMapping& view = model.View();
    const qlr::TGlyphOutline outline = model.Outline();
    // A second inverting mark at the same place would cancel the first, so a
    // place shows one mark of each kind and selection state.
    std::unordered_set<uint64_t> drawn;
    drawn.reserve(outline.Points.size());
    for (size_t i = 0; i < outline.Points.size(); ++i) {
        const qlr::TGlyphPoint& pt = outline.Points[i];
        const bool onCurve = pt.OnCurve != 0;
        if (!onCurve && !model.ShowAllPoints())
            continue;
        const TDevicePoint s = view.FontToPixel(pt.X, pt.Y);
        if (s.X < 0 || s.X > view.Width || s.Y < 0 || s.Y > view.Height)
            continue;
        const bool selected = model.IsPointSelected(uint16_t(i + 1));
        const uint64_t key = (uint64_t(uint32_t(s.X)) << 32 | uint32_t(s.Y) << 2) ^
                             (uint64_t(onCurve) << 1) ^ uint64_t(selected);
        if (!drawn.insert(key).second)
            continue;
        PointMark(p, s.X, s.Y, onCurve, selected);
    }
}

void PaintSelectionFrame(QPainter& p, const qlr::TGlyphEditModel& model) {
    const qlr::TSelectionFrame frame = model.SelectionFrame();
    if (!frame.Visible)
        return;
    if (model.FrameType() == qlr::kFrameStretch) {
        const qlr::TStretchFrameShape shape = qlr::StretchFrameShape(frame);
        DashedRect(p, shape.Dashed.Left, shape.Dashed.Top, shape.Dashed.Right - 1,
                   shape.Dashed.Bottom - 1);
        for (const TIntRect& h : shape.Handles)
            FillBox(p, h, Qt::black);
        return;
    }
    const qlr::TRotateSkewFrameShape shape = qlr::RotateSkewFrameShape(frame);
    p.setPen(LinePen(Qt::black, Qt::SolidLine, 2));
    p.setBrush(Qt::NoBrush);
    for (const qlr::TQuarterArc& arc : shape.Corners)
        p.drawArc(QRectF(arc.Box.Left + kCentre, arc.Box.Top + kCentre,
                         arc.Box.Right - arc.Box.Left - 1, arc.Box.Bottom - arc.Box.Top - 1),
                  arc.StartDegrees * 16, arc.SpanDegrees * 16);
    // The bars are drawn with a two-pixel pen: a bar two pixels thick.
    const auto bar = [&](const TIntRect& r, bool horizontal) {
        if (horizontal)
            FillBox(p, {r.Left, r.Top, r.Right + 1, r.Top + 2}, Qt::black);
        else
            FillBox(p, {r.Left, r.Top, r.Left + 2, r.Bottom + 1}, Qt::black);
    };
    bar(shape.EdgeBars[0], true);
    bar(shape.EdgeBars[1], false);
    bar(shape.EdgeBars[2], true);
    bar(shape.EdgeBars[3], false);
}

void VerticalLine(QPainter& p, int32_t x, int32_t height) {
    p.drawLine(QLineF(x + kCentre, 0, x + kCentre, height));
}

void HorizontalLine(QPainter& p, int32_t y, int32_t width) {
    p.drawLine(QLineF(-1, y + kCentre, width + 1, y + kCentre));
}

void PaintMetricLines(QPainter& p, const qlr::TGlyphEditModel& model, int draggedLine) {
    const qlr::TViewMapping& view = model.View();
    const qlr::TMetricLines lines = model.MetricLines();
    const int32_t origin = view.PixelX(lines.OriginX);
    const int32_t advance = view.PixelX(lines.AdvanceX);
    if (origin == advance && draggedLine == 0) {
        p.setPen(LinePen(Qt::black, Qt::SolidLine));
        VerticalLine(p, origin, view.Height);
    } else {
        p.setPen(LinePen(Qt::black, Qt::DotLine));
        if (draggedLine != qlr::kMetricOrigin)
            VerticalLine(p, origin, view.Height);
        if (draggedLine != qlr::kMetricAdvance)
            VerticalLine(p, advance, view.Height);
    }
    const qlr::TFTfont& font = model.Font();
    if (!font.OS2)
        return;
    p.setPen(LinePen(Qt::black, Qt::SolidLine));
    HorizontalLine(p, view.PixelY(font.OS2->UsWinAscent), view.Width);
    HorizontalLine(p, view.PixelY(-double(font.OS2->UsWinDescent)), view.Width);
}

void PaintGuides(QPainter& p, const qlr::TGlyphEditModel& model,
                 const qlr::TEditInteraction& interaction) {
    const qlr::TViewMapping& view = model.View();
    const qlr::TGuideLines& guides = model.Guides();
    const bool moving = interaction.LineDragState() == 3;
    p.setPen(LinePen(kSilver, Qt::DashDotDotLine));
    for (size_t k = 0; k < guides.Horizontal().size(); ++k) {
        if (moving && interaction.DraggedHorizontalGuide() == int(k + 1))
            continue;
        const int32_t y = view.PixelY(guides.Horizontal()[k]);
        if (y >= 0 && y <= view.Height)
            HorizontalLine(p, y, view.Width);
    }
    for (size_t k = 0; k < guides.Vertical().size(); ++k) {
        if (moving && interaction.DraggedVerticalGuide() == int(k + 1))
            continue;
        const int32_t x = view.PixelX(guides.Vertical()[k]);
        if (x >= 0 && x <= view.Width)
            VerticalLine(p, x, view.Height);
    }
}

void PaintDragPreview(QPainter& p, const qlr::TGlyphEditModel& model,
                      const qlr::TDragPreview& preview) {
    using Kind = qlr::TDragPreview::Kind;
    const qlr::TViewMapping& view = model.View();
    switch (preview.Shape) {
    case Kind::None:
        return;
    case Kind::RubberBand:
    case Kind::MovedFrame:
    case Kind::StretchedFrame:
        DashedRect(p, preview.Rect.Left, preview.Rect.Top, preview.Rect.Right, preview.Rect.Bottom);
        return;
    case Kind::Quadrilateral: {
        QPolygonF q;
        for (const qlr::TScreenPoint& c : preview.Corners)
            q << QPointF(std::round(c.X) + kCentre, std::round(c.Y) + kCentre);
        p.setPen(LinePen(Qt::black, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(q);
        return;
    }
    case Kind::PointMarks:
        for (const qlr::TDragPreview::TMark& m : preview.Marks)
            PointMark(p, m.Position.X, m.Position.Y, m.OnCurve, true);
        return;
    case Kind::GuideLine:
    case Kind::MetricLine:
        p.setPen(LinePen(Qt::black,
                         preview.Shape == Kind::GuideLine ? Qt::DashDotDotLine : Qt::DotLine));
        if (preview.Horizontal)
            HorizontalLine(p, preview.LinePosition, view.Width);
        else
            VerticalLine(p, preview.LinePosition, view.Height);
        return;
    case Kind::NewGuide:
        // The silver line of a guide being pulled out of a ruler, drawn in
        // exclusive-or so it shows over white and black alike.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(LinePen(kSilver, Qt::DashDotDotLine));
        if (preview.Horizontal)
            HorizontalLine(p, preview.LinePosition, view.Width);
        else
            VerticalLine(p, preview.LinePosition, view.Height);
        Inverting(p);
        return;
    }
}

void PaintNewContour(QPainter& p, const qlr::TGlyphEditModel& model,
                     const qlr::TEditInteraction& interaction, bool closed) {
    const qlr::TNewContourPreview preview = qlr::BuildNewContourPreview(
        model.NewContour(), model.View(), interaction.NewContourMouse(), closed);
    p.setPen(LinePen(Qt::black, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    if (preview.Path.size() >= 2) {
        QPolygonF path;
        path.reserve(qsizetype(preview.Path.size()));
        for (const TDevicePoint& q : preview.Path)
            path << QPointF(q.X + kCentre, q.Y + kCentre);
        p.drawPolyline(path);
    }
    const auto mark = [&](TDevicePoint at, bool square, int size) {
        const QRectF box(at.X - size / 2 + kCentre, at.Y - size / 2 + kCentre, size - 1, size - 1);
        if (square)
            p.drawRect(box);
        else
            p.drawEllipse(box);
    };
    for (const qlr::TNewContourPreview::TMark& m : preview.Marks)
        mark(m.Position, m.OnCurve, m.First ? 4 : 6);
    mark(preview.Mouse, true, 6);
}

} // namespace

void PaintGlyphLayer(QImage& image, const qlr::TGlyphEditModel& model, int gridDistance,
                     qreal devicePixelRatio) {
    const qlr::TViewMapping& view = model.View();
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const TDeviceView d = DeviceView(view, ratio);
    const QSize size(std::max(1, d.Width), std::max(1, d.Height));
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        PaintDesignSpaceShading(p, d);
    }
    PaintDotGrid(image, view, d, gridDistance, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (ratio == 1) {
        // The model's polygons are already those of the device.
        FillPolygons(p, model.Polygons());
    } else {
        const qlr::TGlyphOutline outline = model.DisplayedOutline();
        qlr::TPixelCoordinatesGlyphSimple raster;
        raster.ScaleX = raster.ScaleY = d.Scale;
        raster.OriginX = d.OriginX;
        raster.OriginY = d.OriginY;
        raster.ClipRect = {-1, -1, d.Width + 1, d.Height + 1};
        try {
            raster.AddGlyphPoints(outline.Points, outline.EndPoints);
            FillPolygons(p, raster.BuildPolygons());
        } catch (const qlr::TRasterError&) {
            // Beyond the device range at this zoom: nothing to fill.
        }
    }
    p.end();
    image.setDevicePixelRatio(ratio);
}

void PaintOverlays(QPainter& p, const qlr::TGlyphEditModel& model,
                   const qlr::TEditInteraction& interaction, const TOverlayOptions& options) {
    namespace ts = qlr::tool_state;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    Inverting(p);
    const uint8_t state = model.ToolState();
    // During a drag the selection shows as the drag's own feedback (or, with
    // live redraw, as the moved glyph itself).
    if (!model.LiveOffset()) {
        if (model.ContourMode()) {
            if (state != ts::kMovingContours && state != ts::kDraggingHandle)
                PaintSelectionFrame(p, model);
        } else if (state != ts::kMovingPoints) {
            PaintPointMarks(p, model);
        }
    }
    const bool movingLine = interaction.LineDragState() == 3;
    if (options.ShowBearings)
        PaintMetricLines(p, model, movingLine ? interaction.DraggedMetricLine() : 0);
    Normal(p);
    PaintGuides(p, model, interaction);
    Inverting(p);
    PaintDragPreview(p, model, interaction.Preview());
    if (state == ts::kNewContour)
        PaintNewContour(p, model, interaction, options.NewContourClosed);
    p.restore();
}
