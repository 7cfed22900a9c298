/*
 * Parses and edits the line-based key=value text of mimeapps.list and desktop entries without
 * touching any file. Lines splits the text, and GroupHeader tells which [group] the following
 * lines belong to. Entry pulls out trimmed key and value pairs while skipping blank lines and #
 * comments. Each reading or editing function walks the lines once with that state. The other
 * helpers build a desktop entry and its Exec value and check that ids and values fit on one line.
 */
#include "platform/desktop_association.h"

namespace qlr {

namespace {

constexpr std::string_view DefaultApplicationsGroup = "Default Applications";
constexpr std::string_view DesktopEntryGroup = "Desktop Entry";

std::string_view Trimmed(std::string_view text) {
    // Carriage returns count as blanks, so text with CRLF endings trims the same as text with LF
    // endings.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A final newline yields no empty last line, and empty text yields no lines at all.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The group a line opens ("[Name]" -> "Name"), if it is a group header.
std::optional<std::string_view> GroupHeader(std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']')
        return trimmed.substr(1, trimmed.size() - 2);
    return std::nullopt;
}

// The key and value of a "key=value" line (both trimmed).
std::optional<std::pair<std::string_view, std::string_view>> Entry(std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == '#')
        return std::nullopt;
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return std::pair{Trimmed(trimmed.substr(0, equals)), Trimmed(trimmed.substr(equals + 1))};
}

} // namespace

std::vector<std::string> MimeDefaultApplications(std::string_view mimeapps,
                                                 std::string_view mimeType) {
    std::vector<std::string> ids;
    bool inGroup = false;
    for (std::string_view line : Lines(mimeapps)) {
        if (const auto group = GroupHeader(line)) {
            // A group may appear more than once; each header sets the state anew.
            inGroup = *group == DefaultApplicationsGroup;
            continue;
        }
        const auto entry = Entry(line);
        if (!inGroup || !entry || entry->first != mimeType)
            continue;
        // Splits the value on ';' and skips empty pieces, so "a.desktop;;b.desktop;" gives two
        // ids; only the first matching entry is read.
        std::string_view list = entry->second;
        while (!list.empty()) {
            const size_t semicolon = list.find(';');
            const std::string_view id = Trimmed(list.substr(0, semicolon));
            if (!id.empty())
                ids.emplace_back(id);
            if (semicolon == std::string_view::npos)
                break;
            list.remove_prefix(semicolon + 1);
        }
        return ids;
    }
    return ids;
}

std::string WithMimeDefaultApplication(std::string_view mimeapps, std::string_view mimeType,
                                       std::string_view desktopId) {
    const std::string newEntry = desktopId.empty()
                                     ? std::string()
                                     : std::string(mimeType) + "=" + std::string(desktopId) + ";";
    std::string result;
    bool inGroup = false;
    bool written = desktopId.empty(); // nothing to add when removing
    for (std::string_view line : Lines(mimeapps)) {
        if (const auto group = GroupHeader(line)) {
            inGroup = *group == DefaultApplicationsGroup;
            result.append(line).push_back('\n');
            // The new entry goes right after the first [Default Applications] header, and every
            // matching entry in any such group is dropped below, so the type is left with just the
            // one new entry there.
            if (inGroup && !written) {
                result.append(newEntry).push_back('\n');
                written = true;
            }
            continue;
        }
        const auto entry = Entry(line);
        if (inGroup && entry && entry->first == mimeType)
            continue; // replaced by (or removed for) the new entry
        // Each kept line gets a newline, so the result always ends with one and a line's own
        // trailing \r stays as it was.
        result.append(line).push_back('\n');
    }
    if (!written) {
        // A blank line separates the added group from a last line that has text.
        if (!result.empty() && !Trimmed(Lines(result).back()).empty())
            result.push_back('\n');
        result.append("[").append(DefaultApplicationsGroup).append("]\n");
        result.append(newEntry).push_back('\n');
    }
    return result;
}

std::optional<std::string> DesktopEntryValue(std::string_view desktopFile, std::string_view key) {
    bool inGroup = false;
    for (std::string_view line : Lines(desktopFile)) {
        if (const auto group = GroupHeader(line)) {
            inGroup = *group == DesktopEntryGroup;
            continue;
        }
        const auto entry = Entry(line);
        // The first matching key in the group wins; later duplicates are not looked at.
        if (inGroup && entry && entry->first == key)
            return std::string(entry->second);
    }
    return std::nullopt;
}

std::string DesktopEntryFile(std::string_view name, std::string_view exec, std::string_view icon,
                             std::string_view mimeType) {
    std::string text = "[Desktop Entry]\nType=Application\n";
    text.append("Name=").append(name).append("\n");
    text.append("Exec=").append(exec).append("\n");
    if (!icon.empty())
        text.append("Icon=").append(icon).append("\n");
    text.append("MimeType=").append(mimeType).append(";\n");
    text.append("Terminal=false\n");
    return text;
}

std::optional<std::string> DesktopExecForFile(std::string_view programPath) {
    if (programPath.empty() || !IsSingleLineValue(programPath))
        return std::nullopt;
    // Inside the quotes, " ` $ and \ take a backslash; the value's own escaping
    // then doubles every backslash, and % is doubled against field codes.
    std::string exec = "\"";
    // Example: the path /a/"b%c becomes "/a/\\"b%%c" %f, a quote gaining two backslashes and a
    // backslash in the path turning into four.
    for (char c : programPath) {
        switch (c) {
        case '"':
        case '`':
        case '$':
            exec += "\\\\";
            exec += c;
            break;
        case '\\':
            exec += "\\\\\\\\";
            break;
        case '%':
            exec += "%%";
            break;
        default:
            exec += c;
        }
    }
    exec += "\" %f";
    return exec;
}

bool IsSingleLineValue(std::string_view value) {
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool IsUsableDesktopId(std::string_view id) {
    constexpr std::string_view suffix = ".desktop";
    // The id must be longer than the suffix, so ".desktop" alone is refused; a leading dot is
    // refused too, which also rules out names starting with "..".
    if (id.size() <= suffix.size() || !id.ends_with(suffix) || !IsSingleLineValue(id))
        return false;
    if (id.starts_with('.'))
        return false;
    return id.find_first_of("/\\;=[]") == std::string_view::npos;
}

} // namespace qlr
