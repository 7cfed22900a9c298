#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qlr {

// Numbers the program shows in its own fields and reads back from them. Both
// directions use "." as the decimal point whatever the locale, so whatever is
// written can be read again (the zoom box, the spin edits, the dialogs).

// x in fixed notation with `digits` decimals (0 to 18; other values are held
// inside that range). A result that rounds to zero carries no minus sign.
std::string FormatNumber(double x, int digits);

// A real number: surrounding blanks, an optional sign, digits with an
// optional "." (at least one digit on either side of it), and an optional
// exponent ("e" or "E", an optional sign, digits). Anything else, a value
// too large for a double, "inf" and "nan" give nothing.
std::optional<double> ParseNumber(std::string_view text);

} // namespace qlr
