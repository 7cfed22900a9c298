// qlr insert: Glyph > Insert from the command line.
//   insert FONT --at G [--count N] [--yes] -o OUT.ttf
// Inserts N empty glyphs (1-256) so that the first of them gets the 0-based
// glyph number G (0 up to the glyph count, which appends them), through the
// font's own operation: every table that refers to glyphs by number follows,
// GSUB, GPOS and GDEF renumbered. A question about tables that would have to
// go refuses the command unless --yes answers it.
#include "commands.h"
#include "font/font.h"
#include "platform/settings.h"
#include "question_gate.h"

#include <cstdio>

namespace qlrtool {

int RunInsert(const std::vector<std::string>& argv) {
    Args args(argv, {{"-o", true}, {"--at", true}, {"--count", true}, {"--yes", false}});
    if (args.Inputs().size() != 1)
        throw UsageError("one font file is required");
    if (!args.Has("--at"))
        throw UsageError("give the glyph number with --at G");
    const int count = int(args.Integer("--count", 1, 1, 256));
    const std::string output = args.Output();

    qlr::CurrentSettings().CreateBackup = false;
    QuestionGate gate(args.Has("--yes"));
    qlr::ScopedMessages install(gate);
    qlr::TFTfont font;
    if (!font.LoadFromFile(args.Inputs()[0]))
        throw Failure("cannot open " + args.Inputs()[0]);
    if (!font.HasGlyf || !font.Glyf)
        throw Failure(args.Inputs()[0] + " has no glyph outlines");
    const int glyphs = font.Glyf->GetGlyphCount();
    const int at = int(args.Integer("--at", 0, 0, glyphs));

    bool done = false;
    if (at == glyphs) {
        done = font.InsertGlyphs(2, count);
    } else {
        font.Glyf->SetSelection(std::vector<int>{at + 1});
        done = font.InsertGlyphs(3, count);
    }
    if (!gate.FirstDeclined().empty())
        throw Failure("refused at the question \"" + gate.FirstDeclined() +
                      "\" (--yes answers it); nothing written");
    if (!done)
        throw Failure("the glyphs could not be inserted; nothing written");
    if (!font.SaveToFile(output))
        throw Failure("cannot save " + output);
    std::printf("Insert Glyphs: %d at %d, %d glyphs now\n", count, at, font.Glyf->GetGlyphCount());
    return 0;
}

} // namespace qlrtool
