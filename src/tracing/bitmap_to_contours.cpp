/*
 * Runs the tracing pipeline for a bitmap. Execute resets the result, refuses oversized images,
 * runs RunPipeline and turns an out-of-memory failure into a refusal, then drops everything if
 * cancelled and otherwise hands the contours to OnContoursReady. RunPipeline builds a pixel grid,
 * classifies it and follows its boundaries, cleans the pixel contours, fits curves to each, cleans
 * the fitted contours and maps them to glyph units, checking for cancellation between steps.
 * BuildPreview runs only the grid steps and paints the ink.
 */
#include "tracing/bitmap_to_contours.h"

#include "tracing/boundary_follower.h"
#include "tracing/contour_cleanup.h"
#include "tracing/dynamic_array.h"
#include "tracing/glyph_mapping.h"
#include "tracing/pixel_steps.h"

#include <cstdio>
#include <new>

namespace qlr {

// The product is taken in long long so it cannot overflow int; 4096 x 4096 = 16,777,216 equals the
// limit and passes, while 4097 x 4096 is refused.
std::string TBitmapToContours::CheckImageSize(int width, int height) {
    if ((long long)width * height <= kMaxTracePixels)
        return {};
    return "The image is too large to trace: " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels (at most " + std::to_string(kMaxTracePixels) +
           " pixels).";
}

void TBitmapToContours::Report(const std::string& text, int position) {
    // Progress stops as soon as Terminate() has been called, even in the middle of a step.
    if (OnProgress && !Terminated())
        OnProgress(text, position);
}

TTraceOutcome TBitmapToContours::Execute() {
    // Cleared first, so a refused, cancelled or empty run never shows the previous result.
    contours_.clear();
    refusal_.clear();
    TTraceOutcome outcome = TTraceOutcome::Completed;
    // A missing or empty bitmap skips the pipeline and delivers an empty result as Completed.
    if (Bitmap && Bitmap->Width() > 0 && Bitmap->Height() > 0) {
        refusal_ = CheckImageSize(Bitmap->Width(), Bitmap->Height());
        if (refusal_.empty()) {
            try {
                RunPipeline();
            } catch (const std::bad_alloc&) {
                // Partial contours are dropped and the run counts as Refused, with a message.
                contours_.clear();
                refusal_ = "There is not enough memory to trace the image.";
            }
        }
        if (!refusal_.empty())
            outcome = TTraceOutcome::Refused;
    }
    // This is checked after everything else, so a cancel during any step, or even before Execute,
    // drops the result and skips OnContoursReady.
    if (Terminated()) {
        contours_.clear();
        return TTraceOutcome::Cancelled;
    }
    // Also called for a refused image, with the empty list.
    if (OnContoursReady)
        OnContoursReady(contours_);
    return outcome;
}

void TBitmapToContours::RunPipeline() {
    const TTraceSettings& s = Settings;
    const int width = Bitmap->Width(), height = Bitmap->Height();
    const auto stop = [this] { return Terminated(); };

    if (stop())
        return;
    Report("Start Generating", 0);

    TContourList pixelContours;
    {
        TDynamicArray grid(width, height);
        if (stop())
            return;
        Binarise(*Bitmap, s.Threshold, s.Negative, grid);
        Report("Analyze Image", 1);
        if (stop())
            return;
        ClearBorder(grid);
        Report("Add Borders", 2);
        if (stop())
            return;
        ErodeDilate(grid, s.ErodeDilate);
        Report("Erode or Dilate", 3);
        if (stop())
            return;
        ClassifyCorners(grid, s.IncludeDiagonals);
        Report("Retrieving Contours", 4);
        if (stop())
            return;
        FollowBoundaries(grid, s.IncludeDiagonals, s.MinimumPoints, pixelContours);
        Report("Assign Contours", 5);
    }
    if (stop())
        return;
    if (s.RemoveKnees)
        RemoveKnees(pixelContours);
    Report("Remove Unnecessary Points", 6);
    if (stop())
        return;
    RemoveSmallContours(pixelContours, s.MinimumPoints);
    Report("Remove Small Contours", 7);

    if (stop())
        return;
    // The bounds are taken before fitting because the pixel contours are cleared before MapToGlyph
    // needs them.
    const TTraceBounds bounds = pixelContours.GetBounds();
    TContourList fitted;
    if (pixelContours.Count() > 0) {
        Report("Finding The Contour Points", 8);
        // The fitter shares the cancel flag and reports through Report, so its progress is also
        // silenced after Terminate().
        TCurveFitter fitter(
            s.MaxQuadraticError, s.MaxErrorDistance, s.MaxAttempts, terminated_,
            [this](const std::string& text, int position) { Report(text, position); },
            pixelContours.PointCount());
        const int count = pixelContours.Count();
        for (int k = 0; k < count; ++k) {
            TScreenTrueTypePointList& pixels = pixelContours.Items[size_t(k)];
            // Empty contours are skipped here so that Points[0] is never read out of range.
            if (!pixels.Points.empty())
                pixels.Points[0].Type = kPointOnCurve;
            // If the fitter returns false, the pipeline stops here and contours_ stays empty.
            if (!fitter.FitContour(pixels, fitted.Add()))
                return;
            // The points of a fitted contour are not needed any more.
            pixels.Points = {};
            char text[80];
            // snprintf cuts the text to fit the 80-byte buffer rather than overrun it.
            std::snprintf(text, sizeof text, "Converted %d Contours Out Off %d", k + 1, count);
            Report(text, fitter.Position());
        }
        Report("Found All The Contour Points", 94);
    }
    // All pixel contours are released here, since only the fitted ones are used from here on.
    pixelContours.Clear();
    Report("Found The Contour Points", 95);

    if (stop())
        return;
    RemoveStraightPoints(fitted, s.MaxAngleDifference);
    Report("Remove Useless Points Between On Curve Points", 96);
    if (stop())
        return;
    RemoveMidpoints(fitted);
    Report("Remove Useless Points Between Off Curve Points", 97);
    if (stop())
        return;
    RemoveDoublePoints(fitted);
    Report("Remove Double Points", 98);
    if (stop())
        return;
    RemoveInvalidContours(fitted);
    Report("Remove Invalid Contours", 99);
    if (stop())
        return;
    // The fitted contours are mapped with the pixel bounds and the image size, and the result
    // replaces contours_ only at this last step.
    contours_ = MapToGlyph(fitted, bounds, width, height, s);
    Report("Calculate Glyph Coordinates", 100);
}

TRgbImage TBitmapToContours::BuildPreview() {
    // The last trace result is cleared too, so Contours() is empty after a preview.
    contours_.clear();
    refusal_.clear();
    if (!Bitmap)
        return {};
    const int width = Bitmap->Width(), height = Bitmap->Height();
    // A zero or negative size is returned unprocessed at the given size.
    if (width <= 0 || height <= 0)
        return TRgbImage(width, height);
    refusal_ = CheckImageSize(width, height);
    if (!refusal_.empty())
        return {};
    // Unlike RunPipeline, these steps do not check for cancellation; only their progress reports
    // are suppressed.
    TDynamicArray grid(width, height);
    Binarise(*Bitmap, Settings.Threshold, Settings.Negative, grid);
    Report("Analyze Image", 1);
    ClearBorder(grid);
    Report("Add Borders", 2);
    ErodeDilate(grid, Settings.ErodeDilate);
    Report("Erode or Dilate", 3);
    ClassifyCorners(grid, Settings.IncludeDiagonals);
    Report("Retrieving Contours", 4);
    TRgbImage preview(width, height);
    for (int y = 0; y < height; ++y) {
        const TDynamicArray::TCell* cell = grid.At(0, y);
        TRgb* row = preview.Row(y);
        // Only ink cells are written black; the rest keep whatever TRgbImage(width, height) starts
        // with.
        for (int x = 0; x < width; ++x)
            if (cell[x] & pixel_code::kInk)
                row[x] = TRgb{0, 0, 0};
    }
    return preview;
}

} // namespace qlr
