/*
 * Builds the editor's status-bar strings, both for the current selection and as feedback during a
 * drag. Each builder passes its text through Limited, which cuts it to kMaxStatusText bytes.
 * Numbers go through OneDecimal or are rounded to whole numbers. SelectionStatusText picks the
 * text from the mode and the selection count, and returns an empty string when nothing usable is
 * selected.
 */
#include "glyphedit/model/status_texts.h"

#include "glyphedit/model/glyph_edit_model.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace qlr {

namespace {

std::string Limited(std::string text) {
    // resize keeps the first 40 bytes, so a 45-character text loses its last 5.
    if (text.size() > kMaxStatusText)
        text.resize(kMaxStatusText);
    return text;
}

std::string Whole(double v) {
    // Point coordinates are shown after RoundToInt, not with decimals.
    return std::to_string(RoundToInt(v));
}

} // namespace

std::string OneDecimal(double value) {
    char text[64];
    // std::to_chars does not depend on the locale. Fixed format with one decimal turns 12.34 into
    // "12.3". A value whose fixed form does not fit in 64 characters, such as 1e100, fails with an
    // error code and is shown as "?".
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return r.ec == std::errc() ? std::string(text, r.ptr) : std::string("?");
}

std::string ContourStatusText(int contour, int points) {
    return Limited("Contour : [" + std::to_string(contour) + "] with " + std::to_string(points) +
                   " Points");
}

std::string ContoursSelectedText(size_t count) {
    return Limited(std::to_string(count) + " contours selected");
}

std::string PointStatusText(bool onCurve, double x, double y) {
    return Limited(std::string(onCurve ? "Point on Curve: [" : "Point off Curve: [") + Whole(x) +
                   "," + Whole(y) + "]");
}

std::string PointsSelectedText(size_t count) {
    return Limited(std::to_string(count) + " points selected");
}

std::string ScaleStatusText(double scaleX, double scaleY) {
    // A factor of 1.25 is shown as 125.0 percent.
    return Limited("Scale: (" + OneDecimal(scaleX * 100) + " , " + OneDecimal(scaleY * 100) + ")");
}

std::string RotationStatusText(double angle) {
    // The angle is converted from radians, so pi/2 is shown as "90.0".
    return Limited("rotating: " + OneDecimal(angle * 180 / std::numbers::pi) + " degrees");
}

std::string SkewStatusText(double shift) {
    return Limited("stretch: " + OneDecimal(shift));
}

std::string TGlyphEditModel::SelectionStatusText() const {
    const TGlyphOutline outline = Outline();
    if (contourMode_) {
        if (selectedContours_.Count() == 1) {
            const uint16_t c = selectedContours_.Numbers()[0];
            size_t first, last;
            // A contour number that ContourRange cannot resolve is reported with 0 points.
            const int points = ContourRange(outline, c, first, last) ? int(last - first + 1) : 0;
            return ContourStatusText(c, points);
        }
        return selectedContours_.Count() > 1 ? ContoursSelectedText(selectedContours_.Count()) : "";
    }
    if (selectedPoints_.Count() == 1) {
        const uint16_t n = selectedPoints_.Numbers()[0];
        // A selected number outside the outline gives an empty text rather than reading past the
        // points.
        if (n < 1 || n > outline.Points.size())
            return "";
        const TGlyphPoint& p = outline.Points[n - 1];
        return PointStatusText(p.OnCurve != 0, p.X, p.Y);
    }
    return selectedPoints_.Count() > 1 ? PointsSelectedText(selectedPoints_.Count()) : "";
}

} // namespace qlr
