#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qlr {

// The user's guide lines, shared by every glyph editor: horizontal lines at a
// font y and vertical lines at a font x, whole font units, at most 100 of each.
class TGuideLines {
public:
    static constexpr size_t kMaxLines = 100;

    // Every new editor window clears them and switches their display on.
    void Reset();
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    const std::vector<int32_t>& Horizontal() const { return horizontal_; }
    const std::vector<int32_t>& Vertical() const { return vertical_; }

    // False (nothing added) when 100 lines of the kind exist.
    bool AddHorizontal(int32_t y);
    bool AddVertical(int32_t x);
    // 1-based guide numbers; a number that names no guide changes nothing.
    void MoveHorizontal(size_t number, int32_t y);
    void MoveVertical(size_t number, int32_t x);
    // The later guides move up one place.
    void RemoveHorizontal(size_t number);
    void RemoveVertical(size_t number);

private:
    std::vector<int32_t> horizontal_;
    std::vector<int32_t> vertical_;
    bool visible_ = true;
};

// The guide lines all editors of this process share.
TGuideLines& SharedGuideLines();

} // namespace qlr
