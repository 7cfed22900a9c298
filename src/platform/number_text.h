#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qlr {

// Numbers the program shows in its own fields and reads back (spin edits, the
// zoom box). Both directions use "." as the decimal point and no grouping,
// whatever the locale, so that every text written can be read again.

// value as a fixed-point number with `decimals` digits after the point (0 to
// 18; other counts are held to that range). A result that shows as zero has
// no sign ("0.00", never "-0.00"). Infinities and NaN give "inf", "-inf" and
// "nan", which ParseNumber refuses.
std::string FormatNumber(double value, int decimals);

// A real number: optional blanks, an optional sign, digits with an optional
// "." and fraction (at least one digit in all), an optional exponent, optional
// blanks. nullopt for anything else, and for a number beyond the double range.
std::optional<double> ParseNumber(std::string_view text);

} // namespace qlr
