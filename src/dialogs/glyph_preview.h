#pragma once

#include <QImage>
#include <QString>

namespace qlr {
class TFTfont;
}

// One glyph (0-based, clamped to the font's glyphs) drawn black on white in
// an image of the given size, at the size the preview boxes of the table
// dialogs use.
QImage GlyphPreview(const qlr::TFTfont& font, int glyph, QSize size);
// The caption of a glyph's preview: " [glyph] name ".
QString GlyphPreviewCaption(int glyph, const QString& name);
// The clamped glyph number a preview shows for a number typed by the user.
int PreviewGlyph(const qlr::TFTfont& font, int glyph);

// A kerning pair set together: the right glyph starts the left glyph's
// advance width plus the kerning value after the left glyph's origin. The
// size shrinks from the single preview's until the pair fits the image.
QImage PairPreview(const qlr::TFTfont& font, int left, int right, int value, QSize size);
// The distance in pixels between the two origins of PairPreview.
int PairPreviewDistance(const qlr::TFTfont& font, int left, int right, int value, QSize size);
