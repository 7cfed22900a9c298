#pragma once

#include "tracing/traced_contour.h"

#include <string>

namespace qlrtool {

// An SVG document showing traced contours as one black path filled with the
// non-zero rule: quadratic segments, an on-curve point implied between two
// off-curve ones, font units with y turned downwards.
std::string TracedContoursToSvg(const qlr::TTracedContours& contours);

} // namespace qlrtool
