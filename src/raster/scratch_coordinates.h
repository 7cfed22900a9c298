#pragma once

#include "raster/pixel_coordinates.h"

#include <optional>

namespace qlr {

// One converter per thread, emptied for every glyph, so that drawing or
// measuring glyph after glyph allocates nothing once the arrays have grown to
// the largest glyph. A use that starts while another one on the same thread is
// still going (none does today) gets a converter of its own.
class TScratchCoordinates {
public:
    TScratchCoordinates();
    ~TScratchCoordinates();
    TScratchCoordinates(const TScratchCoordinates&) = delete;
    TScratchCoordinates& operator=(const TScratchCoordinates&) = delete;

    // Emptied, with the settings of a new converter.
    TPixelCoordinates& operator*() { return pc_; }

private:
    std::optional<TPixelCoordinates> own_;
    TPixelCoordinates& pc_;
    bool wasBusy_;
};

} // namespace qlr
