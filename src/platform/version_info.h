#pragma once

#include <string>

namespace qlr {

// The program's version texts, compiled in from the build.
struct VersionInfo {
    std::string CompanyName;
    std::string ProductName;
    std::string FileVersion;    // the update check compares it
    std::string ProductVersion; // shown after the main window's caption
    std::string LegalCopyright;
    std::string Comments;
};

const VersionInfo& ProgramVersionInfo();

} // namespace qlr
