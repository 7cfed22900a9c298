#pragma once

#include <stdexcept>

namespace qlr {

// A device coordinate or an intermediate value of the rasterizer left the range
// it is computed in (an absurd point size or zoom, a unitsPerEm of 0, coordinates
// that are not numbers). Nothing is drawn from an outline that raised it.
class TRasterError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// A composite glyph resolves to more points than one drawing or measurement
// may handle; nothing is drawn and its stored box stays.
class TResolveLimitError : public TRasterError {
public:
    using TRasterError::TRasterError;
};

} // namespace qlr
