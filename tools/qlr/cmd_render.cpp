#include "commands.h"

namespace qlrtool {

int RunRender(const std::vector<std::string>& argv) {
    Args args(argv, {});
    throw Failure("this subcommand is not available in this build yet");
}

} // namespace qlrtool
