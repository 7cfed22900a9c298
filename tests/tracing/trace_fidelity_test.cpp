#include "support/test_paths.h"
#include "trace_fixtures.h"
#include "tracing/bitmap_to_contours.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

// Glyphs rendered large from real fonts are traced with the pasted-bitmap
// settings, filled again and compared with the rendering they came from. At
// 900 px per em the glyphs stand 450 to 700 px tall, so the fit's 2 px error
// limit costs at most a few percent of the area.
TEST(TraceFidelity, FilledTraceMatchesTheRenderedGlyph) {
    constexpr int kPixelsPerEm = 900;
    const char* const fonts[] = {"DejaVuSans.ttf", "DejaVuSerif.ttf", "LiberationSans-Regular.ttf",
                                 "FreeSerif.ttf"};
    const unsigned long characters[] = {'a', 'g', '8', 'Q', 'S', '&', 'e', 'o', 0x00e9};
    int checked = 0;
    for (const char* font : fonts) {
        const std::string path = qlrtest::SystemFont(font);
        if (path.empty())
            continue;
        for (unsigned long character : characters) {
            const qlrtest::TMask source =
                qlrtest::RenderCharacter(path, character, kPixelsPerEm, 8);
            ASSERT_GT(source.Count(), 0) << font;
            const TRgbImage image = qlrtest::MaskImage(source);

            TBitmapToContours tracer;
            tracer.Bitmap = &image;
            tracer.Settings = PastedBitmapTraceSettings();
            // Image box, left-bottom anchor, one unit per pixel: font units are
            // the pixel lattice with y turned upwards.
            tracer.Settings.UseContourBounds = false;
            tracer.Settings.Multiplier = 1;
            ASSERT_EQ(tracer.Execute(), TTraceOutcome::Completed);
            ASSERT_FALSE(tracer.Contours().empty());

            // Pixel (x, y) spans the lattice square (x - 1, y - 1)..(x, y).
            const qlrtest::TMask filled =
                qlrtest::FillContours(tracer.Contours(), source.Width, source.Height, -0.5, 0.5);
            EXPECT_GE(qlrtest::IntersectionOverUnion(source, filled), 0.97)
                << font << " U+" << std::hex << character;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no test font is installed";
}

} // namespace
} // namespace qlr
