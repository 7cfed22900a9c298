/*
 * Holds the table of qlr subcommands, which main.cpp searches by name and prints for --help, and a
 * font loader the subcommands share. Each entry pairs a name with a one-line synopsis, a block of
 * indented option lines and the function that runs it. A command's options string either is empty
 * or ends in a newline, so the help printers can append it directly after the synopsis line.
 */
#include "commands.h"

#include "font/font.h"

namespace qlrtool {

const std::vector<Command>& Commands() {
    // A function-local static is built once, on the first call, and returned by reference, so help
    // and dispatch walk the same vector. The order of the entries is the order of the help
    // listing, and the first entry whose name matches is the one dispatched.
    static const std::vector<Command> commands = {
        {"info", "info FONT                      tables, glyph kinds and cmap encodings", "",
         RunInfo},
        {"roundtrip", "roundtrip FONT -o OUT          load through the model and save again", "",
         RunRoundtrip},
        {"render", "render FONT (--gid G | --sheet [--gids A-B]) [--ppem P] -o OUT.png",
         "    --gid G            one glyph, black on white, its box and a margin\n"
         "    --sheet            a sheet of cells like the overview's (--gids picks them)\n"
         "    --ppem P           pixels per em\n",
         RunRender},
        {"new", "new unicode|symbol -o OUT.ttf  a new font from a built-in template", "", RunNew},
        {"trace", "trace IMAGE [options] -o OUT.svg | --font FONT --gid G -o OUT.ttf",
         "    --threshold N      brightness 0-255 at or below which a pixel is ink (63)\n"
         "    --negative         light ink on a dark ground\n"
         "    --erode-dilate N   shrink (negative) or grow (positive) the ink first (0)\n"
         "    --no-diagonals     follow only horizontal and vertical pixel steps\n"
         "    --no-remove-knees  keep the knees of pixel staircases\n"
         "    --min-points N     drop contours with fewer points (6)\n"
         "    --max-error E      largest error of a fitted curve (2.0)\n"
         "    --max-distance D   largest distance of a point from its curve (2.0)\n"
         "    --max-attempts N   fitting passes per segment (50)\n"
         "    --max-angle A      degrees within which points count as straight (5)\n"
         "    --image-bounds     place by the image's box instead of the contours'\n"
         "    --anchor 0-8       corner or edge placed at --position (6, left bottom)\n"
         "    --position X,Y     where the anchor lands, in font units (0,0)\n"
         "    --multiplier M     font units per pixel (4)\n"
         "    --font FONT --gid G  add the contours to glyph G and write -o OUT.ttf\n"
         "    --yes              with --font: agree to remove variation tables\n",
         RunTrace},
        {"transform",
         "transform FONT --gids A-B (--move|--scale|--rotate|--skew|--mirror|"
         "--reverse) [--repeat N] [--check-undo] -o OUT.ttf",
         "    --move DX,DY       font units, y up\n"
         "    --scale SX,SY      factors, around the centre of each glyph's box\n"
         "    --rotate DEG       degrees clockwise, around the centre\n"
         "    --skew FX,FY       skew factors, around the centre\n"
         "    --mirror h|v|hv    mirror horizontally, vertically or both\n"
         "    --reverse          reverse the direction of every contour\n"
         "    --repeat N         repeat the change N more times\n"
         "    --check-undo       undo everything afterwards and check every glyph\n"
         "    --yes              agree to remove variation tables (--reverse)\n",
         RunTransform},
    };
    // The reference stays valid for the rest of the program, because the vector is never rebuilt
    // or changed.
    return commands;
}

// A false result from LoadFromFile becomes a thrown Reported, so a run function can call this
// without checking and the command unwinds at once. The core has already printed the reason, so
// nothing is printed here.
void LoadFont(qlr::TFTfont& font, const std::string& path) {
    if (!font.LoadFromFile(path))
        throw Reported();
}

} // namespace qlrtool
