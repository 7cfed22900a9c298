/*
 * Lends each use the thread's shared converter, or a private one while the shared one is busy,
 * reset to new-converter settings.
 */
#include "raster/scratch_coordinates.h"

namespace qlr {

namespace {

thread_local TPixelCoordinates shared;
thread_local bool busy = false;

} // namespace

TScratchCoordinates::TScratchCoordinates() : pc_(busy ? own_.emplace() : shared), wasBusy_(busy) {
    busy = true;
    pc_.Clear();
    pc_.ScaleX = pc_.ScaleY = 1.0;
    pc_.Height = pc_.OriginX = pc_.OriginY = 0;
    pc_.ClipRect = {};
}

TScratchCoordinates::~TScratchCoordinates() {
    // Restores the flag this scratch found, so nested scratches unwind in order.
    busy = wasBusy_;
}

} // namespace qlr
