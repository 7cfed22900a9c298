#pragma once

#include <span>

// Every MDI child carries a number: the overview window of the k-th open font
// 100 * k, every editor window of that font 100 * k + 1.
namespace window_tags {

inline constexpr int kFontStep = 100;

inline int FontOfTag(int tag) {
    return tag / kFontStep;
}
inline bool IsOverviewTag(int tag) {
    return tag % kFontStep == 0;
}
inline int OverviewTagOf(int tag) {
    return FontOfTag(tag) * kFontStep;
}
inline int EditorTagOf(int overviewTag) {
    return overviewTag + 1;
}

// The smallest multiple of 100, from 100 on, that none of the tags is.
int NextFreeOverviewTag(std::span<const int> tags);

// The index of the child whose tag is the overview tag of activeTag, searching
// from the last child to the first; -1 when none matches.
int ActiveOverviewIndex(std::span<const int> tags, int activeTag);

} // namespace window_tags
