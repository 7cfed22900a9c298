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

// A script of the source tree's scripts/ folder.
std::string ScriptPath(const std::string& name);

// The fixed handful of real fonts the quick test run checks, one per role: a
// font with many composites and a kern table (DejaVuSans), a large CJK font
// with vertical metrics (DroidSansFallbackFull), a Noto font with layout tables
// and a signature (NotoSansArabic), a Noto font with vertical metrics
// (NotoSansMongolian) and a very large Noto font (NotoSansSignWriting).
// Each entry is a full path; fonts that are not installed are left out.
std::vector<std::string> QuickCorpus();

} // namespace qlrtest
