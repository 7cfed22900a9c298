#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlr {

// Reading and editing the freedesktop.org files that say which program opens
// a file type: mimeapps.list ([Default Applications] mime/type=id;id;) and
// desktop entries ([Desktop Entry] with Exec, Icon, MimeType). Every function
// works on the text only; the shell reads and writes the files.

// The desktop ids the [Default Applications] group gives for the MIME type,
// in order (empty when there is no entry).
std::vector<std::string> MimeDefaultApplications(std::string_view mimeapps,
                                                 std::string_view mimeType);

// The text with the default application of the MIME type set to the desktop
// id, or the entry removed when the id is empty; every other line stays as it
// was. The group is added at the end when the file has none.
std::string WithMimeDefaultApplication(std::string_view mimeapps, std::string_view mimeType,
                                       std::string_view desktopId);

// A value of the [Desktop Entry] group exactly as written (escapes kept);
// nullopt when the key is missing.
std::optional<std::string> DesktopEntryValue(std::string_view desktopFile, std::string_view key);

// A desktop entry of an application that opens files of the MIME type.
std::string DesktopEntryFile(std::string_view name, std::string_view exec, std::string_view icon,
                             std::string_view mimeType);

// The Exec value that runs the program with one file: the program path quoted
// and escaped as the desktop entry format wants, then " %f". Nullopt for a
// path that cannot be written on one line.
std::optional<std::string> DesktopExecForFile(std::string_view programPath);

// Whether a value can stand on one line of these files (no line breaks or
// other control characters).
bool IsSingleLineValue(std::string_view value);

// Whether a text is a desktop id this program may name a file after and list
// in mimeapps.list: a plain file name ending in ".desktop" without separators,
// list or group characters.
bool IsUsableDesktopId(std::string_view id);

} // namespace qlr
