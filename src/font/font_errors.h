#pragma once

#include <stdexcept>

namespace qlr {

// A value that the TrueType format cannot hold (a bounding box outside 16 bits,
// more glyphs than a glyph index can address, a file past 4 GB ...). Thrown by
// the recomputations before a save and by the image builder; the save then ends
// with its error message and nothing is written.
class TFontLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace qlr
