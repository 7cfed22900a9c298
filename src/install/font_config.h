#pragma once

#include <string>
#include <vector>

// What the program asks of fontconfig, the system's list of installed fonts.
namespace font_config {

// One installed face: its full name and its file, with fontconfig's name for
// the outline format ("TrueType", "CFF" ...; empty when it did not say).
struct TInstalledFont {
    std::string fullName;
    std::string file;
    std::string format;
};

// Every installed face, read afresh (fonts added since the last look show up).
std::vector<TInstalledFont> InstalledFonts();

// The file of an installed face with this full name; empty when there is none.
std::string InstalledFileOf(const std::string& fullName);

// The folders fontconfig scans (their subfolders are scanned too).
std::vector<std::string> ScannedFolders();

// Lets this process see fonts installed or removed since fontconfig started.
void BringUpToDate();

} // namespace font_config
