/*
 * Writes one of the two built-in template fonts, chosen by the name unicode or symbol, to the file
 * named by -o, with no backup of an existing file.
 */
#include "commands.h"
#include "font/font.h"
#include "font/template_fonts.h"
#include "platform/settings.h"

namespace qlrtool {

int RunNew(const std::vector<std::string>& argv) {
    Args args(argv, {{"-o", true}});
    if (args.Inputs().size() != 1)
        throw UsageError("one template is required: unicode or symbol");
    const std::string& name = args.Inputs()[0];
    qlr::TTemplateFont which;
    // The comparison is exact and case-sensitive, so Unicode is refused as an unknown template.
    if (name == "unicode")
        which = qlr::TTemplateFont::Unicode;
    else if (name == "symbol")
        which = qlr::TTemplateFont::Symbol;
    else
        throw UsageError("unknown template " + name + " (unicode or symbol)");
    const std::string output = args.Output();
    // A tool run writes exactly the file it is asked for.
    qlr::CurrentSettings().CreateBackup = false;
    qlr::TFTfont font;
    // A false return means the built-in data did not load, not that the user gave bad input.
    if (!qlr::LoadTemplateFont(font, which))
        throw Failure("the built-in " + name + " template is damaged");
    if (!font.SaveToFile(output))
        throw Failure("cannot save " + output);
    return 0;
}

} // namespace qlrtool
