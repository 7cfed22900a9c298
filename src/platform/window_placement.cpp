#include "platform/window_placement.h"

#include <charconv>

namespace qlr {

namespace {

std::string_view TakeField(std::string_view& text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return text; // stays, to be read again
    if (comma == 0)
        return {}; // stays as well
    const std::string_view field = text.substr(0, comma);
    text.remove_prefix(comma + 1);
    return field;
}

std::optional<int32_t> WholeNumber(std::string_view field) {
    if (field.starts_with('+'))
        field.remove_prefix(1);
    int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::string FormatWindowPlacement(const WindowPlacement& placement, bool maximisedAllowed) {
    std::string text = placement.visible ? "1" : "0";
    if (maximisedAllowed && placement.maximised)
        return text + ",1";
    for (int32_t value : {placement.left, placement.top, placement.width, placement.height})
        text += (text.size() == 1 ? ",0," : ",") + std::to_string(value);
    return text;
}

StoredWindowPlacement ParseWindowPlacement(std::string_view text, bool maximisedAllowed) {
    StoredWindowPlacement stored;
    stored.visible = WholeNumber(TakeField(text));
    if (!stored.visible)
        return stored;
    const std::optional<int32_t> maximised = WholeNumber(TakeField(text));
    if (!maximised)
        return stored;
    if (*maximised != 0 && maximisedAllowed) {
        stored.maximise = true;
        return stored;
    }
    stored.left = WholeNumber(TakeField(text));
    stored.top = WholeNumber(TakeField(text));
    stored.width = WholeNumber(TakeField(text));
    stored.height = WholeNumber(TakeField(text));
    return stored;
}

} // namespace qlr
