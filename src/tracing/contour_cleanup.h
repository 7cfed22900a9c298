#pragma once

#include "tracing/tracer_points.h"

namespace qlr {

// The tracer's clean-up steps on point lists. Every walk that deletes points
// runs from the last point down with neighbours wrapping round the contour.

// Deletes staircase corners: q goes when p->q and q->r are unit steps making
// one of the turns +x then +y, -x then -y, -y then +x, +y then -x.
void RemoveKnees(TContourList& contours);

// Deletes every contour with fewer than minimumPoints points.
void RemoveSmallContours(TContourList& contours, int minimumPoints);

// Direction angle of (dx, dy) in degrees, 0 <= angle < 360 (0 for a null vector).
double DirectionAngle(double dx, double dy);

// For contours of more than 4 points: deletes a point whose on-curve
// neighbours p and r lie in line with it (the directions p->q and q->r each
// within maxAngleDifference of p->r), then tests the same index again; stops
// below 5 points.
void RemoveStraightPoints(TContourList& contours, double maxAngleDifference);

// For contours of more than 4 points: deletes a point lying within half a unit
// of the midpoint of its neighbours.
void RemoveMidpoints(TContourList& contours);

// Merges a point with an equal predecessor: an off-curve predecessor goes (and
// an off-curve point after it becomes on-curve), else the point itself goes.
void RemoveDoublePoints(TContourList& contours);

// Deletes every contour with 2 points or fewer.
void RemoveInvalidContours(TContourList& contours);

} // namespace qlr
