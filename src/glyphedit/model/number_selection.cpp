/*
 * Keeps numbers_ sorted without repeats. Select and Deselect find the place by binary search, so
 * selecting a present number or deselecting an absent one changes nothing. Assign sorts, then
 * drops adjacent repeats.
 */
#include "glyphedit/model/number_selection.h"

#include <algorithm>

namespace qlr {

void TNumberSelection::Select(uint16_t n) {
    const auto at = std::lower_bound(numbers_.begin(), numbers_.end(), n);
    if (at == numbers_.end() || *at != n)
        numbers_.insert(at, n);
}

void TNumberSelection::Deselect(uint16_t n) {
    const auto at = std::lower_bound(numbers_.begin(), numbers_.end(), n);
    if (at != numbers_.end() && *at == n)
        numbers_.erase(at);
    // An emptied selection gives its storage back, as Clear does.
    if (numbers_.empty())
        numbers_.shrink_to_fit();
}

void TNumberSelection::Toggle(uint16_t n) {
    if (IsSelected(n))
        Deselect(n);
    else
        Select(n);
}

bool TNumberSelection::IsSelected(uint16_t n) const {
    return std::binary_search(numbers_.begin(), numbers_.end(), n);
}

void TNumberSelection::Clear() {
    numbers_.clear();
    numbers_.shrink_to_fit();
}

void TNumberSelection::Assign(std::span<const uint16_t> numbers) {
    numbers_.assign(numbers.begin(), numbers.end());
    std::sort(numbers_.begin(), numbers_.end());
    numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
}

} // namespace qlr
