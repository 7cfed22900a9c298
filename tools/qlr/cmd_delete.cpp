// qlr delete: Edit > Delete from the command line.
//   delete FONT --gids A-B[,C-D...] [--yes] -o OUT.ttf
// Deletes the chosen glyphs (0-based) through the font's own operation with
// the default delete policies: every table that refers to glyphs by number
// follows, GSUB, GPOS and GDEF renumbered. A question (a policy that asks
// first, or tables that would have to go) refuses the command unless --yes
// answers every one with Yes/OK.
#include "commands.h"
#include "font/font.h"
#include "platform/settings.h"
#include "question_gate.h"

#include <cstdio>

namespace qlrtool {

int RunDelete(const std::vector<std::string>& argv) {
    Args args(argv, {{"-o", true}, {"--gid", true}, {"--gids", true}, {"--yes", false}});
    if (args.Inputs().size() != 1)
        throw UsageError("one font file is required");
    if (!args.Has("--gid") && !args.Has("--gids"))
        throw UsageError("choose the glyphs with --gids A-B (or --gid G)");
    const std::string output = args.Output();

    qlr::CurrentSettings().CreateBackup = false;
    QuestionGate gate(args.Has("--yes"));
    qlr::ScopedMessages install(gate);
    qlr::TFTfont font;
    if (!font.LoadFromFile(args.Inputs()[0]))
        throw Failure("cannot open " + args.Inputs()[0]);
    if (!font.HasGlyf || !font.Glyf)
        throw Failure(args.Inputs()[0] + " has no glyph outlines");
    const int before = font.Glyf->GetGlyphCount();
    std::vector<int> selection;
    for (const uint32_t index : args.Glyphs(uint32_t(before)))
        selection.push_back(int(index) + 1);
    font.Glyf->SetSelection(selection);

    const bool done = font.DeleteGlyphs();
    if (!gate.FirstDeclined().empty())
        throw Failure("refused at the question \"" + gate.FirstDeclined() +
                      "\" (--yes answers it); nothing written");
    if (!done)
        throw Failure("the glyphs could not be deleted; nothing written");
    if (!font.SaveToFile(output))
        throw Failure("cannot save " + output);
    std::printf("Delete Glyphs: %d deleted, %d glyphs now\n", before - font.Glyf->GetGlyphCount(),
                font.Glyf->GetGlyphCount());
    return 0;
}

} // namespace qlrtool
