/*
 * Prints a glyph sheet on a QPrinter through one QPainter. Begin works out the layout geometry and
 * page count from the printer's DPI and size, opens the painter and draws the first page's header.
 * Each PrintNext call then draws one cell through DrawCell, which starts a new page with its own
 * header whenever the cell's place lies on a later page. End closes the painter, aborting the
 * printer first when asked. The painter, page counter, page offset and next index are shared
 * between these calls, so Begin must come first and End last.
 */
#include "app/print_job.h"

#include "font/font.h"
#include "platform/qtgui/qpainter_canvas.h"
#include "platform/version_info.h"

#include <QFontMetrics>
#include <QPrinter>
#include <algorithm>

using print_layout::RoundHalfEven;

// The size is clamped to at least one point, so a zero or negative caption size from the geometry
// still yields a usable font.
QFont PrintTextFont(int points) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(std::max(points, 1));
    return font;
}

TGlyphSheetJob::TGlyphSheetJob(const qlr::TFTfont& font, const QString& fileName, double pointSize,
                               std::vector<int> glyphs, bool selection)
    : font_(font), fileName_(fileName), pointSize_(pointSize), glyphs_(std::move(glyphs)),
      selection_(selection) {}

QString TGlyphSheetJob::Title() const {
    return QString::fromStdString(print_layout::JobTitle(qlr::ProgramVersionInfo().FileVersion,
                                                         fileName_.toStdString(), selection_));
}

bool TGlyphSheetJob::Begin(QPrinter& printer) {
    printer_ = &printer;
    // The page is measured in printer device units, so every later position and size is in printer
    // pixels.
    const print_layout::TPage page{printer.logicalDpiX(), printer.width(), printer.height()};
    geometry_ = print_layout::Geometry(pointSize_, page);
    pages_ = print_layout::PageCount(Count(), geometry_);
    // Borders stay visible on fine printers: about half a point wide.
    borderWidth_ = std::max(1, RoundHalfEven(page.dpi / 150.0));
    printer.setDocName(Title());
    // When begin fails the painter stays inactive, and PrintNext and End then do nothing.
    if (!painter_.begin(&printer))
        return false;
    headerFont_ = PrintTextFont(12);
    captionFont_ = PrintTextFont(geometry_.captionPoints);
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setFont(headerFont_);
    page_ = 1;
    DrawHeader(10);
    // The caption font is left set for the cells; DrawCell switches to the header font only for a
    // new page's header.
    painter_.setFont(captionFont_);
    return true;
}

void TGlyphSheetJob::DrawHeader(int top) {
    painter_.setFont(headerFont_);
    const QString text = QString::fromStdString(
        print_layout::HeaderText(fileName_.toStdString(), Count(), pointSize_, page_, pages_));
    painter_.drawText(10, top + painter_.fontMetrics().ascent(), text);
}

bool TGlyphSheetJob::PrintNext() {
    // Stops when nothing is left, and when not even one cell fits a page, which would otherwise
    // start pages without end.
    if (!painter_.isActive() || next_ >= Count() || geometry_.PerPage() <= 0)
        return false;
    DrawCell(next_);
    ++next_;
    // For three glyphs the calls return true, true, false, so a plain loop on this result stops
    // after the last glyph.
    return next_ < Count();
}

void TGlyphSheetJob::DrawCell(int k) {
    const print_layout::TGeometry& g = geometry_;
    const print_layout::TCellPlace place = print_layout::CellPlace(k, g);
    if (place.page != page_) {
        printer_->newPage();
        painter_.setBrush(Qt::white);
        painter_.setPen(QPen(Qt::black, 1));
        ++page_;
        painter_.setFont(headerFont_);
        DrawHeader(painter_.fontMetrics().height());
        painter_.setFont(captionFont_);
        // Cells come in order and their raw y runs on across pages, so the first cell of a new
        // page fixes the offset that the later cells subtract.
        pageOffset_ = place.rawY;
    }
    const int S = g.cellSide, C = g.captionHeight, w = borderWidth_;
    const int x = place.x;
    const int y = place.rawY - pageOffset_ + g.headerHeight;
    const int glyph = glyphs_[size_t(k)];

    // The glyph, kept inside its square.
    {
        painter_.save();
        painter_.setPen(QPen(Qt::black, 1));
        painter_.setBrush(Qt::black);
        qlr::TQPainterCanvas canvas(painter_);
        const qlr::TIntRect clip{x - 1, y + C - 1, x + S - 1, y + C + S - 1};
        painter_.setClipRect(QRect(QPoint(clip.Left, clip.Top), QPoint(clip.Right, clip.Bottom)));
        const double h = g.glyphHeight;
        // The glyph's origin sits a quarter of the height in from the left and half down the
        // square: a height of 80 puts it at x + 20, y + C + 40.
        const bool drawn = font_.DrawGlyph(glyph, canvas, clip, x + RoundHalfEven(h / 4),
                                           y + C + RoundHalfEven(h / 2), h);
        // A glyph without an outline (a space) has nothing to draw.
        const bool hasOutline = font_.Glyf && font_.Glyf->GetGlyphType(glyph) != -2 &&
                                font_.Glyf->GetGlyphBounds(glyph) != qlr::TIntBox{};
        // Only a failed glyph that has an outline counts; type -2 or an empty bounds box counts as
        // having none.
        if (!drawn && hasOutline)
            allDrawn_ = false;
        painter_.restore();
    }

    // The caption strip with the glyph's name.
    painter_.setBrush(Qt::white);
    painter_.setPen(QPen(Qt::black, w));
    painter_.drawRect(QRect(QPoint(x - 1, y - 1), QPoint(x + S - 1, y + C - 1)));
    qlr::TNameFormat2 name;
    std::string text;
    // Without a post table or a name for the glyph, the caption stays empty.
    if (font_.HasPost && font_.Post && font_.Post->GetGlyphName(glyph, name))
        text = name.Text;
    const QFontMetrics metrics = painter_.fontMetrics();
    const print_layout::TCaptionFit fit =
        print_layout::FitCaption(text, S, [&metrics](const std::string& t) {
            return metrics.horizontalAdvance(QString::fromStdString(t));
        });
    painter_.drawText(x + fit.offset, y + 1 + metrics.ascent(), QString::fromStdString(fit.text));

    // Borders: bottom and right of every cell, left of the first of a row.
    painter_.drawPolyline(QPolygon({QPoint(x, y + C + S - 1), QPoint(x + S - w, y + C + S - 1),
                                    QPoint(x + S - w, y), QPoint(x + S - w, y + 1)}));
    // Only the first column draws a left border, because each cell's right border serves as its
    // neighbour's left one.
    if (k % g.across == 0)
        painter_.drawPolyline(
            QPolygon({QPoint(x - 1, y + C + S - 1), QPoint(x - 1, y), QPoint(x - 1, y + w)}));
}

void TGlyphSheetJob::End(bool abort) {
    if (!painter_.isActive())
        return;
    if (abort)
        printer_->abort();
    painter_.end();
}
