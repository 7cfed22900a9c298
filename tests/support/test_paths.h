#pragma once

#include <string>
#include <vector>

namespace qlrtest {

// Fixtures committed under tests/data.
std::string DataPath(const std::string& name);
// A folder for files a test writes (created on demand, under the build tree).
std::string OutputPath(const std::string& name);
// A program of the build (qlr, quillara).
std::string BinPath(const std::string& name);
// A font file of the system's font packages; empty when it is not installed.
std::string SystemFont(const std::string& fileName);

// The fixed handful of real fonts the quick test run checks.
// Each entry is a full path; fonts that are not installed are left out.
std::vector<std::string> QuickCorpus();

} // namespace qlrtest
