#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// A selection of 1-based point or contour numbers, kept in ascending order
// without repeats.
class TNumberSelection {
public:
    void Select(uint16_t n);
    void Deselect(uint16_t n);
    void Toggle(uint16_t n);
    bool IsSelected(uint16_t n) const;
    void Clear();
    // Replaces the selection with the numbers (sorted, repeats dropped).
    void Assign(std::span<const uint16_t> numbers);

    size_t Count() const { return numbers_.size(); }
    bool Empty() const { return numbers_.empty(); }
    std::span<const uint16_t> Numbers() const { return numbers_; }
    std::vector<uint16_t> ToVector() const { return numbers_; }
    bool operator==(const TNumberSelection&) const = default;

private:
    std::vector<uint16_t> numbers_;
};

} // namespace qlr
