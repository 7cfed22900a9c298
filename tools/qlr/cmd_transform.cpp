// qlr transform: the outline editor's transformations on whole glyphs.
//   transform FONT --gids A-B (--move DX,DY | --scale SX,SY | --rotate DEG |
//             --skew FX,FY | --mirror h|v|hv | --reverse) [--repeat N]
//             [--check-undo] [--yes] -o OUT.ttf
// Every contour of each chosen simple glyph goes through the editor's own
// operation in a named undo action of an editor opened on the glyph; --repeat
// runs the editor's Repeat N more times. Scale, rotate, skew and mirror turn
// about the centre of the glyph's box; DX, DY are font units with y upwards;
// a positive angle turns clockwise, as in the editor.
#include "commands.h"
#include "font/font.h"
#include "font/glyf_codec.h"
#include "font/stale_point_tables.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/settings.h"
#include "stderr_messages.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <numeric>

namespace qlrtool {

namespace {

using qlr::TGlyphEditModel;

// The one operation the command line asks for.
struct Operation {
    std::string action; // the undo action's name, as the editor names it
    std::function<void(TGlyphEditModel&, std::span<const uint16_t>, double cx, double cy)> run;
    bool changesPoints = false; // the number or order of points
};

std::pair<double, double> FinitePair(const Args& args, const std::string& name) {
    const auto [a, b] = args.RealPair(name, {0, 0});
    if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) > 1e6 || std::fabs(b) > 1e6)
        throw UsageError(name + " needs two numbers from -1000000 to 1000000");
    return {a, b};
}

Operation ParseOperation(const Args& args) {
    const char* const names[] = {"--move", "--scale",  "--rotate",
                                 "--skew", "--mirror", "--reverse"};
    int given = 0;
    for (const char* n : names)
        given += args.Has(n) ? 1 : 0;
    if (given != 1)
        throw UsageError(
            "give exactly one of --move, --scale, --rotate, --skew, --mirror, --reverse");

    if (args.Has("--move")) {
        const auto [dx, dy] = FinitePair(args, "--move");
        return {"Move contours", [dx, dy](auto& m, auto contours, double, double) {
                    // The editor's offsets run downwards.
                    m.MoveContours({dx, -dy}, contours);
                }};
    }
    if (args.Has("--scale")) {
        const auto [sx, sy] = FinitePair(args, "--scale");
        if (sx == 0 || sy == 0 || std::fabs(sx) < 1e-6 || std::fabs(sy) < 1e-6)
            throw UsageError("--scale factors must not be 0 (nor smaller than 0.000001)");
        return {"Stretch contours", [sx, sy](auto& m, auto contours, double cx, double cy) {
                    qlr::TStretchRecord r;
                    r.ScaleX = sx, r.ScaleY = sy, r.AnchorX = cx, r.AnchorY = cy;
                    m.StretchContours(r, contours);
                }};
    }
    if (args.Has("--rotate")) {
        const double degrees = args.Real("--rotate", 0);
        if (!std::isfinite(degrees) || std::fabs(degrees) > 1e6)
            throw UsageError("--rotate needs an angle in degrees");
        return {"Rotate contours", [degrees](auto& m, auto contours, double cx, double cy) {
                    m.RotateContours({degrees / 360.0 * 2 * std::numbers::pi, cx, cy}, contours);
                }};
    }
    if (args.Has("--skew")) {
        const auto [fx, fy] = FinitePair(args, "--skew");
        // As the Skew page does it: horizontal first, then vertical on the skewed points.
        return {"Skew contours", [fx, fy](auto& m, auto contours, double cx, double cy) {
                    if (fx != 0)
                        m.SkewContours({fx, 0, cx, cy}, contours);
                    if (fy != 0)
                        m.SkewContours({0, fy, cx, cy}, contours);
                }};
    }
    if (args.Has("--mirror")) {
        const std::string axes = args.Value("--mirror");
        if (axes != "h" && axes != "v" && axes != "hv" && axes != "vh")
            throw UsageError("--mirror takes h, v or hv");
        const bool h = axes.find('h') != std::string::npos;
        const bool v = axes.find('v') != std::string::npos;
        return {"Mirror contours", [h, v](auto& m, auto contours, double cx, double cy) {
                    qlr::TStretchRecord r;
                    r.ScaleX = h ? -1 : 1, r.ScaleY = v ? -1 : 1, r.AnchorX = cx, r.AnchorY = cy;
                    m.StretchContours(r, contours);
                }};
    }
    return {"Change direction",
            [](auto& m, auto contours, double, double) { m.ReverseContours(contours); }, true};
}

std::vector<uint8_t> Encoded(const qlr::TFTfont& font, int glyph) {
    qlr::TGlyphEncoder encoder;
    std::vector<uint8_t> out;
    if (encoder.Encode(*font.Glyf->Entry(glyph), out) != qlr::TGlyphWriteError::None)
        out = {0xFF}; // a glyph the format cannot hold never equals a written one
    return out;
}

} // namespace

int RunTransform(const std::vector<std::string>& argv) {
    Args args(argv, {{"-o", true},
                     {"--gid", true},
                     {"--gids", true},
                     {"--move", true},
                     {"--scale", true},
                     {"--rotate", true},
                     {"--skew", true},
                     {"--mirror", true},
                     {"--reverse", false},
                     {"--repeat", true},
                     {"--check-undo", false},
                     {"--yes", false}});
    if (args.Inputs().size() != 1)
        throw UsageError("one font file is required");
    if (!args.Has("--gid") && !args.Has("--gids"))
        throw UsageError("choose the glyphs with --gids A-B (or --gid G)");
    const Operation operation = ParseOperation(args);
    const int repeats = int(args.Integer("--repeat", 0, 0, 10000));
    const bool checkUndo = args.Has("--check-undo");
    const std::string output = args.Output();

    // A tool run writes exactly the file it is asked for.
    qlr::CurrentSettings().CreateBackup = false;
    qlr::CurrentSettings().UndoOptionSimpleEditMaxCount = 0;
    qlr::CurrentSettings().UndoOptionSimpleEditMaxSize = 0;
    qlr::TFTfont font;
    LoadFont(font, args.Inputs()[0]);
    if (!font.HasGlyf || !font.Glyf)
        throw Failure(args.Inputs()[0] + " has no glyph outlines");
    const std::vector<uint32_t> glyphs = args.Glyphs(uint32_t(font.Glyf->GetGlyphCount()));

    if (operation.changesPoints && !qlr::StalePointTables(font).empty()) {
        if (!args.Has("--yes"))
            throw Failure(qlr::StalePointTablesQuestion(qlr::StalePointTables(font)) +
                          " Give --yes to remove them.");
        if (auto* printing = dynamic_cast<StderrMessages*>(&qlr::Messages()))
            printing->acceptQuestions = true;
    }

    size_t transformed = 0, composites = 0, empty = 0;
    std::vector<std::string> undoFailures;
    qlr::TGuideLines guides; // the editors' own, not shared with anything
    for (const uint32_t index : glyphs) {
        const int glyph = int(index) + 1;
        const int16_t type = font.Glyf->GetGlyphType(glyph);
        if (type == qlr::kGlyphComposite) {
            ++composites;
            continue;
        }
        TGlyphEditModel model(font, glyph, guides);
        if (type != qlr::kGlyphSimple || model.ContourCount() == 0) {
            ++empty;
            continue;
        }
        model.SetViewSize(1000, 1000);
        model.ZoomToFit(); // the editor's first view; it also stores the glyph's box
        const std::vector<uint8_t> before = Encoded(font, glyph);
        qlr::TGlyphHeader box;
        font.Glyf->GetGlyphHeader(glyph, box);
        const double cx = (box.XMin + box.XMax) / 2, cy = (box.YMin + box.YMax) / 2;
        std::vector<uint16_t> contours(size_t(model.ContourCount()));
        std::iota(contours.begin(), contours.end(), uint16_t(1));

        const auto runOnce = [&] {
            model.RunCommand(operation.action, [&] { operation.run(model, contours, cx, cy); });
        };
        runOnce();
        for (int k = 0; k < repeats; ++k) {
            // Reversing records no repeat entry: it is run again instead.
            if (!model.RepeatEdit())
                runOnce();
        }
        ++transformed;

        if (checkUndo) {
            const std::vector<uint8_t> after = Encoded(font, glyph);
            int undone = 0;
            while (model.UndoOption().CanUndo() && model.UndoEdit())
                ++undone;
            if (Encoded(font, glyph) != before)
                undoFailures.push_back("glyph " + std::to_string(index) +
                                       " does not write as before after undo");
            for (int k = 0; k < undone; ++k)
                model.RedoEdit();
            if (Encoded(font, glyph) != after)
                undoFailures.push_back("glyph " + std::to_string(index) +
                                       " does not write as transformed after redo");
        }
    }
    if (composites + empty > 0)
        std::fprintf(stderr, "note: skipped %zu composite and %zu empty glyphs\n", composites,
                     empty);
    for (const std::string& f : undoFailures)
        std::fprintf(stderr, "undo check: %s\n", f.c_str());
    if (!undoFailures.empty())
        throw Failure("the undo check failed for " + std::to_string(undoFailures.size()) +
                      " glyphs; nothing written");
    if (!font.SaveToFile(output))
        throw Failure("cannot save " + output);
    std::printf("%s: %zu glyphs%s\n", operation.action.c_str(), transformed,
                checkUndo ? ", undo and redo checked" : "");
    return 0;
}

} // namespace qlrtool
