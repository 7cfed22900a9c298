#pragma once

#include <cstdint>

namespace qlr {

// Anchors: where in the box (contours or image) the position lands.
enum TTraceAnchor : int {
    kAnchorLeftTop = 0,
    kAnchorMiddleTop = 1,
    kAnchorRightTop = 2,
    kAnchorLeftMiddle = 3,
    kAnchorCentre = 4,
    kAnchorRightMiddle = 5,
    kAnchorLeftBottom = 6,
    kAnchorMiddleBottom = 7,
    kAnchorRightBottom = 8,
};

// How a bitmap is traced and where its contours land in the glyph. The
// defaults are the tracer's own; PastedBitmapTraceSettings() gives the ones the
// glyph editor uses.
struct TTraceSettings {
    uint8_t Threshold = 128;              // brightness limit
    bool Negative = false;                // trace bright pixels instead of dark ones
    int ErodeDilate = 0;                  // n > 0: n grow passes; n < 0: -n shrink passes
    bool IncludeDiagonals = true;         // diagonal steps through inner corners
    bool RemoveKnees = true;              // remove unit staircase corners
    int MinimumPoints = 10;               // smaller contours are dropped
    double MaxQuadraticError = 0;         // root-sum-square fit error per point
    double MaxErrorDistance = 0;          // largest point distance from a fitted curve
    int MaxAttempts = 60;                 // iterations of one curve fit
    double MaxAngleDifference = 7.5;      // straightness tolerance in degrees
    bool UseContourBounds = false;        // anchor box: traced contours, else the image
    int Anchor = kAnchorLeftTop;          // 0..8; other values count as 0
    int32_t PositionX = 0, PositionY = 0; // font coordinates the anchor maps to
    int Multiplier = 0;                   // font units per pixel
};

// The settings for a bitmap pasted into the glyph editor (also qlr trace's defaults).
inline TTraceSettings PastedBitmapTraceSettings() {
    TTraceSettings s;
    s.Threshold = 63;
    s.ErodeDilate = 0;
    s.IncludeDiagonals = true;
    s.MinimumPoints = 6;
    s.RemoveKnees = true;
    s.MaxQuadraticError = 2.0;
    s.MaxErrorDistance = 2.0;
    s.Negative = false;
    s.MaxAttempts = 50;
    s.MaxAngleDifference = 5.0;
    s.UseContourBounds = true;
    s.Anchor = kAnchorLeftBottom;
    s.PositionX = 0;
    s.PositionY = 0;
    s.Multiplier = 4;
    return s;
}

} // namespace qlr
