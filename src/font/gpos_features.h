#pragma once

#include <cstdint>
#include <span>

namespace qlr {

// Whether the feature list of a GPOS table holds a feature with the tag
// (such as 'kern'); false for a table too short or of an unknown version.
bool GposHasFeature(std::span<const uint8_t> gpos, uint32_t featureTag);

} // namespace qlr
