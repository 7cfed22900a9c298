#pragma once

#include "app/print_layout.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <vector>

class QPrinter;

namespace qlr {
class TFTfont;
}

// One glyph sheet print run on a printer: the header of every page, then one
// cell per glyph with its name in a caption strip, the glyph below it and the
// cell borders. The caller drives it glyph by glyph, so that it can show
// progress and take a Cancel between two glyphs.
class TGlyphSheetJob {
public:
    // glyphs: the 1-based glyph numbers to print, in order.
    TGlyphSheetJob(const qlr::TFTfont& font, const QString& fileName, double pointSize,
                   std::vector<int> glyphs, bool selection);

    // Starts the document (title, page 1 and its header); false when the
    // printer could not start.
    bool Begin(QPrinter& printer);
    // Prints the next glyph (starting a page when it needs one); false once
    // every glyph is printed.
    bool PrintNext();
    // Ends the document, or throws the job away when aborted.
    void End(bool abort);

    int Count() const { return int(glyphs_.size()); }
    int Printed() const { return next_; }
    int Page() const { return page_; }
    int Pages() const { return pages_; }
    // False once a glyph with an outline could not be drawn.
    bool AllDrawn() const { return allDrawn_; }
    const print_layout::TGeometry& Geometry() const { return geometry_; }
    QString Title() const;

private:
    void DrawHeader(int top);
    void DrawCell(int k);

    const qlr::TFTfont& font_;
    QString fileName_;
    double pointSize_;
    std::vector<int> glyphs_;
    bool selection_;
    QPrinter* printer_ = nullptr;
    QPainter painter_;
    print_layout::TGeometry geometry_;
    QFont headerFont_;
    QFont captionFont_;
    int borderWidth_ = 1;
    int next_ = 0;
    int page_ = 0;
    int pages_ = 1;
    int pageOffset_ = 0;
    bool allDrawn_ = true;
};

// The print-job font of the header and the captions ("Times New Roman",
// whatever serif face stands in for it here).
QFont PrintTextFont(int points);
