// qlr trace: a bitmap traced into contours, as the glyph editor traces a pasted bitmap.
//   trace IMAGE [options] -o OUT.svg                the contours as an SVG drawing
//   trace IMAGE --font FONT --gid G [options] [--yes] -o OUT.ttf
//                                                   the contours added to glyph G
#include "commands.h"
#include "font/font.h"
#include "font/stale_point_tables.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/qtgui/image_over_white.h"
#include "platform/settings.h"
#include "stderr_messages.h"
#include "trace_svg.h"
#include "tracing/bitmap_to_contours.h"

#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace qlrtool {

namespace {

// The test also rejects NaN and infinity. The message prints max cut to an integer, so the angle's
// limit reads as 360.
double NonNegative(const Args& args, const std::string& name, double fallback, double max) {
    const double v = args.Real(name, fallback);
    if (!std::isfinite(v) || v < 0 || v > max)
        throw UsageError(name + " must be a number from 0 to " + std::to_string(int(max)));
    return v;
}

qlr::TTraceSettings SettingsFrom(const Args& args) {
    // The settings the glyph editor uses for a pasted bitmap, changed by the options.
    qlr::TTraceSettings s = qlr::PastedBitmapTraceSettings();
    // Each option falls back to the preset's own value when it is absent.
    s.Threshold = uint8_t(args.Integer("--threshold", s.Threshold, 0, 255));
    // Switch options are set from their flag alone, so the preset's value for these fields never
    // survives.
    s.Negative = args.Has("--negative");
    s.ErodeDilate = int(args.Integer("--erode-dilate", s.ErodeDilate, -100, 100));
    s.IncludeDiagonals = !args.Has("--no-diagonals");
    s.RemoveKnees = !args.Has("--no-remove-knees");
    s.MinimumPoints = int(args.Integer("--min-points", s.MinimumPoints, 0, 100'000'000));
    s.MaxQuadraticError = NonNegative(args, "--max-error", s.MaxQuadraticError, 1e6);
    s.MaxErrorDistance = NonNegative(args, "--max-distance", s.MaxErrorDistance, 1e6);
    s.MaxAttempts = int(args.Integer("--max-attempts", s.MaxAttempts, 1, 100'000));
    s.MaxAngleDifference = NonNegative(args, "--max-angle", s.MaxAngleDifference, 360);
    s.UseContourBounds = !args.Has("--image-bounds");
    s.Anchor = int(args.Integer("--anchor", s.Anchor, 0, 8));
    // Both coordinates must be whole numbers within 1e9, which stays inside int32_t before the
    // cast. For example, 12.5 or 3e9 is refused.
    const auto [x, y] = args.RealPair("--position", {s.PositionX, s.PositionY});
    const auto whole = [](double v) {
        return std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= 1e9;
    };
    if (!whole(x) || !whole(y))
        throw UsageError("--position needs two whole numbers X,Y");
    s.PositionX = int32_t(x);
    s.PositionY = int32_t(y);
    s.Multiplier = int(args.Integer("--multiplier", s.Multiplier, 1, 10'000));
    return s;
}

// Read over white, as the editor's bitmap paste and the import dialog read it.
QImage LoadImage(const std::string& path) {
    // The read refuses images larger than kMaxTracePixels; a null image carries the reason in
    // Error.
    const qlr::TImageFileRead read =
        qlr::ReadImageOverWhite(QString::fromStdString(path), qlr::kMaxTracePixels);
    if (read.Image.isNull())
        throw Failure(read.Error.toStdString());
    return read.Image;
}

// The font and glyph a trace goes into, checked before anything is traced.
struct TraceTarget {
    qlr::TFTfont font;
    // This is the 0-based glyph number from --gid plus one, as Glyf numbers glyphs.
    int glyph = 0; // 1-based
};

void OpenTarget(const Args& args, TraceTarget& target) {
    if (!args.Has("--font") || !args.Has("--gid"))
        throw UsageError("tracing into a font needs both --font FONT and --gid G");
    // A tool run writes exactly the file it is asked for.
    qlr::CurrentSettings().CreateBackup = false;
    const std::string path = args.Value("--font");
    LoadFont(target.font, path);
    if (!target.font.HasGlyf || !target.font.Glyf)
        throw Failure(path + " has no glyph outlines");
    // Only the first chosen glyph is used; at(0) throws if the selection is empty.
    const uint32_t index = args.Glyphs(uint32_t(target.font.Glyf->GetGlyphCount())).at(0);
    target.glyph = int(index) + 1;
    if (target.font.Glyf->GetGlyphType(target.glyph) == qlr::kGlyphComposite)
        throw Failure("glyph " + std::to_string(index) +
                      " is a composite glyph; traced contours go into a simple or an empty glyph");
    // Point-bound tables that editing the outline would make stale are found before tracing.
    // Without --yes the run stops here, and with it the stderr message handler answers the removal
    // question when it is asked later. That works only if the installed handler is a
    // StderrMessages.
    const std::vector<uint32_t> stale = qlr::StalePointTables(target.font);
    if (!stale.empty()) {
        if (!args.Has("--yes"))
            throw Failure(qlr::StalePointTablesQuestion(stale) + " Give --yes to remove them.");
        if (auto* printing = dynamic_cast<StderrMessages*>(&qlr::Messages()))
            printing->acceptQuestions = true;
    }
}

// Adds the traced contours to the glyph through the editor's import, which
// makes them one undo action "Add converted bitmap", and writes the font.
void ImportIntoFont(TraceTarget& target, const qlr::TTracedContours& contours,
                    const std::string& output) {
    qlr::TFTglyf& glyf = *target.font.Glyf;
    // An empty glyph is made simple first so that the editor has a glyph to take contours into.
    if (glyf.GetGlyphType(target.glyph) == qlr::kGlyphEmpty)
        glyf.MakeSimpleGlyph(target.glyph);
    // The contour count before the import comes from the glyph header; a header that cannot be
    // read counts as 0.
    const int before = [&] {
        qlr::TGlyphHeader h;
        return glyf.GetGlyphHeader(target.glyph, h) ? int(h.NumberOfContours) : 0;
    }();
    qlr::TGuideLines guides;
    qlr::TGlyphEditModel model(target.font, target.glyph, guides);
    // The model is set up as the editor's first view, a 1000 by 1000 view zoomed to fit, before
    // the import.
    model.SetViewSize(1000, 1000);
    model.ZoomToFit();
    model.ImportContours(contours);
    // The difference gives the new contours: for example, 2 before and 5 after reports 3.
    const int added = model.ContourCount() - before;
    // A glyph left without contours goes back to being empty.
    model.CloseEditor();
    if (!target.font.SaveToFile(output))
        throw Failure("cannot save " + output);
    // The glyph is printed 0-based again, matching --gid.
    std::printf("%d contours added to glyph %d\n", added, target.glyph - 1);
}

} // namespace

int RunTrace(const std::vector<std::string>& argv) {
    Args args(argv, {{"-o", true},
                     {"--font", true},
                     {"--gid", true},
                     {"--threshold", true},
                     {"--negative", false},
                     {"--erode-dilate", true},
                     {"--no-diagonals", false},
                     {"--no-remove-knees", false},
                     {"--min-points", true},
                     {"--max-error", true},
                     {"--max-distance", true},
                     {"--max-attempts", true},
                     {"--max-angle", true},
                     {"--image-bounds", false},
                     {"--anchor", true},
                     {"--position", true},
                     {"--multiplier", true},
                     {"--yes", false}});
    if (args.Inputs().size() != 1)
        throw UsageError("give exactly one image to trace");
    // Options are parsed before any file is opened, so a bad option fails without reading the font
    // or the image.
    const qlr::TTraceSettings settings = SettingsFrom(args);
    const std::string output = args.Output();
    // Either option selects tracing into a font; OpenTarget then refuses the run unless both are
    // given.
    const bool intoFont = args.Has("--font") || args.Has("--gid");
    TraceTarget target;
    // The font and glyph are checked before the image is read, so a bad target costs no tracing.
    if (intoFont)
        OpenTarget(args, target);

    const QImage image = LoadImage(args.Inputs()[0]);
    const qlr::TQImageTraceImage source(image);
    qlr::TBitmapToContours tracer;
    tracer.Bitmap = &source;
    tracer.Settings = settings;
    // Only a refusal stops the run; any other outcome goes on with whatever contours were
    // produced.
    if (tracer.Execute() == qlr::TTraceOutcome::Refused)
        throw Failure(args.Inputs()[0] + ": " + tracer.RefusalMessage());

    if (intoFont) {
        ImportIntoFont(target, tracer.Contours(), output);
        return 0;
    }
    // The stream state is checked after close, so a failure while writing or flushing is reported.
    std::ofstream out(output, std::ios::binary);
    out << TracedContoursToSvg(tracer.Contours());
    out.close();
    if (!out)
        throw Failure("cannot write " + output);

    // The summary counts all points and the on-curve ones across every contour.
    size_t points = 0, onCurve = 0;
    for (const qlr::TTracedContour& c : tracer.Contours())
        for (const qlr::TGlyphPoint& p : c.Points) {
            ++points;
            onCurve += p.OnCurve ? 1 : 0;
        }
    std::printf("%zu contours, %zu points (%zu on-curve) from %d x %d pixels\n",
                tracer.Contours().size(), points, onCurve, image.width(), image.height());
    return 0;
}

} // namespace qlrtool
