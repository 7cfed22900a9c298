#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qlrtest {

using SfntTables = std::map<std::string, std::vector<uint8_t>>;

// The tables of a TrueType file by tag, each exactly as its directory record
// delimits it. Empty when the file cannot be read or its directory is broken.
SfntTables ReadSfntTables(const std::string& path);

// Writes a TrueType file holding the tables (sorted by tag, padded to four
// bytes, with their checksums). False when the file cannot be written.
bool WriteSfnt(const std::string& path, const SfntTables& tables,
               uint32_t sfntVersion = 0x00010000);

// Every TrueType file (.ttf) of the installed font packages, sorted.
std::vector<std::string> AllSystemFonts();
// A test name for one of them: the file's stem with every other character
// than letters and digits as "_".
std::string FontTestName(const std::string& path);

} // namespace qlrtest
