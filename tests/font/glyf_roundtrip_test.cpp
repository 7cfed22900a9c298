// Real fonts: every glyph decodes, encodes and decodes again to the same data;
// fontTools sees the same outlines, boxes and maxima in what we write, and the
// OpenType sanitizer accepts it.
#include "font/glyf.h"
#include "glyf_test_fonts.h"
#include "glyf_test_glyphs.h"
#include "support/run_process.h"
#include "support/test_paths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qlr {
namespace {

// Starts from the quick corpus and adds each listed system font that is found; an empty path is
// skipped.
std::vector<std::string> RoundTripFonts() {
    std::vector<std::string> fonts = qlrtest::QuickCorpus();
    for (const char* name :
         {"LiberationSans-Regular.ttf", "FreeSerif.ttf", "DejaVuSansMono-Bold.ttf",
          "NotoSansMath-Regular.ttf", "fonts-japanese-gothic.ttf"}) {
        const std::string path = qlrtest::SystemFont(name);
        if (!path.empty())
            fonts.push_back(path);
    }
    return fonts;
}

// Decodes every glyph, saves glyf and loca, reloads them with the long format the save reports,
// and compares entry by entry.
TEST(GlyfRoundTrip, EveryGlyphOfRealFontsReadsBackTheSame) {
    const std::vector<std::string> fonts = RoundTripFonts();
    if (fonts.empty())
        GTEST_SKIP() << "no fonts installed";
    for (const std::string& path : fonts) {
        SCOPED_TRACE(path);
        const qlrtest::GlyfSource src = qlrtest::LoadGlyfSource(path);
        ASSERT_TRUE(src.ok);
        TFTglyf first;
        // The loca format is the source font's own, while the save below must report the long
        // format.
        ASSERT_TRUE(first.LoadFromBuffer(src.glyf, src.loca, src.indexToLocFormat, src.numGlyphs));
        ASSERT_EQ(first.GetGlyphCount(), src.numGlyphs);

        std::vector<uint8_t> glyf, loca;
        int16_t format = 0;
        ASSERT_TRUE(first.SaveToBuffer(glyf, loca, format));
        ASSERT_EQ(format, 1);
        TFTglyf second;
        ASSERT_TRUE(second.LoadFromBuffer(glyf, loca, 1, src.numGlyphs));
        int differences = 0;
        // Glyphs are visited as numbers 1 to the count, and the loop ends once five mismatches are
        // reported, so a broken font adds at most five failures.
        for (int g = 1; g <= first.GetGlyphCount() && differences < 5; ++g) {
            const testing::AssertionResult same =
                qlrtest::SameGlyph(*first.Entry(g), *second.Entry(g));
            if (!same) {
                ADD_FAILURE() << "glyph " << g << ": " << same.message();
                ++differences;
            }
        }
        // Writing is deterministic: the second save gives the same bytes.
        std::vector<uint8_t> glyf2, loca2;
        ASSERT_TRUE(second.SaveToBuffer(glyf2, loca2, format));
        EXPECT_TRUE(glyf2 == glyf);
        EXPECT_TRUE(loca2 == loca);
    }
}

// Compares the outlines of the original font with the rebuilt one, the boxes
// we computed with fontTools' own, and our maxima and font box with what
// fontTools recalculates. Arguments: original, rebuilt, then maxPoints,
// maxContours, maxCompositePoints, maxCompositeContours, maxComponentElements,
// maxComponentDepth, xMin, yMin, xMax, yMax.
constexpr const char* kCompareScript = R"PY(
import sys
from fontTools.ttLib import TTFont
from fontTools.misc.arrayTools import calcIntBounds
orig, ours = TTFont(sys.argv[1]), TTFont(sys.argv[2])
ours_values = [int(v) for v in sys.argv[3:]]
go, gn = orig['glyf'], ours['glyf']
KEPT = 0x0002 | 0x0004 | 0x0010 | 0x0200 | 0x0400 | 0x0800 | 0x1000
problems = []
def program(g):
    return g.program.getBytecode() if hasattr(g, 'program') else b''
box = None
for name in orig.getGlyphOrder():
    a, b = go[name], gn[name]
    if a.numberOfContours != b.numberOfContours:
        problems.append('%s: contours %d vs %d' % (name, a.numberOfContours, b.numberOfContours))
        continue
    if a.numberOfContours > 0:
        if list(a.coordinates) != list(b.coordinates):
            problems.append('%s: coordinates' % name)
        if a.endPtsOfContours != b.endPtsOfContours:
            problems.append('%s: end points' % name)
        if [f & 1 for f in a.flags] != [f & 1 for f in b.flags]:
            problems.append('%s: on-curve flags' % name)
        if (a.flags[0] & 0x40) != (b.flags[0] & 0x40):
            problems.append('%s: overlap flag' % name)
    elif a.isComposite():
        if len(a.components) != len(b.components):
            problems.append('%s: component count' % name)
        for ca, cb in zip(a.components, b.components):
            same = (ca.glyphName == cb.glyphName and (ca.flags & KEPT) == (cb.flags & KEPT)
                    and getattr(ca, 'x', None) == getattr(cb, 'x', None)
                    and getattr(ca, 'y', None) == getattr(cb, 'y', None)
                    and getattr(ca, 'firstPt', None) == getattr(cb, 'firstPt', None)
                    and getattr(ca, 'secondPt', None) == getattr(cb, 'secondPt', None)
                    and getattr(ca, 'transform', [[1, 0], [0, 1]])
                        == getattr(cb, 'transform', [[1, 0], [0, 1]]))
            if not same:
                problems.append('%s: component %s' % (name, ca.glyphName))
    if program(a) != program(b):
        problems.append('%s: instructions' % name)
    if a.numberOfContours != 0:
        coords, _, _ = a.getCoordinates(go)
        expected = calcIntBounds(coords)
        if (b.xMin, b.yMin, b.xMax, b.yMax) != tuple(expected):
            problems.append('%s: box %s vs fontTools %s' % (name, (b.xMin, b.yMin, b.xMax, b.yMax), expected))
        if a.numberOfContours > 0 or len(coords):
            box = expected if box is None else (min(box[0], expected[0]), min(box[1], expected[1]),
                                                max(box[2], expected[2]), max(box[3], expected[3]))
maxp = orig['maxp']
maxp.recalc(orig)
theirs = [maxp.maxPoints, maxp.maxContours, maxp.maxCompositePoints, maxp.maxCompositeContours,
          maxp.maxComponentElements, maxp.maxComponentDepth] + list(box or (0, 0, 0, 0))
if theirs != ours_values:
    problems.append('maxima and font box: ours %s, fontTools %s' % (ours_values, theirs))
print('\n'.join(problems[:20]))
sys.exit(1 if problems else 0)
)PY";

// Skipped unless python3 can import fontTools; each listed font found is decoded, given recomputed
// boxes, saved, built back into a font file and handed to kCompareScript and, when present, the
// sanitizer.
TEST(GlyfRoundTrip, FontToolsReadsTheSameOutlinesBoxesAndMaxima) {
    if (qlrtest::RunProcess("/usr/bin/python3", {"-c", "import fontTools"}).exitCode != 0)
        GTEST_SKIP() << "fontTools is not installed";
    bool any = false;
    for (const char* name : {"DejaVuSans.ttf", "NotoSansArabic-Regular.ttf",
                             "LiberationSans-Regular.ttf", "NotoSansMath-Regular.ttf"}) {
        const std::string path = qlrtest::SystemFont(name);
        if (path.empty())
            continue;
        any = true;
        SCOPED_TRACE(path);
        const qlrtest::GlyfSource src = qlrtest::LoadGlyfSource(path);
        ASSERT_TRUE(src.ok);
        TFTglyf table;
        ASSERT_TRUE(table.LoadFromBuffer(src.glyf, src.loca, src.indexToLocFormat, src.numGlyphs));
        // Boxes are recomputed before saving, so the rebuilt font carries computed boxes, which
        // the script compares with fontTools' calcIntBounds on the original outlines.
        table.RecomputeAllBounds();
        std::vector<uint8_t> glyf, loca;
        int16_t format = 0;
        ASSERT_TRUE(table.SaveToBuffer(glyf, loca, format));
        // The rebuilt font is written to a file so the script and the sanitizer can open it by
        // path; a failed write ends the test.
        const std::string rebuilt = qlrtest::OutputPath(std::string("glyf_rebuilt_") + name);
        ASSERT_TRUE(
            qlrtest::WriteFileBytes(rebuilt, qlrtest::RebuildFont(src.file, glyf, loca, format)));

        // The maxima and font box are taken from the same table that was saved, after the
        // recompute.
        const TSimpleMaxima s = table.GetSimpleMaxima();
        const TCompositeMaxima c = table.GetCompositeMaxima();
        const TIntBox box = table.ComputeFontBounds();
        // The order must match the script's: original, rebuilt, maxPoints, maxContours, the four
        // composite maxima, then xMin, yMin, xMax, yMax; the script compares the whole list at
        // once, so a swapped pair fails.
        std::vector<std::string> args = {"-c", kCompareScript, path, rebuilt};
        for (int v : {int(s.MaxPoints), int(s.MaxContours), int(c.MaxCompositePoints),
                      int(c.MaxCompositeContours), int(c.MaxComponentElements),
                      int(c.MaxComponentDepth), box.XMin, box.YMin, box.XMax, box.YMax})
            args.push_back(std::to_string(v));
        // A non-zero exit means problems were found; the script prints up to 20 of them, shown in
        // the failure message with its error stream.
        const qlrtest::ProcessResult r = qlrtest::RunProcess("/usr/bin/python3", args);
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        // The sanitizer runs only where installed, writing its copy next to the rebuilt file; a
        // non-zero exit fails with its output.
        if (std::filesystem::exists("/usr/bin/ots-sanitize")) {
            const qlrtest::ProcessResult ots =
                qlrtest::RunProcess("/usr/bin/ots-sanitize", {rebuilt, rebuilt + ".sanitized"});
            EXPECT_EQ(ots.exitCode, 0) << ots.out << ots.err;
        }
    }
    // The skip comes after the loop, so it applies only when none of the listed fonts is found.
    if (!any)
        GTEST_SKIP() << "no fonts installed";
}

} // namespace
} // namespace qlr
