#include "commands.h"
#include "font/font.h"
#include "platform/settings.h"

namespace qlrtool {

int RunRoundtrip(const std::vector<std::string>& argv) {
    Args args(argv, {{"-o", true}});
    if (args.Inputs().size() != 1)
        throw UsageError("one font file is required");
    const std::string output = args.Output();
    // A tool run writes exactly the file it is asked for.
    qlr::CurrentSettings().CreateBackup = false;
    qlr::TFTfont font;
    LoadFont(font, args.Inputs()[0]);
    if (!font.SaveToFile(output))
        throw Failure("cannot save " + output);
    return 0;
}

} // namespace qlrtool
