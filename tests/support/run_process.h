#pragma once

#include <string>
#include <vector>

namespace qlrtest {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell involved) and collects its output.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

// Runs bin/qlr of this build.
ProcessResult RunQlr(const std::vector<std::string>& args);

} // namespace qlrtest
