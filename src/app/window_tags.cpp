/*
 * Picks the first unused overview tag, and finds which child's tag is the overview tag of a given
 * window's tag, both by a linear search through the tags.
 */
#include "app/window_tags.h"

#include <algorithm>

namespace window_tags {

int NextFreeOverviewTag(std::span<const int> tags) {
    for (int tag = kFontStep;; tag += kFontStep)
        if (std::find(tags.begin(), tags.end(), tag) == tags.end())
            return tag;
}

int ActiveOverviewIndex(std::span<const int> tags, int activeTag) {
    const int wanted = OverviewTagOf(activeTag);
    for (int i = int(tags.size()) - 1; i >= 0; --i)
        if (tags[size_t(i)] == wanted)
            return i;
    return -1;
}

} // namespace window_tags
