#pragma once

#include <string>
#include <vector>

namespace qlr {

// Whether a file lies in a folder the system's font list reads: directly in the
// user's fonts folder, or in or below one of the folders the font list scans
// (they are scanned with their subfolders). A backup written there would be
// listed as a second copy of the font, so backups of such files go elsewhere.
// Folders are compared after resolving "..", "." and links; case counts.
bool IsInFontFolders(const std::string& fileName, const std::string& fontsFolder,
                     const std::vector<std::string>& scannedFolders);

// The folders the system's font list scans, for the backups of the program's
// saves and opens. Empty until the shell asks the font list at start; tests
// set them freely.
std::vector<std::string>& FontScanFolders();

} // namespace qlr
