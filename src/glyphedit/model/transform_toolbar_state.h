#pragma once

#include "glyphedit/model/glyph_edit_model.h"

#include <cstdint>
#include <optional>

namespace qlr {

// What the Transform tool window shows for an editor, as a plain function of
// its mode and selection.
struct TTransformToolbarState {
    // Position page: btnApplyPosition and the X and Y boxes.
    bool PositionEnabled = false;
    // "On curve" (point mode only).
    bool OnCurveEnabled = false;
    // Every control of the Rotation, Scale, Mirror, Size and Skew pages.
    bool ContourPagesEnabled = false;

    // Contour mode without a selection: every value returns to its default
    // (the values below). Otherwise the contour pages keep what the user typed.
    bool ResetValues = false;
    static constexpr double kDefaultSkew = 0;
    static constexpr int32_t kDefaultSize = 100;
    static constexpr double kDefaultScale = 100;
    static constexpr double kDefaultRotation = 0;
    static constexpr int32_t kDefaultPosition = 0;

    // Point mode: the X and Y boxes (nullopt = emptied) and the check box.
    bool ShowPointValues = false;
    std::optional<int32_t> X, Y;
    TCheckState OnCurve = TCheckState::Grayed;

    bool operator==(const TTransformToolbarState&) const = default;
};

TTransformToolbarState UpdateTransformToolbar(const TGlyphEditModel& model);

} // namespace qlr
