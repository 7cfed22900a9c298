#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qlr {

// Where a window stands, as the placement text keeps it.
struct WindowPlacement {
    bool visible = true;
    bool maximised = false;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// "1" or "0" for visibility, then ",1" when maximised (only when the caller
// allows the maximised state), else ",0," and left, top, width and height
// joined by commas.
std::string FormatWindowPlacement(const WindowPlacement& placement, bool maximisedAllowed);

// What a stored placement text asks for. Each field is applied only when it
// was a whole number; a missing visibility flag means nothing was usable.
struct StoredWindowPlacement {
    std::optional<int32_t> visible; // non-zero: show, 0: hide
    bool maximise = false;
    std::optional<int32_t> left;
    std::optional<int32_t> top;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
};

// Reads the fields one at a time from the front of the text: a field is the
// text before the first comma, taken off with its comma; when no comma is left
// the whole remaining text is the field and stays, so it is read again for
// every further field; a text that starts with a comma gives an empty field
// and stays as it is.
StoredWindowPlacement ParseWindowPlacement(std::string_view text, bool maximisedAllowed);

} // namespace qlr
