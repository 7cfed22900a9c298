#pragma once

#include <cstddef>
#include <string>

namespace qlr {

// The editor's status texts (status bar panel 1), at most 40 characters.
constexpr size_t kMaxStatusText = 40;

std::string ContourStatusText(int contour, int points);        // "Contour : [c] with n Points"
std::string ContoursSelectedText(size_t count);                // "n contours selected"
std::string PointStatusText(bool onCurve, double x, double y); // "Point on Curve: [x,y]"
std::string PointsSelectedText(size_t count);                  // "n points selected"
// Drag feedback: scales as percentages, the angle in radians, the shift in pixels.
std::string ScaleStatusText(double scaleX, double scaleY);
std::string RotationStatusText(double angle);
std::string SkewStatusText(double shift);

// A number with one decimal, '.' as the separator whatever the locale.
std::string OneDecimal(double value);

} // namespace qlr
