/*
 * Narrows the system's font list to existing ".ttf" files with TrueType outlines, names nameless
 * faces after their file, sorts them by full name ignoring case, and drops entries with the same
 * full name and file.
 */
#include "install/installed_fonts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::string Lower(std::string s) {
    // The unsigned char cast keeps tolower defined for bytes above 127.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Offered(const font_config::TInstalledFont& font) {
    const std::filesystem::path file(font.file);
    if (Lower(file.extension().string()) != ".ttf")
        return false;
    // fontconfig names the outline format; a ".ttf" holding CFF outlines is
    // still a PostScript font.
    if (!font.format.empty() && font.format != "TrueType")
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

} // namespace

std::vector<font_config::TInstalledFont>
TrueTypeFontsToOffer(std::vector<font_config::TInstalledFont> fonts) {
    std::erase_if(fonts, [](const font_config::TInstalledFont& f) { return !Offered(f); });
    for (font_config::TInstalledFont& f : fonts)
        if (f.fullName.empty())
            f.fullName = std::filesystem::path(f.file).filename().string();
    std::sort(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) {
        const std::string la = Lower(a.fullName), lb = Lower(b.fullName);
        // Ties on the lowercased name are broken by file, so entries with the same name and file
        // end up next to each other, as unique needs.
        return la != lb ? la < lb : a.file < b.file;
    });
    fonts.erase(std::unique(fonts.begin(), fonts.end(),
                            [](const auto& a, const auto& b) {
                                return a.fullName == b.fullName && a.file == b.file;
                            }),
                fonts.end());
    return fonts;
}
