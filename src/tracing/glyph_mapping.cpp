/*
 * Places traced contours in the glyph. AnchorPoint picks one of nine points of the anchor box, in
 * pixel units with y upwards. MapToGlyph subtracts that point from every flipped contour point,
 * multiplies by the multiplier and adds the position, all in long long before the final conversion
 * to double.
 */
#include "tracing/glyph_mapping.h"

namespace qlr {

TAnchorPoint AnchorPoint(const TTraceBounds& contourBounds, int imageWidth, int imageHeight,
                         const TTraceSettings& settings) {
    const long long h = imageHeight;
    long long left = 0, right = imageWidth - 1LL, bottom = 0, top = h - 1;
    if (settings.UseContourBounds) {
        left = contourBounds.Left;
        right = contourBounds.Right;
        // Screen y grows downwards, so the smallest screen y (Top) becomes the largest y-up value:
        // height 100 with Top 10 and Bottom 40 gives top 90 and bottom 60.
        bottom = h - contourBounds.Bottom;
        top = h - contourBounds.Top;
    }
    // The column is anchor % 3 and the row anchor / 3, so 7 gives the middle x and the bottom y.
    const int anchor = settings.Anchor >= 0 && settings.Anchor <= 8 ? settings.Anchor : 0;
    TAnchorPoint a;
    switch (anchor % 3) {
    case 0:
        a.X = left;
        break;
    case 1:
        a.X = (left + right) / 2;
        break;
    default:
        a.X = right;
        break;
    }
    switch (anchor / 3) {
    case 0:
        a.Y = top;
        break;
    case 1:
        a.Y = (top + bottom) / 2;
        break;
    default:
        a.Y = bottom;
        break;
    }
    return a;
}

TTracedContours MapToGlyph(const TContourList& contours, const TTraceBounds& contourBounds,
                           int imageWidth, int imageHeight, const TTraceSettings& settings) {
    const TAnchorPoint a = AnchorPoint(contourBounds, imageWidth, imageHeight, settings);
    const long long m = settings.Multiplier;
    TTracedContours out;
    out.reserve(contours.Items.size());
    for (const TScreenTrueTypePointList& list : contours.Items) {
        TTracedContour& contour = out.emplace_back();
        contour.Points.reserve(list.Points.size());
        for (const TScreenTrueTypePoint& p : list.Points) {
            TGlyphPoint g;
            g.OnCurve = p.Type == kPointOnCurve ? 1 : 0;
            g.X = double((p.X - a.X) * m + settings.PositionX);
            g.Y = double(((imageHeight - (long long)p.Y) - a.Y) * m + settings.PositionY);
            contour.Points.push_back(g);
        }
    }
    return out;
}

} // namespace qlr
