// A contour built by clicking, and the appending of a finished contour.
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/user_messages.h"

#include <algorithm>

namespace qlr {

namespace {

// Whether one more contour of `points` points fits a glyph's 16-bit counts;
// says so when it does not.
bool ContourFits(const TGlyphOutline& outline, size_t points) {
    if (outline.EndPoints.size() + 1 <= 32767 && outline.Points.size() + points <= 65535)
        return true;
    Messages().Error("A glyph can hold at most 32767 contours and 65535 points.");
    return false;
}

} // namespace

void TGlyphEditModel::NewUserDefinedContour() {
    SetToolState(tool_state::kNewContour);
    newContour_.Clear();
    selectedContours_.Clear();
    RedrawGlyph();
    CommandsChanged();
}

void TGlyphEditModel::NewContourAddPoint(double sx, double sy, bool onCurve) {
    if (toolState_ != tool_state::kNewContour)
        return;
    const TFontPoint p = view_.ScreenToFont(sx, sy);
    newContour_.AddPoint({p.X, p.Y, onCurve});
}

void TGlyphEditModel::NewContourBack() {
    if (toolState_ == tool_state::kNewContour)
        newContour_.RemoveLastPoint();
}

void TGlyphEditModel::NewContourApply() {
    if (toolState_ == tool_state::kNewContour && newContour_.Count() > 2) {
        RunAction("New contour", [&] {
            selectedContours_.Clear();
            const int before = ContourCount();
            AppendNewContour();
            if (ContourCount() > before) {
                const uint16_t added[] = {uint16_t(ContourCount())};
                RecordRemoveSelected(added);
            }
        });
    }
    frameType_ = kFrameStretch;
    SetToolState(tool_state::kIdle);
}

void TGlyphEditModel::NewContourCancel() {
    SetToolState(tool_state::kIdle);
}

void TGlyphEditModel::AppendNewContour() {
    TGlyphOutline outline;
    if (newContour_.Empty() || !ReadOutline(outline) || !ContourFits(outline, newContour_.Count()))
        return;
    if (!PrepareStructureChange(outline))
        return;
    for (const TTrueTypePoint& p : newContour_.Points())
        outline.Points.push_back({uint8_t(p.OnCurve ? 1 : 0), p.X, p.Y});
    outline.EndPoints.push_back(uint16_t(outline.Points.size() - 1));
    const uint16_t number = uint16_t(outline.EndPoints.size());
    WriteOutline(std::move(outline));
    selectedContours_.Select(number);
    RedrawGlyph();
    CommandsChanged();
}

// ---------------------------------------------------------------------------

void TGlyphEditModel::ImportContours(const TTracedContours& contours) {
    const TScopedRedrawLock lock(*this);
    RunAction("Add converted bitmap", [&] {
        selectedContours_.Clear();
        const auto first =
            std::find_if(contours.begin(), contours.end(),
                         [](const TTracedContour& c) { return c.Points.size() > 2; });
        // A glyph too full for even the first contour is left as it is, its
        // instructions and the variation tables included. The question is
        // asked once for the whole import, not once per contour.
        TGlyphOutline outline;
        if (first == contours.end() || !ReadOutline(outline) ||
            !ContourFits(outline, first->Points.size()) || !PrepareStructureChange(outline))
            return;
        // Every contour joins the outline read once and written once: a trace
        // of thousands of contours must not copy the glyph once per contour.
        std::vector<uint16_t> added;
        for (const TTracedContour& c : contours) {
            if (c.Points.size() <= 2)
                continue;
            if (!ContourFits(outline, c.Points.size()))
                break; // the glyph is full
            // The tracer's outer contours run anticlockwise in font units;
            // TrueType wants them clockwise (holes the other way), or they
            // cancel where they overlap the glyph's own contours. Reversed
            // from the same starting point.
            const auto add = [&outline](const TGlyphPoint& p) {
                outline.Points.push_back({uint8_t(p.OnCurve == 1 ? 1 : 0), p.X, p.Y});
            };
            add(c.Points.front());
            std::for_each(c.Points.rbegin(), c.Points.rend() - 1, add);
            outline.EndPoints.push_back(uint16_t(outline.Points.size() - 1));
            added.push_back(uint16_t(outline.EndPoints.size()));
        }
        newContour_.Clear();
        WriteOutline(std::move(outline));
        selectedContours_.Assign(added);
        if (!added.empty())
            RecordRemoveSelected(added);
        RedrawGlyph();
        CommandsChanged();
    });
    frameType_ = kFrameStretch;
    SetToolState(tool_state::kIdle);
}

} // namespace qlr
