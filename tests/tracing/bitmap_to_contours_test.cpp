/*
 * Tests TBitmapToContours through Trace, which runs one tracer with callbacks that record every
 * progress message and the delivered contours. Trace can also cancel when a chosen message
 * arrives. Test images come from Disc, ASCII bitmaps or pixel loops. Results are checked by
 * contour count, corner points, signed area and bounding box. Progress must follow a fixed
 * protocol: eight start entries at positions 0 to 7, fitting messages from 8 to 94, and six end
 * entries at 95 to 100.
 */
#include "trace_fixtures.h"
#include "tracing/bitmap_to_contours.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace qlr {
namespace {

using Rows = std::vector<std::string>;

// One OnProgress call: the message and the bar position.
struct TProgressEntry {
    std::string text;
    int position;
};

// Runs a tracer on an image and records what it reports.
struct TRun {
    // Completed stays in place only until Execute returns; Execute's own result then replaces it.
    TTraceOutcome outcome = TTraceOutcome::Completed;
    std::vector<TProgressEntry> progress;
    int ready = 0; // how often OnContoursReady came
    TTracedContours contours;
};

// When a progress message equals cancelAt, Terminate is called from inside the callback, so
// cancellation happens at exactly that step.
TRun Trace(const TTraceImage* image, const TTraceSettings& settings,
           const std::string& cancelAt = "") {
    TRun run;
    TBitmapToContours tracer;
    tracer.Bitmap = image;
    tracer.Settings = settings;
    // The callbacks capture run and tracer by reference; both outlive Execute because they live in
    // this frame.
    tracer.OnProgress = [&](const std::string& text, int position) {
        run.progress.push_back({text, position});
        if (text == cancelAt)
            tracer.Terminate();
    };
    tracer.OnContoursReady = [&](const TTracedContours& contours) {
        ++run.ready;
        // Each delivery replaces the kept contours; ready tells whether delivery happened at all,
        // or more than once.
        run.contours = contours;
    };
    run.outcome = tracer.Execute();
    return run;
}

// The tracer's own defaults with one font unit per pixel, y upwards from the
// image's bottom edge: with no error allowed the result is the pixel polygon.
TTraceSettings PolygonSettings() {
    TTraceSettings s;
    s.Multiplier = 1;
    s.Anchor = kAnchorLeftBottom;
    return s;
}

// A filled disc (and optionally a hole) drawn into a white image.
TRgbImage Disc(int size, double radius, double holeRadius = 0, double islandRadius = 0) {
    TRgbImage image(size, size);
    // Pixels are measured from their centres. With size 120, c is 60, so pixel (59, 59) lies about
    // 0.71 from the centre. A pixel is black when its distance is in (holeRadius, radius], or is
    // at most islandRadius.
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            if ((d <= radius && d > holeRadius) || d <= islandRadius)
                image.SetPixel(x, y, {0, 0, 0});
        }
    return image;
}

// Twice the signed area of the contour's outline, y upwards: positive for an
// anticlockwise contour.
double TwiceArea(const TTracedContour& c) {
    // The shoelace sum runs over the flattened outline, and the modulo closes the polygon back to
    // its first point.
    const auto poly = qlrtest::Flatten(c, 8);
    double a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto [x0, y0] = poly[i];
        const auto [x1, y1] = poly[(i + 1) % poly.size()];
        a += x0 * y1 - x1 * y0;
    }
    return a;
}

struct TBox {
    // The sentinels let the first point set all four edges; with no points the box stays inverted.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
};
TBox BoxOf(const TTracedContours& contours) {
    TBox b;
    for (const TTracedContour& c : contours)
        for (const TGlyphPoint& p : c.Points) {
            b.minX = std::min(b.minX, p.X);
            b.maxX = std::max(b.maxX, p.X);
            b.minY = std::min(b.minY, p.Y);
            b.maxY = std::max(b.maxY, p.Y);
        }
    return b;
}

const std::vector<TProgressEntry> kFixedStart = {
    {"Start Generating", 0},          {"Analyze Image", 1},         {"Add Borders", 2},
    {"Erode or Dilate", 3},           {"Retrieving Contours", 4},   {"Assign Contours", 5},
    {"Remove Unnecessary Points", 6}, {"Remove Small Contours", 7},
};
const std::vector<TProgressEntry> kFixedEnd = {
    {"Found The Contour Points", 95},
    {"Remove Useless Points Between On Curve Points", 96},
    {"Remove Useless Points Between Off Curve Points", 97},
    {"Remove Double Points", 98},
    {"Remove Invalid Contours", 99},
    {"Calculate Glyph Coordinates", 100},
};

void ExpectEntries(const std::vector<TProgressEntry>& got, size_t from,
                   const std::vector<TProgressEntry>& want) {
    // An ASSERT here returns only from this helper, not from the calling test.
    ASSERT_GE(got.size(), from + want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[from + i].text, want[i].text);
        EXPECT_EQ(got[from + i].position, want[i].position) << want[i].text;
    }
}

// The cases are no image, zero-sized images, an all-white image, and a 2 x 2 black image whose
// pixels all lie on the edge, which the border removes, so it has no ink.
TEST(BitmapToContours, EmptyImagesGiveAnEmptyResult) {
    const TRgbImage zero(0, 0), noRows(7, 0), noColumns(0, 5);
    const TRgbImage white(20, 20), tinyBlack(2, 2, {0, 0, 0});
    for (const TTraceImage* image : std::initializer_list<const TTraceImage*>{
             nullptr, &zero, &noRows, &noColumns, &white, &tinyBlack}) {
        const TRun run = Trace(image, PastedBitmapTraceSettings());
        EXPECT_EQ(run.outcome, TTraceOutcome::Completed);
        EXPECT_EQ(run.ready, 1);
        EXPECT_TRUE(run.contours.empty());
        // Images without pixels must report no progress at all. The others report only the fixed
        // start and end steps.
        const bool hasPixels = image && image->Width() > 0 && image->Height() > 0;
        if (!hasPixels) {
            EXPECT_TRUE(run.progress.empty());
            continue;
        }
        // Without contours there is nothing to fit: no fitting messages.
        ASSERT_EQ(run.progress.size(), kFixedStart.size() + kFixedEnd.size());
        ExpectEntries(run.progress, 0, kFixedStart);
        ExpectEntries(run.progress, kFixedStart.size(), kFixedEnd);
    }
}

TEST(BitmapToContours, ProgressRunsThroughEveryStepInOrder) {
    // A disc with a hole gives two contours: the outline and the hole.
    const TRgbImage image = Disc(120, 40, 15);
    const TRun run = Trace(&image, PastedBitmapTraceSettings());
    ASSERT_EQ(run.contours.size(), 2u);
    ExpectEntries(run.progress, 0, kFixedStart);
    ExpectEntries(run.progress, run.progress.size() - kFixedEnd.size(), kFixedEnd);
    size_t i = kFixedStart.size();
    EXPECT_EQ(run.progress[i].text, "Finding The Contour Points");
    EXPECT_EQ(run.progress[i].position, 8);
    int last = 8, converted = 0, found = 0;
    // The loop stops before the last fitting entry, "Found All The Contour Points", which is
    // checked after it.
    for (++i; i < run.progress.size() - kFixedEnd.size() - 1; ++i) {
        const TProgressEntry& e = run.progress[i];
        EXPECT_GE(e.position, last) << e.text;
        // rfind with position 0 tests whether the text starts with "Converted ".
        if (e.text.rfind("Converted ", 0) == 0) {
            ++converted;
            EXPECT_EQ(e.text, "Converted " + std::to_string(converted) + " Contours Out Off 2");
            EXPECT_EQ(e.position, last); // at the bar's current position
        } else {
            ++found;
            // "Found  7% Of The Contour Points": the share at least two wide.
            const std::string tail = "% Of The Contour Points";
            // The minimum length is 6 for "Found " plus a share at least two characters wide.
            ASSERT_GE(e.text.size(), 8 + tail.size()) << e.text;
            EXPECT_EQ(e.text.substr(0, 6), "Found ");
            EXPECT_EQ(e.text.substr(e.text.size() - tail.size()), tail) << e.text;
            // The share is the text between "Found " and the tail. For "Found  7% Of The Contour
            // Points" that is " 7", and stoi skips the leading space to give 7.
            const int share = std::stoi(e.text.substr(6, e.text.size() - 6 - tail.size()));
            EXPECT_GE(share, 0);
            EXPECT_LE(share, 100);
            EXPECT_GT(e.position, last);
            EXPECT_LE(e.position, 93);
        }
        last = e.position;
    }
    EXPECT_EQ(converted, 2);
    EXPECT_GT(found, 5);
    EXPECT_EQ(run.progress[i].text, "Found All The Contour Points");
    // Position 94 sits just below the first fixed end entry at 95.
    EXPECT_EQ(run.progress[i].position, 94);
}

TEST(BitmapToContours, CancellingDeliversNoResult) {
    const TRgbImage image = Disc(120, 40, 15);
    // The steps cover the fixed start, the fitting phase and the fixed end. Cancelling at any of
    // them must give Cancelled, no OnContoursReady call, and no message after the chosen step.
    for (const char* step : {"Start Generating", "Assign Contours", "Finding The Contour Points",
                             "Converted 1 Contours Out Off 2", "Remove Double Points"}) {
        const TRun run = Trace(&image, PastedBitmapTraceSettings(), step);
        EXPECT_EQ(run.outcome, TTraceOutcome::Cancelled) << step;
        EXPECT_EQ(run.ready, 0) << step;
        // Nothing is reported after the request.
        ASSERT_FALSE(run.progress.empty());
        EXPECT_EQ(run.progress.back().text, step);
    }
}

TEST(BitmapToContours, ShapeTouchingTheEdgeIsCutOffByTheBorder) {
    const TRgbImage black(30, 20, {0, 0, 0});
    const TRun run = Trace(&black, PolygonSettings());
    ASSERT_EQ(run.contours.size(), 1u);
    // Pixels 1..28 x 1..18 remain: lattice 0..28 x 0..18, y turned upwards.
    std::vector<std::pair<double, double>> corners;
    for (const TGlyphPoint& p : run.contours[0].Points) {
        EXPECT_TRUE(p.OnCurve);
        corners.push_back({p.X, p.Y});
    }
    std::sort(corners.begin(), corners.end());
    // The image is 20 high, so lattice y 0 and 18 map to 20 and 2 once y points upwards.
    EXPECT_EQ(corners,
              (std::vector<std::pair<double, double>>{{0, 2}, {0, 20}, {28, 2}, {28, 20}}));
}

TEST(BitmapToContours, HolesRunOppositeToTheirOutlines) {
    // A ring with an island in its hole: outlines anticlockwise (y upwards), the
    // hole the other way round.
    const TRgbImage image = Disc(200, 90, 50, 25);
    const TRun run = Trace(&image, PastedBitmapTraceSettings());
    ASSERT_EQ(run.contours.size(), 3u);
    std::vector<double> areas;
    for (const TTracedContour& c : run.contours)
        areas.push_back(TwiceArea(c) / 2);
    // Sorting by absolute area puts the outline, the hole and the island in that order. The
    // tolerances grow as the circles shrink: 3%, 5% and 8%.
    std::sort(areas.begin(), areas.end(),
              [](double a, double b) { return std::fabs(a) > std::fabs(b); });
    const double scale = 4.0 * 4.0; // the pasted-bitmap multiplier
    EXPECT_NEAR(areas[0], std::numbers::pi * 90 * 90 * scale,
                0.03 * std::numbers::pi * 90 * 90 * scale);
    // The hole's area is negative because it runs clockwise.
    EXPECT_NEAR(areas[1], -std::numbers::pi * 50 * 50 * scale,
                0.05 * std::numbers::pi * 50 * 50 * scale);
    EXPECT_NEAR(areas[2], std::numbers::pi * 25 * 25 * scale,
                0.08 * std::numbers::pi * 25 * 25 * scale);
}

TEST(BitmapToContours, DiagonalsJoinShapesThatTouchAtACorner) {
    // The two 15 x 15 squares cover 5..19 and 20..34 on both axes, so they touch only where pixel
    // (19, 19) meets pixel (20, 20).
    TRgbImage image(40, 40);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            image.SetPixel(5 + x, 5 + y, {0, 0, 0});
            image.SetPixel(20 + x, 20 + y, {0, 0, 0});
        }
    TTraceSettings s = PastedBitmapTraceSettings();
    EXPECT_EQ(Trace(&image, s).contours.size(), 1u);
    s.IncludeDiagonals = false;
    EXPECT_EQ(Trace(&image, s).contours.size(), 2u);
}

TEST(BitmapToContours, MinimumPointsDropsSmallShapes) {
    // A 3 x 3 dot has 12 boundary points, a 10 x 10 square 40.
    TRgbImage image(40, 30);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            image.SetPixel(5 + x, 5 + y, {0, 0, 0});
            if (x < 3 && y < 3)
                image.SetPixel(25 + x, 10 + y, {0, 0, 0});
        }
    struct Case {
        int minimum;
        size_t contours;
    } cases[] = {{6, 2}, {12, 2}, {13, 1}, {40, 1}, {41, 0}};
    for (const Case& c : cases) {
        TTraceSettings s = PolygonSettings();
        s.MinimumPoints = c.minimum;
        EXPECT_EQ(Trace(&image, s).contours.size(), c.contours) << c.minimum;
    }
}

TEST(BitmapToContours, AnchorMapsItsPointOfTheBoxToThePosition) {
    // Pixels 3..10 x 4..8 of a 20 x 15 image: lattice x 2..10, y 3..8; with y
    // upwards (15 - y) the contour box is x 2..10, y 7..12.
    TRgbImage image(20, 15);
    for (int y = 4; y <= 8; ++y)
        for (int x = 3; x <= 10; ++x)
            image.SetPixel(x, y, {0, 0, 0});
    struct Case {
        bool contourBounds;
        int anchor;
        TBox box; // in pixels from the position, before the multiplier
    } cases[] = {
        {true, kAnchorLeftTop, {0, -5, 8, 0}},
        {true, kAnchorMiddleTop, {-4, -5, 4, 0}},
        {true, kAnchorRightMiddle, {-8, -2, 0, 3}}, // (12 + 7) div 2 = 9
        {true, kAnchorCentre, {-4, -2, 4, 3}},
        {true, kAnchorLeftBottom, {0, 0, 8, 5}},
        {true, kAnchorRightBottom, {-8, 0, 0, 5}},
        // The image box: x 0..19, y 0..14.
        {false, kAnchorLeftBottom, {2, 7, 10, 12}},
        {false, kAnchorRightTop, {-17, -7, -9, -2}},
        {false, kAnchorCentre, {-7, 0, 1, 5}}, // 19 div 2 = 9, 14 div 2 = 7
    };
    for (const Case& c : cases) {
        TTraceSettings s = PolygonSettings();
        s.UseContourBounds = c.contourBounds;
        s.Anchor = c.anchor;
        // Box offsets are scaled by 3 and then moved to (100, -50); kAnchorLeftTop's minY, for
        // instance, becomes -50 + 3 * -5 = -65.
        s.Multiplier = 3;
        s.PositionX = 100;
        s.PositionY = -50;
        const TRun run = Trace(&image, s);
        ASSERT_EQ(run.contours.size(), 1u);
        const TBox b = BoxOf(run.contours);
        // Exact equality is expected: with one unit per pixel times 3, every coordinate is a whole
        // number.
        EXPECT_EQ(b.minX, 100 + 3 * c.box.minX) << c.anchor << " " << c.contourBounds;
        EXPECT_EQ(b.maxX, 100 + 3 * c.box.maxX) << c.anchor << " " << c.contourBounds;
        EXPECT_EQ(b.minY, -50 + 3 * c.box.minY) << c.anchor << " " << c.contourBounds;
        EXPECT_EQ(b.maxY, -50 + 3 * c.box.maxY) << c.anchor << " " << c.contourBounds;
    }
}

TEST(BitmapToContours, NegativeTracesTheBrightPixels) {
    const TRgbImage dark = Disc(80, 30);
    TRgbImage bright(80, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            bright.SetPixel(x, y, dark.Pixel(x, y).R ? TRgb{0, 0, 0} : TRgb{255, 255, 255});
    TTraceSettings s = PastedBitmapTraceSettings();
    const TRun plain = Trace(&dark, s);
    s.Negative = true;
    const TRun negative = Trace(&bright, s);
    ASSERT_EQ(plain.contours.size(), 1u);
    ASSERT_EQ(negative.contours.size(), 1u);
    // Negative tracing of the inverted image must give the same points in the same order as plain
    // tracing of the original.
    ASSERT_EQ(negative.contours[0].Points.size(), plain.contours[0].Points.size());
    for (size_t i = 0; i < plain.contours[0].Points.size(); ++i) {
        EXPECT_EQ(negative.contours[0].Points[i].X, plain.contours[0].Points[i].X);
        EXPECT_EQ(negative.contours[0].Points[i].Y, plain.contours[0].Points[i].Y);
    }
}

// An image that claims a size without holding its pixels.
class THugeImage final : public TTraceImage {
public:
    int Width() const override { return 20000; }
    int Height() const override { return 20000; }
    // Any pixel read fails the test, so the refusal has to come from the reported size alone.
    void ReadRow(int, TRgb*) const override { ADD_FAILURE() << "pixels read"; }
};

TEST(BitmapToContours, ImagesTooLargeAreRefusedWithAnEmptyResult) {
    const THugeImage huge;
    const TRun run = Trace(&huge, PastedBitmapTraceSettings());
    EXPECT_EQ(run.outcome, TTraceOutcome::Refused);
    // A refused image still delivers one, empty, result.
    EXPECT_EQ(run.ready, 1);
    EXPECT_TRUE(run.contours.empty());

    TBitmapToContours tracer;
    tracer.Bitmap = &huge;
    // The preview of a refused image is empty, and the refusal message names the image's
    // dimensions.
    const TRgbImage preview = tracer.BuildPreview();
    EXPECT_EQ(preview.Width(), 0);
    EXPECT_NE(tracer.RefusalMessage().find("20000 x 20000"), std::string::npos);

    // CheckImageSize returns no text for an accepted size and a message otherwise. 4096 x 4096
    // passes, but one more row is refused.
    EXPECT_EQ(TBitmapToContours::CheckImageSize(4096, 4096), "");
    EXPECT_NE(TBitmapToContours::CheckImageSize(4096, 4097), "");
    EXPECT_NE(TBitmapToContours::CheckImageSize(1, 20'000'000), "");
    // Sides of INT_MAX, whose product would overflow an int, must still be refused.
    EXPECT_NE(TBitmapToContours::CheckImageSize(INT_MAX, INT_MAX), "");
}

TEST(BitmapToContours, PreviewShowsTheInkAfterTheFilter) {
    const TRgbImage image = qlrtest::AsciiBitmap({
        "#######",
        "#.....#",
        "#..#..#",
        "#.....#",
        "#######",
    });
    TBitmapToContours tracer;
    tracer.Bitmap = &image;
    // A setting of 1 changes the ink before tracing, and the preview shows that filtered ink.
    tracer.Settings.ErodeDilate = 1;
    const TRgbImage preview = tracer.BuildPreview();
    ASSERT_EQ(preview.Width(), 7);
    ASSERT_EQ(preview.Height(), 5);
    Rows rows;
    for (int y = 0; y < 5; ++y) {
        std::string row;
        for (int x = 0; x < 7; ++x) {
            const TRgb p = preview.Pixel(x, y);
            // The preview holds only pure black and pure white pixels.
            EXPECT_TRUE(p == (TRgb{0, 0, 0}) || p == (TRgb{255, 255, 255}));
            row += p.R == 0 ? '#' : '.';
        }
        rows.push_back(row);
    }
    // The frame is cleared first, then the dot grows.
    EXPECT_EQ(rows, (Rows{".......", "..###..", "..###..", "..###..", "......."}));
}

} // namespace
} // namespace qlr
