#pragma once

#include "app/overview_model.h"

#include <QFont>

class QImage;

// How the overview draws its cells: the caption settings, the glyph size in
// points, the caption font and the screen resolution glyphs are scaled for.
struct TOverviewLook {
    TCaptionType captionType = TCaptionType::PostscriptName;
    bool hexOffsets = true;
    bool useColor = true;
    double glyphSize = 26;
    QFont captionFont;
    int dpiX = 96;
    int dpiY = 96;

    // From the program's settings.
    static TOverviewLook FromSettings(const QFont& captionFont, int dpiX, int dpiY);
};

// The caption strip's height for a font: the height of a sample text plus 1.
int CaptionHeightFor(const QFont& font);

// Draws every cell in view into image (which the caller sized to the model's
// image size): glyph, caption strip with its marker and text, the cell's
// bottom and right grid lines; selected cells inverted. A glyph that cannot be
// drawn leaves its cell red; the result is false then.
bool RenderOverview(QImage& image, TOverviewModel& model, const TOverviewLook& look);

// Inverts one cell of a rendered image in place, as a selection change shows.
void InvertCell(QImage& image, const TOverviewModel& model, int index);
