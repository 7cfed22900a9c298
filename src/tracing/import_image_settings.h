#pragma once

#include "tracing/trace_settings.h"

namespace qlr {

// The Import Image dialog's controls as values, and how they become the
// tracer's settings. The start values are the dialog's own.
struct TImportImageFields {
    enum TFilter { kNoFilter = 0, kDilate = 1, kErode = 2 };

    // Page "Image"
    int ThresholdPosition = 63; // the track bar; the tracer's threshold is 255 minus it
    bool Negative = false;
    int Filter = kNoFilter;
    int FilterPasses = 0; // 0..80
    // Page "Import"
    double MinimumPoints = 6;
    double MaxErrorDistance = 2;
    double MaxQuadraticError = 0.75;
    double MaxAttempts = 50;
    double MaxAngleDifference = 5;
    bool IncludeDiagonals = true;
    bool RemoveKnees = true;
    // Page "Glyph"
    bool BoundingContours = true; // "Contours", else "Image"
    int Anchor = kAnchorLeftBottom;
    double PositionX = 0, PositionY = 0;
    double Multiplier = 4;
};

// The settings a preview and a trace share: threshold, negative, filter,
// limits. The error limits go through as the reals typed, so a limit of 0.25
// means 0.25 (rounding them to whole numbers would make the field's fractions
// meaningless and turn 0.25 into a demand for a perfect fit).
TTraceSettings TransferSettings(const TImportImageFields& fields);

// TransferSettings plus the placement in the glyph: bounds, anchor, position
// and multiplier.
TTraceSettings GenerateSettings(const TImportImageFields& fields);

} // namespace qlr
