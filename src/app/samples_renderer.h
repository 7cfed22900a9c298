#pragma once

#include <QColor>

class QImage;
class TOverviewModel;

// How the samples strip draws: the glyph size in points, the colours and the
// screen resolution glyphs are scaled for.
struct TSamplesLook {
    double glyphSize = 28;
    QColor background; // the cells' face (the system's button face)
    QColor glyph = QColor(0, 0, 128);
    int dpiX = 96;
    int dpiY = 96;
};

// Draws the cells in view of the model (its font, cell size, image size and
// first row; cells have no caption strip) into image, which the caller sized
// to the model's image: each glyph centred for its size in a cell of the face
// colour with a black bottom and right edge. A glyph that cannot be drawn
// leaves its cell empty.
void RenderSamples(QImage& image, const TOverviewModel& model, const TSamplesLook& look);
