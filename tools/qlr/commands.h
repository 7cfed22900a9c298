#pragma once

#include "args.h"

#include <string>
#include <vector>

namespace qlr {
class TFTfont;
}

namespace qlrtool {

struct Command {
    const char* name;
    const char* synopsis; // one line for --help
    const char* options;  // its options, one indented line each ("" for none)
    int (*run)(const std::vector<std::string>& argv);
};

// Each subcommand lives in its own file (cmd_<name>.cpp).
int RunInfo(const std::vector<std::string>& argv);
int RunRoundtrip(const std::vector<std::string>& argv);
int RunRender(const std::vector<std::string>& argv);
int RunNew(const std::vector<std::string>& argv);
int RunTrace(const std::vector<std::string>& argv);
int RunTransform(const std::vector<std::string>& argv);

const std::vector<Command>& Commands();

// Loads a font file; when it is refused the core has said why on stderr, and
// Reported is thrown.
void LoadFont(qlr::TFTfont& font, const std::string& path);

} // namespace qlrtool
