#pragma once

#include "app/overview_model.h"

#include <QFont>
#include <QRgb>

class QImage;

// How the overview draws its cells: the caption settings, the glyph size in
// points, the caption font and the screen resolution glyphs are scaled for.
struct TOverviewLook {
    TCaptionType captionType = TCaptionType::PostscriptName;
    bool hexOffsets = true;
    bool useColor = true;
    // Glyphs antialiased; off, they are filled pixel by pixel as the editor draws.
    bool smooth = false;
    double glyphSize = 26;
    QFont captionFont;
    int dpiX = 96;
    int dpiY = 96;

    // From the program's settings.
    static TOverviewLook FromSettings(const QFont& captionFont, int dpiX, int dpiY);
};

// The caption strip's height for a font: the height of a sample text plus 1.
int CaptionHeightFor(const QFont& font);

// An image for the overview of a size in logical pixels, with as many device
// pixels as the ratio asks (2 at 200 % scaling).
QImage OverviewImage(QSize logicalSize, qreal ratio);

// The grey of a caption name that the font does not store.
QRgb DerivedNameColor();

// Draws every cell in view into image (which the caller sized to the model's
// image size, times the image's device pixel ratio): glyph, caption strip with
// its marker and text, the cell's bottom and right grid lines; selected cells
// inverted. Glyphs are drawn at the device resolution; the layout is in
// logical pixels. A glyph that cannot be drawn leaves its cell red; the
// result is false then.
bool RenderOverview(QImage& image, TOverviewModel& model, const TOverviewLook& look);

// Inverts one cell of a rendered image in place, as a selection change shows.
void InvertCell(QImage& image, const TOverviewModel& model, int index);
