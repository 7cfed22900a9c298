/*
 * Works out what the transform toolbar shows and enables from the model's mode, its selection and
 * its frame. In contour mode, the controls are enabled only when contours are selected and a
 * visible frame exists, and the values reset to the default position when nothing is selected. In
 * point mode, each of X, Y and the on-curve state is shown only when all valid selected points
 * share it.
 */
#include "glyphedit/model/transform_toolbar_state.h"

namespace qlr {

TTransformToolbarState UpdateTransformToolbar(const TGlyphEditModel& model) {
    TTransformToolbarState s;
    if (model.ContourMode()) {
        const bool selected = !model.SelectedContours().Empty();
        // The commands work from the selection frame; without one (nothing
        // could be measured at this zoom) they are not offered.
        const bool measured = selected && model.SelectionFrame().Visible;
        s.PositionEnabled = measured;
        s.ContourPagesEnabled = measured;
        s.ResetValues = !selected;
        if (s.ResetValues) {
            s.X = TTransformToolbarState::kDefaultPosition;
            s.Y = TTransformToolbarState::kDefaultPosition;
        }
        return s;
    }
    s.ShowPointValues = true;
    const TGlyphOutline outline = model.Outline();
    // The first valid point sets the reference values, and each later point can only clear the
    // "same" flags.
    bool first = true, sameX = true, sameY = true, sameFlag = true;
    int32_t x = 0, y = 0;
    uint8_t flag = 0;
    size_t counted = 0;
    for (const uint16_t n : model.SelectedPoints().Numbers()) {
        if (n < 1 || n > outline.Points.size())
            continue;
        const TGlyphPoint& p = outline.Points[n - 1];
        // Coordinates are compared after RoundToInt, so two points whose coordinates round to the
        // same integer count as equal.
        const int32_t px = RoundToInt(p.X), py = RoundToInt(p.Y);
        ++counted;
        if (first) {
            x = px, y = py, flag = p.OnCurve;
            first = false;
            continue;
        }
        sameX = sameX && px == x;
        sameY = sameY && py == y;
        sameFlag = sameFlag && p.OnCurve == flag;
    }
    // Only point numbers inside the outline are counted; a selection of only invalid numbers
    // disables both controls.
    s.PositionEnabled = s.OnCurveEnabled = counted > 0;
    if (counted > 0) {
        // A value that differs between points is left at the state's default.
        if (sameX)
            s.X = x;
        if (sameY)
            s.Y = y;
        if (sameFlag)
            s.OnCurve = flag ? TCheckState::Checked : TCheckState::Unchecked;
    }
    return s;
}

} // namespace qlr
