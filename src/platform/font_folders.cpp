/*
 * Decides whether a font file's folder is the user's fonts folder or lies in or below a scanned
 * folder. Paths are first made canonical by Canonical, and IsAtOrBelow matches them element by
 * element. FontScanFolders holds the scanned list that the whole program shares.
 */
#include "platform/font_folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qlr {

namespace fs = std::filesystem;

namespace {

fs::path Canonical(const fs::path& p) {
    // An empty path or a failed resolution gives an empty path, which every check below treats as
    // no match.
    if (p.empty())
        return {};
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    if (ec)
        return {};
    return c.lexically_normal();
}

// Whether `inner` is `outer` or lies below it, both canonical.
bool IsAtOrBelow(const fs::path& inner, const fs::path& outer) {
    if (inner.empty() || outer.empty())
        return false;
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        // A trailing separator leaves an empty last element.
        if (o->empty() && std::next(o) == outer.end())
            return true;
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

} // namespace

std::vector<std::string>& FontScanFolders() {
    // One list for the whole program, filled and read through the returned reference.
    static std::vector<std::string> folders;
    return folders;
}

bool IsInFontFolders(const std::string& fileName, const std::string& fontsFolder,
                     const std::vector<std::string>& scannedFolders) {
    fs::path folder = fs::path(fileName).parent_path();
    // A bare file name lies in the current folder.
    const fs::path file = Canonical(folder.empty() ? fs::path(".") : folder);
    if (file.empty())
        return false;
    const fs::path fonts = Canonical(fontsFolder);
    // Appending an empty element gives both paths a trailing separator, so "fonts" and "fonts/"
    // compare equal; subfolders of the fonts folder do not match here.
    if (!fonts.empty() && file / "" == fonts / "")
        return true;
    return std::any_of(scannedFolders.begin(), scannedFolders.end(),
                       [&](const std::string& f) { return IsAtOrBelow(file, Canonical(f)); });
}

} // namespace qlr
