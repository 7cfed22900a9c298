// The arrow keys: the selection moves by whole font units, one undo step per press.
#include "glyphedit/model/glyph_edit_model.h"

namespace qlr {

void TGlyphEditModel::NudgeSelection(int32_t dx, int32_t dy) {
    const TOffsetRecord offset{double(dx), double(dy)};
    if (contourMode_) {
        if (selectedContours_.Empty())
            return;
        const std::vector<uint16_t> contours = selectedContours_.ToVector();
        RunAction("Move contours", [&] { MoveContours(offset, contours); });
        return;
    }
    if (selectedPoints_.Empty())
        return;
    const std::vector<uint16_t> points = selectedPoints_.ToVector();
    RunAction("Move points", [&] { MovePoints(offset, points); });
}

} // namespace qlr
