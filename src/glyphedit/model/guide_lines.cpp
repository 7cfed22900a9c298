/*
 * Keeps the editors' horizontal and vertical guide positions in two vectors. Each public method
 * forwards to one of three shared helpers that cap additions and ignore bad 1-based numbers, and
 * one process-wide instance is reached through SharedGuideLines.
 */
#include "glyphedit/model/guide_lines.h"

namespace qlr {

namespace {

bool Add(std::vector<int32_t>& lines, int32_t value) {
    // The limit is checked before push_back, so the 101st line of a kind is refused and the vector
    // stays as it was.
    if (lines.size() >= TGuideLines::kMaxLines)
        return false;
    lines.push_back(value);
    return true;
}

void Move(std::vector<int32_t>& lines, size_t number, int32_t value) {
    // Numbers are 1-based, so 0 or any number past the end changes nothing.
    if (number >= 1 && number <= lines.size())
        lines[number - 1] = value;
}

void Remove(std::vector<int32_t>& lines, size_t number) {
    if (number >= 1 && number <= lines.size())
        lines.erase(lines.begin() + std::ptrdiff_t(number - 1));
}

} // namespace

void TGuideLines::Reset() {
    horizontal_.clear();
    vertical_.clear();
    visible_ = true;
}

bool TGuideLines::AddHorizontal(int32_t y) {
    return Add(horizontal_, y);
}

bool TGuideLines::AddVertical(int32_t x) {
    return Add(vertical_, x);
}

void TGuideLines::MoveHorizontal(size_t number, int32_t y) {
    Move(horizontal_, number, y);
}

void TGuideLines::MoveVertical(size_t number, int32_t x) {
    Move(vertical_, number, x);
}

void TGuideLines::RemoveHorizontal(size_t number) {
    Remove(horizontal_, number);
}

void TGuideLines::RemoveVertical(size_t number) {
    Remove(vertical_, number);
}

TGuideLines& SharedGuideLines() {
    // As a function-local static, the object is built on the first call and every later caller
    // gets that same object.
    static TGuideLines lines;
    return lines;
}

} // namespace qlr
