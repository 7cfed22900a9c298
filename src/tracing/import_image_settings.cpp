#include "tracing/import_image_settings.h"

#include <algorithm>
#include <cmath>

namespace qlr {

namespace {

// A whole number from a field, rounded half to even, held within [lo, hi].
int Whole(double v, int lo, int hi) {
    if (!std::isfinite(v))
        return lo;
    return int(std::clamp(std::nearbyint(v), double(lo), double(hi)));
}

double Real(double v, double lo, double hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}

} // namespace

TTraceSettings TransferSettings(const TImportImageFields& f) {
    TTraceSettings s;
    s.IncludeDiagonals = f.IncludeDiagonals;
    s.RemoveKnees = f.RemoveKnees;
    s.MinimumPoints = Whole(f.MinimumPoints, 1, 2000);
    // "Dilate" dilates the bright paper, which shrinks the dark ink that is
    // traced: shrink passes. "Erode" the other way round: grow passes.
    const int passes = std::clamp(f.FilterPasses, 0, 80);
    s.ErodeDilate = f.Filter == TImportImageFields::kDilate  ? -passes
                    : f.Filter == TImportImageFields::kErode ? passes
                                                             : 0;
    s.Threshold = uint8_t(255 - std::clamp(f.ThresholdPosition, 0, 255));
    s.MaxQuadraticError = Real(f.MaxQuadraticError, 0, 20);
    s.MaxErrorDistance = Real(f.MaxErrorDistance, 0, 20);
    s.Negative = f.Negative;
    s.MaxAttempts = Whole(f.MaxAttempts, 1, 200);
    s.MaxAngleDifference = Real(f.MaxAngleDifference, 0, 90);
    return s;
}

TTraceSettings GenerateSettings(const TImportImageFields& f) {
    TTraceSettings s = TransferSettings(f);
    s.UseContourBounds = f.BoundingContours;
    s.Anchor = std::clamp(f.Anchor, 0, 8);
    // The position fields hold whole font units; a field left empty reads 0.
    s.PositionX = Whole(f.PositionX, -1'000'000, 1'000'000);
    s.PositionY = Whole(f.PositionY, -1'000'000, 1'000'000);
    s.Multiplier = Whole(f.Multiplier, 1, 100);
    return s;
}

} // namespace qlr
