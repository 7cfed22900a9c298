#include "commands.h"

namespace qlrtool {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"info", "info FONT                      tables, glyph kinds and cmap encodings", RunInfo},
        {"roundtrip", "roundtrip FONT -o OUT          load through the model and save again",
         RunRoundtrip},
        {"render", "render FONT (--gid G | --sheet [--gids A-B]) [--ppem P] -o OUT.png", RunRender},
        {"new", "new unicode|symbol -o OUT.ttf  a new font from a built-in template", RunNew},
        {"trace", "trace IMAGE [options] -o OUT.svg | --font FONT --gid G -o OUT.ttf", RunTrace},
        {"transform",
         "transform FONT --gids A-B (--move|--scale|--rotate|--skew|--mirror|"
         "--reverse) [--repeat N] [--check-undo] -o OUT.ttf",
         RunTransform},
    };
    return commands;
}

} // namespace qlrtool
