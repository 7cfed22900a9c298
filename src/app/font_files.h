#pragma once

#include <string>
#include <vector>

// File name rules of the main window's file commands.

// The name under which the file as first opened is kept: the extension
// replaced by ".~bk" (appended when there is none). A file of the fonts folder
// or of a folder the system's font list scans keeps its backup in the user's
// data folder instead, where it cannot show up as a second copy of the font.
std::string OriginalBackupName(const std::string& fileName, const std::string& fontsFolder,
                               const std::string& userDataFolder,
                               const std::vector<std::string>& scannedFolders = {});

// Copies the file to its ".~bk" backup unless the setting "Backup Original" is
// off or the backup exists already (it keeps the state of the first opening).
// False when the copy failed.
bool BackupOriginal(const std::string& fileName);

// Whether a file lies directly in the folder; names are compared as the file
// system sees them (case counts), after resolving "..", "." and links.
bool IsInFolder(const std::string& fileName, const std::string& folder);

// The name with ".ttf" appended when it has no extension.
std::string WithFontExtension(const std::string& fileName);
