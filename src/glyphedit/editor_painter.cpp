/*
 * Paints the glyph editor's picture in two passes. PaintGlyphLayer draws, in device pixels, what
 * changes only with the outline, the view or the grid: white paper, silver outside the design
 * space, the dot grid, and the filled glyph with a silver edge. PaintOverlays draws on a copy of
 * that layer in logical pixels: the selection frame, point marks, metric lines, guides, drag
 * feedback and the new contour. Most overlays invert pixels, either through the painter's raster
 * operations or through TPixelInverter writing the image's words directly. This makes them show on
 * black and white alike, and makes them cancel when drawn twice in one place.
 */
#include "glyphedit/editor_painter.h"

#include "font/font.h"
#include "glyphedit/glyph_fill.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "glyphedit/model/interaction.h"
#include "glyphedit/model/new_contour_preview.h"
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
    // Zoom is taken as thousandths of a logical pixel per font unit: zoom 250 at ratio 2 gives 0.5
    // device pixels per unit.
    d.Scale = view.Zoom / 1000.0 * ratio;
    // Positions are rounded after scaling, so at ratio 1.5 a logical origin of 100 lands on device
    // pixel 150.
    d.OriginX = qlr::RoundToInt(view.RasterOriginX() * ratio);
    d.OriginY = qlr::RoundToInt(view.RasterOriginY() * ratio);
    d.Width = qlr::RoundToInt(view.Width * ratio);
    d.Height = qlr::RoundToInt(view.Height * ratio);
    return d;
}

// Fills a device rectangle (inclusive corners) clipped to the image.
void FillDevice(QImage& image, QRect r, QRgb colour) {
    // Callers may pass rectangles that reach past the image; only the part inside is filled. The
    // fill ends at right() + 1 because QRect's right edge is inclusive.
    r = r.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, colour);
    }
}

// Silver everywhere outside the design space (-16384 ... 16383 font units).
void PaintDesignSpaceShading(QImage& image, const TDeviceView& d) {
    // l, t, r and b are the device positions of the design-space edges. Each strip is filled only
    // when its edge lies inside the clip, which reaches one pixel past the view on every side. The
    // strips overlap at the corners, which does no harm because all of them are silver.
    const int32_t l = qlr::RoundToInt(d.OriginX + qlr::TViewMapping::kDesignMin * d.Scale);
    const int32_t t = qlr::RoundToInt(d.OriginY + qlr::TViewMapping::kDesignMin * d.Scale);
    const int32_t r = qlr::RoundToInt(d.OriginX + qlr::TViewMapping::kDesignMax * d.Scale);
    const int32_t b = qlr::RoundToInt(d.OriginY + qlr::TViewMapping::kDesignMax * d.Scale);
    const QRect clip(-1, -1, d.Width + 2, d.Height + 2);
    const QRgb silver = kSilver.rgb();
    if (l > clip.left())
        FillDevice(image, QRect(QPoint(clip.left(), clip.top()), QPoint(l - 1, clip.bottom())),
                   silver);
    if (t > clip.top())
        FillDevice(image, QRect(QPoint(clip.left(), clip.top()), QPoint(clip.right(), t - 1)),
                   silver);
    if (r < clip.right())
        FillDevice(image, QRect(QPoint(r + 1, clip.top()), QPoint(clip.right(), clip.bottom())),
                   silver);
    if (b < clip.bottom())
        FillDevice(image, QRect(QPoint(clip.left(), b + 1), QPoint(clip.right(), clip.bottom())),
                   silver);
}

// One gray dot (a logical pixel) at every font position whose coordinates
// are both multiples of the spacing, when a step spans more than 4 pixels.
void PaintDotGrid(QImage& image, const qlr::TViewMapping& view, const TDeviceView& d,
                  int gridDistance, qreal ratio) {
    // A grid step spans gridDistance × Zoom / 1000 logical pixels. Spacing 50 at zoom 100 gives 5,
    // so the grid shows; at zoom 80 it gives 4, so it does not. The default host returns -50,
    // which means no grid.
    if (gridDistance <= 0 || !(gridDistance * view.Zoom / 1000.0 > 4))
        return;
    const double g = gridDistance;
    // Finds the font range in view, widened by 5 logical pixels. Because y flips, the lower font y
    // comes from the bottom-right corner. x0 to x1 and y0 to y1 count grid steps.
    const qlr::TFontPoint topLeft = view.ScreenToFont(-5, -5);
    const qlr::TFontPoint bottomRight = view.ScreenToFont(view.Width + 5, view.Height + 5);
    const double x0 = std::ceil(topLeft.X / g), x1 = std::floor(bottomRight.X / g);
    const double y0 = std::ceil(bottomRight.Y / g), y1 = std::floor(topLeft.Y / g);
    if (x1 < x0 || y1 < y0)
        return;
    // The dot is floor(ratio) device pixels square and never less than one: 1 at ratio 1.5, 2 × 2
    // at ratio 2.
    const int dot = std::max(1, int(std::floor(ratio)));
    const QRgb gray = kGray.rgb();
    // The columns are worked out once, and each visible row then writes gray at all of them. A dot
    // that lies partly outside the image is clipped pixel by pixel.
    std::vector<int32_t> columns;
    for (double i = x0; i <= x1; ++i) {
        const int32_t x = qlr::RoundToInt(i * g * d.Scale + d.OriginX);
        for (int k = 0; k < dot; ++k)
            if (x + k >= 0 && x + k < image.width())
                columns.push_back(x + k);
    }
    for (double j = y0; j <= y1; ++j) {
        // Negated because font y grows upward while image rows grow downward.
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
void FillPolygons(QImage& image, const qlr::TPolygons& polygons) {
    if (polygons.Count() == 0)
        return;
    // The stride is counted in 32-bit pixels, which holds for the RGB32 image that PaintGlyphLayer
    // makes.
    const TPixelBuffer buffer{reinterpret_cast<uint32_t*>(image.bits()), image.width(),
                              image.height(), image.bytesPerLine() / 4};
    FillWinding(buffer, polygons, qRgb(0, 0, 0));
    DrawPolygonEdges(buffer, polygons, kSilver.rgb());
}

// ---------------------------------------------------------------------------
// Overlays (logical pixels)

// Lines and outlines sit on pixel centres, so a one-pixel pen covers exactly
// one row or column of logical pixels at any pixel ratio.
constexpr double kCentre = 0.5;

// The inverting pen of old (not-xor) in exclusive-or terms: a black pen
// inverts, a gray one (128, 128, 128) turns white into that gray.
constexpr QRgb kInvert = 0x00FFFFFF;
// Per channel, 0xFF ^ 0x7F = 0x80, so white becomes 128 gray and black becomes 127. A second pass
// restores the pixel.
constexpr QRgb kGrayInvert = 0x007F7F7F;

void Inverting(QPainter& p) {
    // The result is NOT (source XOR destination). A black pen gives NOT destination, which is a
    // full inversion. A 128 gray pen turns white into NOT 0x7F = 0x80, which matches kInvert and
    // kGrayInvert on the pixels.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

void Normal(QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QPen LinePen(const QColor& colour, Qt::PenStyle style, qreal width = 1) {
    // Flat caps keep a line to its end points instead of stretching it by half the pen width at
    // each end.
    return QPen(colour, width, style, Qt::FlatCap, Qt::MiterJoin);
}

// Marks and handles are many small solid shapes: they are inverted on the
// picture's pixels directly, which costs a fraction of a painter call each.
class TPixelInverter {
public:
    // bits() is taken once here. In PaintOverlays an inverter exists only while no painter is open
    // on the frame.
    explicit TPixelInverter(QImage& image)
        : image_(image), ratio_(image.devicePixelRatio()), bits_(image.bits()),
          stride_(image.bytesPerLine()) {}

    // A logical box with exclusive right and bottom edges.
    void Box(const TIntRect& r, QRgb mask) {
        const QRect d = Device(r.Left, r.Top, r.Right, r.Bottom);
        for (int y = d.top(); y <= d.bottom(); ++y) {
            QRgb* line = Line(y);
            for (int x = d.left(); x <= d.right(); ++x)
                line[x] ^= mask;
        }
    }
    // The one-pixel border of a box, each pixel once.
    void Border(const TIntRect& r, QRgb mask) {
        // The sides skip the top and bottom rows, and the right side is left out for a
        // one-pixel-wide box, so no pixel is inverted twice. A 7 × 7 box inverts 7 + 7 + 5 + 5 =
        // 24 pixels.
        const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
        if (w <= 0 || h <= 0)
            return;
        Box({r.Left, r.Top, r.Right, r.Top + 1}, mask);
        if (h > 1)
            Box({r.Left, r.Bottom - 1, r.Right, r.Bottom}, mask);
        if (h > 2) {
            Box({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, mask);
            if (w > 1)
                Box({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, mask);
        }
    }
    // A shape given as a mask image (black where it covers) at a logical position.
    void Shape(const QImage& shape, int32_t x, int32_t y, QRgb mask) {
        // Only the position is scaled, because CircleShape already makes the shape in device
        // pixels at this ratio. A shape pixel counts as covered when its colour bits are all zero,
        // whatever its alpha byte.
        const int left = qRound(x * ratio_), top = qRound(y * ratio_);
        for (int sy = 0; sy < shape.height(); ++sy) {
            const int py = top + sy;
            if (py < 0 || py >= image_.height())
                continue;
            const QRgb* in = reinterpret_cast<const QRgb*>(shape.constScanLine(sy));
            QRgb* line = Line(py);
            for (int sx = 0; sx < shape.width(); ++sx) {
                const int px = left + sx;
                if (px >= 0 && px < image_.width() && (in[sx] & 0xFFFFFF) == 0)
                    line[px] ^= mask;
            }
        }
    }
    qreal Ratio() const { return ratio_; }

private:
    QRect Device(int32_t l, int32_t t, int32_t r, int32_t b) const {
        // Turns exclusive logical edges into inclusive device ones. A box from 10 to 17 at ratio
        // 1.5 gives device pixels 15 to qRound(25.5) - 1 = 25. The result is clipped to the image.
        const QRect d(QPoint(qRound(l * ratio_), qRound(t * ratio_)),
                      QPoint(qRound(r * ratio_) - 1, qRound(b * ratio_) - 1));
        return d.intersected(image_.rect());
    }
    // Rows are found through bytesPerLine, which may be more than width × 4.
    QRgb* Line(int y) { return reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_); }

    QImage& image_;
    const qreal ratio_;
    uchar* bits_;
    const qsizetype stride_;
};

// The circle of an off-curve mark in its 7 x 7 box, outlined or filled, as
// the painter draws it at the pixel ratio.
const QImage& CircleShape(qreal ratio, bool filled) {
    struct TCache {
        qreal ratio = 0;
        QImage outline, disc;
    };
    // A single static cache, rebuilt only when the ratio differs from the last call's. The
    // returned reference stays valid until that happens.
    static TCache cache;
    if (cache.ratio != ratio) {
        const int size = qCeil(7 * ratio);
        for (QImage* shape : {&cache.outline, &cache.disc}) {
            *shape = QImage(size, size, QImage::Format_RGB32);
            shape->fill(Qt::white);
            QPainter p(shape);
            // Without antialiasing every pixel is pure black or white, which is what Shape's
            // covered test expects.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.scale(ratio, ratio);
            if (shape == &cache.disc) {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawEllipse(QRectF(0, 0, 7, 7));
            } else {
                p.setPen(LinePen(Qt::black, Qt::SolidLine));
                p.setBrush(Qt::NoBrush);
                // The outline runs through pixel centres and is 6 wide, so a one-pixel pen covers
                // the edge pixels of the 7 × 7 box.
                p.drawEllipse(QRectF(kCentre, kCentre, 6, 6));
            }
        }
        cache.ratio = ratio;
    }
    return filled ? cache.disc : cache.outline;
}

// A point mark as the point-mode display shows it.
void PointMark(TPixelInverter& pixels, int32_t x, int32_t y, bool onCurve, bool selected) {
    if (onCurve) {
        // A 7 × 7 box centred on the point, from x - 3 to x + 3, with the right edge exclusive. A
        // selected mark is solid gray. Any other mark is an inverted border plus an inverted 3 × 3
        // centre, with a ring between them left as it was.
        const TIntRect box{x - 3, y - 3, x + 4, y + 4};
        if (selected) {
            pixels.Box(box, kGrayInvert);
        } else {
            pixels.Border(box, kInvert);
            pixels.Box({x - 1, y - 1, x + 2, y + 2}, kInvert);
        }
        return;
    }
    // Off-curve marks are circles in the same 7 × 7 box, filled and gray when selected.
    pixels.Shape(CircleShape(pixels.Ratio(), selected), x - 3, y - 3,
                 selected ? kGrayInvert : kInvert);
}

void PaintPointMarks(TPixelInverter& pixels, const qlr::TGlyphEditModel& model) {
    const qlr::TViewMapping& view = model.View();
    const qlr::TGlyphOutline outline = model.Outline();
    const std::span<const uint16_t> selection = model.SelectedPoints().Numbers();
    // A second inverting mark at the same place would cancel the first, so a
    // place shows one mark of each kind and selection state.
    std::unordered_set<uint64_t> drawn;
    drawn.reserve(outline.Points.size());
    // The selection holds ascending 1-based point numbers and is walked in step with i. For
    // selection {2, 5} at i = 3 (point 4), next moves past 2 and stops at 5, which is not 4, so
    // the point is unselected. The walk comes before the off-curve skip, so it never falls behind.
    size_t next = 0; // the selection is ascending
    for (size_t i = 0; i < outline.Points.size(); ++i) {
        while (next < selection.size() && selection[next] < i + 1)
            ++next;
        const bool selected = next < selection.size() && selection[next] == i + 1;
        const qlr::TGlyphPoint& pt = outline.Points[i];
        const bool onCurve = pt.OnCurve != 0;
        if (!onCurve && !model.ShowAllPoints())
            continue;
        const TDevicePoint s = view.FontToPixel(pt.X, pt.Y);
        // Points outside the view get no mark. The bounds include Width and Height.
        if (s.X < 0 || s.X > view.Width || s.Y < 0 || s.Y > view.Height)
            continue;
        // X fills bits 34 and up, Y fills bits 2 to 33, then come the on-curve bit and the
        // selected bit. Both coordinates are non-negative after the check above.
        const uint64_t key = uint64_t(uint32_t(s.X)) << 34 | uint64_t(uint32_t(s.Y)) << 2 |
                             uint64_t(onCurve) << 1 | uint64_t(selected);
        if (!drawn.insert(key).second)
            continue;
        PointMark(pixels, s.X, s.Y, onCurve, selected);
    }
}

// The frame's solid parts: the stretch handles, or the rotation frame's edge
// bars (drawn with a two-pixel pen of old: bars two pixels thick).
void PaintFrameHandles(TPixelInverter& pixels, const qlr::TGlyphEditModel& model,
                       const qlr::TSelectionFrame& frame) {
    if (model.FrameType() == qlr::kFrameStretch) {
        for (const TIntRect& h : qlr::StretchFrameShape(frame).Handles)
            pixels.Box(h, kInvert);
        return;
    }
    const qlr::TRotateSkewFrameShape shape = qlr::RotateSkewFrameShape(frame);
    for (size_t k = 0; k < 4; ++k) {
        const TIntRect& r = shape.EdgeBars[k];
        // Even bars are top and bottom, odd ones are left and right. The bar's Right or Bottom is
        // taken as its last pixel, hence the + 1. Each bar reaches two pixels in from its top or
        // left edge.
        if (k % 2 == 0) // top and bottom
            pixels.Box({r.Left, r.Top, r.Right + 1, r.Top + 2}, kInvert);
        else
            pixels.Box({r.Left, r.Top, r.Left + 2, r.Bottom + 1}, kInvert);
    }
}

// The outline of the rectangle from (l, t) to (r, b), both inclusive.
void DashedRect(QPainter& p, int32_t l, int32_t t, int32_t r, int32_t b) {
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    p.setPen(LinePen(Qt::black, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // A rectangle with zero width or height is drawn as one line. Otherwise the rectangle runs
    // through pixel centres: l = 10 and r = 14 give edges at 10.5 and 14.5, covering columns 10
    // and 14.
    if (l == r || t == b) {
        p.drawLine(QLineF(l + kCentre, t + kCentre, r + kCentre, b + kCentre));
        return;
    }
    p.drawRect(QRectF(l + kCentre, t + kCentre, r - l, b - t));
}

// The frame's lines: the dashed rectangle, or the rotation frame's corner arcs.
void PaintFrameLines(QPainter& p, const qlr::TGlyphEditModel& model,
                     const qlr::TSelectionFrame& frame) {
    if (model.FrameType() == qlr::kFrameStretch) {
        const TIntRect dashed = qlr::StretchFrameShape(frame).Dashed;
        // The frame's Right and Bottom are exclusive, while DashedRect takes inclusive corners.
        DashedRect(p, dashed.Left, dashed.Top, dashed.Right - 1, dashed.Bottom - 1);
        return;
    }
    p.setPen(LinePen(Qt::black, Qt::SolidLine, 2));
    p.setBrush(Qt::NoBrush);
    for (const qlr::TQuarterArc& arc : qlr::RotateSkewFrameShape(frame).Corners)
        p.drawArc(QRectF(arc.Box.Left + kCentre, arc.Box.Top + kCentre,
                         arc.Box.Right - arc.Box.Left - 1, arc.Box.Bottom - arc.Box.Top - 1),
                  arc.StartDegrees * 16, arc.SpanDegrees * 16);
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
    // With a zero advance both lines fall on one column, and two inverting lines there would
    // cancel, so one solid line is drawn instead. While a line is being dragged it is left out
    // here and the drag preview draws it.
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
    // UsWinDescent counts downward from the baseline, so it is drawn at its negated value.
    HorizontalLine(p, view.PixelY(-double(font.OS2->UsWinDescent)), view.Width);
}

void PaintGuides(QPainter& p, const qlr::TGlyphEditModel& model,
                 const qlr::TEditInteraction& interaction) {
    const qlr::TViewMapping& view = model.View();
    const qlr::TGuideLines& guides = model.Guides();
    const bool moving = interaction.LineDragState() == 3;
    p.setPen(LinePen(kSilver, Qt::DashDotDotLine));
    for (size_t k = 0; k < guides.Horizontal().size(); ++k) {
        // The dragged guide numbers are 1-based. The guide being moved is left to the drag
        // preview.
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
    case Kind::PointMarks: // drawn on the pixels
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
    // A polyline needs at least two points.
    if (preview.Path.size() >= 2) {
        QPolygonF path;
        path.reserve(qsizetype(preview.Path.size()));
        for (const TDevicePoint& q : preview.Path)
            path << QPointF(q.X + kCentre, q.Y + kCentre);
        p.drawPolyline(path);
    }
    const auto mark = [&](TDevicePoint at, bool square, int size) {
        // size / 2 is integer division. Size 6 covers x - 3 to x + 2 and size 4 covers x - 2 to x
        // + 1, all through pixel centres.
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
    // The image is at least 1 × 1 even for an empty view. RGB32 is required because the painting
    // writes 32-bit pixels directly.
    const QSize size(std::max(1, d.Width), std::max(1, d.Height));
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    // The painting below works in device pixels. The real ratio is set only at the end, and
    // RenderFrame compares against it to decide whether the layer is stale.
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    PaintDesignSpaceShading(image, d);
    PaintDotGrid(image, view, d, gridDistance, ratio);
    if (ratio == 1) {
        // The model's polygons are already those of the device.
        FillPolygons(image, model.Polygons());
    } else {
        // Otherwise the displayed outline is rasterised again at device scale, clipped one pixel
        // beyond the view like the shading.
        const qlr::TGlyphOutline outline = model.DisplayedOutline();
        qlr::TPixelCoordinatesGlyphSimple raster;
        raster.ScaleX = raster.ScaleY = d.Scale;
        raster.OriginX = d.OriginX;
        raster.OriginY = d.OriginY;
        raster.ClipRect = {-1, -1, d.Width + 1, d.Height + 1};
        try {
            raster.AddGlyphPoints(outline.Points, outline.EndPoints);
            FillPolygons(image, raster.BuildPolygons());
        } catch (const qlr::TRasterError&) {
            // Beyond the device range at this zoom: nothing to fill.
        }
    }
    image.setDevicePixelRatio(ratio);
}

void PaintOverlays(QImage& frame, const qlr::TGlyphEditModel& model,
                   const qlr::TEditInteraction& interaction, const TOverlayOptions& options) {
    namespace ts = qlr::tool_state;
    const uint8_t state = model.ToolState();
    // During a drag the selection shows as the drag's own feedback (or, with
    // live redraw, as the moved glyph itself).
    const bool frameShown = !model.LiveOffset() && model.ContourMode() &&
                            state != ts::kMovingContours && state != ts::kDraggingHandle;
    const bool marksShown =
        !model.LiveOffset() && !model.ContourMode() && state != ts::kMovingPoints;
    const qlr::TSelectionFrame selection =
        frameShown ? model.SelectionFrame() : qlr::TSelectionFrame{};
    {
        // The pixel pass has its own scope, which ends before the painter opens the frame. A new
        // inverter is made only after p.end().
        TPixelInverter pixels(frame);
        if (selection.Visible)
            PaintFrameHandles(pixels, model, selection);
        if (marksShown)
            PaintPointMarks(pixels, model);
    }
    QPainter p(&frame);
    // Without antialiasing, every line pixel is inverted wholly or not at all, so the exclusive-or
    // arithmetic above holds.
    p.setRenderHint(QPainter::Antialiasing, false);
    Inverting(p);
    if (selection.Visible)
        PaintFrameLines(p, model, selection);
    // While LineDragState is 3, the dragged metric line is left out because the drag preview draws
    // it.
    const bool movingLine = interaction.LineDragState() == 3;
    if (options.ShowBearings)
        PaintMetricLines(p, model, movingLine ? interaction.DraggedMetricLine() : 0);
    // Guides are the only overlay drawn in normal mode, as opaque silver. Inverting mode comes
    // back for the drag preview and the new contour.
    Normal(p);
    PaintGuides(p, model, interaction);
    Inverting(p);
    PaintDragPreview(p, model, interaction.Preview());
    if (state == ts::kNewContour)
        PaintNewContour(p, model, interaction, options.NewContourClosed);
    p.end();
    // The marks of the points being dragged, where the mouse has taken them.
    const qlr::TDragPreview& preview = interaction.Preview();
    if (preview.Shape == qlr::TDragPreview::Kind::PointMarks) {
        TPixelInverter pixels(frame);
        for (const qlr::TDragPreview::TMark& m : preview.Marks)
            PointMark(pixels, m.Position.X, m.Position.Y, m.OnCurve, true);
    }
}
