#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace qlr {

namespace {

constexpr int kMaxDigits = 18;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Skips a run of digits; returns how many there were.
size_t SkipDigits(std::string_view text, size_t& pos) {
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos - start;
}

// Whether the whole text has the shape of a real number as described in the header.
bool HasNumberShape(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const size_t whole = SkipDigits(text, pos);
    size_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        fraction = SkipDigits(text, pos);
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        if (SkipDigits(text, pos) == 0)
            return false;
    }
    return pos == text.size();
}

} // namespace

std::string FormatNumber(double x, int digits) {
    digits = std::clamp(digits, 0, kMaxDigits);
    // Fixed notation of the largest double has 309 digits before the point.
    char text[400];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, digits);
    if (r.ec != std::errc())
        return {};
    std::string result(text, r.ptr);
    if (!result.empty() && result.front() == '-' &&
        result.find_first_not_of("0.", 1) == std::string::npos)
        result.erase(0, 1);
    return result;
}

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (!HasNumberShape(text))
        return std::nullopt;
    // from_chars takes no "+" sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const std::from_chars_result r =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace qlr
