#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QMimeData;

namespace qlr {
class TFTfont;
}

// Where the samples font came from.
enum class TSamplesSource { None, File, BuiltIn };

struct TLoadedSamples {
    std::unique_ptr<qlr::TFTfont> font; // null when nothing could be loaded
    TSamplesSource source = TSamplesSource::None;
};

// The samples font: the TrueType file named (any .ttf will do), or, when it is
// missing or cannot be read, the built-in samples font. Nothing is said to the
// user about a file that fails.
TLoadedSamples LoadSamplesFont(const QString& fileName);

// The contour block a drag of a sample carries: every contour of the glyph
// (0-based index) in font units with the font's units per em. Empty for a
// glyph that is not simple or has no contours, and for an index the font
// does not have.
std::vector<uint8_t> SampleDragBlock(const qlr::TFTfont& font, int index);

// The drag data of a sample ("QLR Glyph Contours"); null when the sample
// carries no contours.
QMimeData* SampleMimeData(const qlr::TFTfont& font, int index);

// A sample's name for its tool tip: the glyph's PostScript name, or its
// glyph index when it has none.
QString SampleName(const qlr::TFTfont& font, int index);
