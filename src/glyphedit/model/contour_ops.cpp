// Contour commands and operations: reverse, delete, cut, copy, paste, drop,
// and the insertion of contour blocks.
#include "glyphedit/model/contour_block.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qlr {

namespace {

// The most contours and points a glyph can hold.
constexpr size_t kMaxGlyphContours = 32767;
constexpr size_t kMaxGlyphPoints = 65535;

// The valid contour numbers of the list, ascending and without repeats.
std::vector<uint16_t> ValidContours(std::span<const uint16_t> list, size_t contourCount) {
    // Numbers outside 1..contourCount are dropped. Sorting and removing repeats lets callers erase
    // from the back without collisions; for example {3, 0, 1, 3, 9} with 4 contours gives {1, 3}.
    std::vector<uint16_t> valid;
    for (const uint16_t c : list)
        if (c >= 1 && c <= contourCount)
            valid.push_back(c);
    std::sort(valid.begin(), valid.end());
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    return valid;
}

// The outline's contours as separate point lists.
std::vector<std::vector<TGlyphPoint>> SplitContours(const TGlyphOutline& outline) {
    std::vector<std::vector<TGlyphPoint>> contours;
    contours.reserve(outline.EndPoints.size());
    size_t first = 0;
    for (const uint16_t end : outline.EndPoints) {
        // Clamping the end to the point count keeps an end index out of step with Points from
        // reading past it.
        const size_t stop = std::min<size_t>(size_t(end) + 1, outline.Points.size());
        if (stop <= first) { // an end index out of step: an empty piece, never a read outside
            contours.emplace_back();
            continue;
        }
        contours.emplace_back(outline.Points.begin() + std::ptrdiff_t(first),
                              outline.Points.begin() + std::ptrdiff_t(stop));
        // Advances only after a non-empty piece, so the next contour starts right after this one's
        // last point.
        first = stop;
    }
    return contours;
}

void JoinContours(const std::vector<std::vector<TGlyphPoint>>& contours, TGlyphOutline& outline) {
    outline.Points.clear();
    outline.EndPoints.clear();
    for (const std::vector<TGlyphPoint>& c : contours) {
        outline.Points.insert(outline.Points.end(), c.begin(), c.end());
        // Each end index is the cumulative point count minus one, so the join undoes SplitContours
        // for well-formed outlines.
        outline.EndPoints.push_back(uint16_t(outline.Points.size() - 1));
    }
}

// Called before any change, so an insert beyond the limits leaves the glyph untouched and the
// uint16 end indices cannot wrap.
bool TooLarge(size_t contours, size_t points) {
    if (contours <= kMaxGlyphContours && points <= kMaxGlyphPoints)
        return false;
    Messages().Error("A glyph can hold at most 32767 contours and 65535 points.");
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Commands

void TGlyphEditModel::ChangeDirection() {
    if (!contourMode_ || selectedContours_.Empty())
        return;
    // Taken as a copy because ReverseContours resets the selection while it runs.
    const std::vector<uint16_t> contours = selectedContours_.ToVector();
    RunAction("Change direction", [&] { ReverseContours(contours); });
}

void TGlyphEditModel::DeleteContours() {
    if (!contourMode_ || selectedContours_.Empty())
        return;
    RunAction("Delete contours", [&] { RemoveContours(); });
}

// Returns an empty block whenever nothing can be copied, and CutContours treats that as the signal
// to do nothing.
std::vector<uint8_t> TGlyphEditModel::CopyContours() const {
    if (!CanCutCopy())
        return {};
    const TGlyphOutline outline = Outline();
    const std::vector<uint16_t> valid =
        ValidContours(selectedContours_.Numbers(), outline.EndPoints.size());
    if (valid.empty())
        return {};
    return BuildContourBlock(outline, valid, FontUnitsPerEm());
}

std::vector<uint8_t> TGlyphEditModel::CutContours() {
    // An empty block means no selected number named a contour, so nothing is removed either.
    std::vector<uint8_t> block = CopyContours();
    if (block.empty())
        return {};
    bool removed = false;
    // removed becomes true only when RemoveContours finished the removal.
    RunAction("Cut contours", [&] { removed = RemoveContours(); });
    // Contours the user chose to keep do not go to the clipboard either.
    return removed ? block : std::vector<uint8_t>{};
}

bool TGlyphEditModel::PasteContours(std::span<const uint8_t> block) {
    return InsertBlockAsCommand("Paste contours", block);
}

bool TGlyphEditModel::DropSample(std::span<const uint8_t> block) {
    return InsertBlockAsCommand("Drag Sample", block);
}

// Shared by paste and drop: the block's contours are appended, and the undo step removes exactly
// the contours that were added.
bool TGlyphEditModel::InsertBlockAsCommand(std::string_view name, std::span<const uint8_t> block) {
    std::vector<uint16_t> added;
    RunAction(name, [&] {
        added = InsertContours(block, TInsertMode::Append);
        // An undo entry is recorded only when something was inserted.
        if (!added.empty())
            RecordRemoveSelected(added);
    });
    // The frame is switched to stretch mode whether or not the insert succeeded.
    frameType_ = kFrameStretch;
    return !added.empty();
}

// ---------------------------------------------------------------------------
// Operations

void TGlyphEditModel::ReverseContours(std::span<const uint16_t> contours) {
    TGlyphOutline outline;
    if (!ReadOutline(outline))
        return;
    const std::vector<uint16_t> valid = ValidContours(contours, outline.EndPoints.size());
    // Nothing is changed or recorded when no listed number names a contour or the structure change
    // is refused.
    if (valid.empty() || !PrepareStructureChange(outline))
        return;
    SetContourSelection(contours);
    const TNumberBlocks list = EncodeNumbers(contours);
    // Its own inverse.
    undo_.AddUndo(
        [this](std::span<const uint8_t> count, std::span<const uint8_t> numbers,
               std::span<const uint8_t>) {
            std::vector<uint16_t> list;
            if (DecodeNumbers(count, numbers, list))
                ReverseContours(list);
        },
        list.Count, list.Numbers);
    // Points are reversed within each contour's own range, so contour boundaries and EndPoints
    // stay the same.
    for (const uint16_t c : valid) {
        size_t first, last;
        if (ContourRange(outline, c, first, last))
            std::reverse(outline.Points.begin() + std::ptrdiff_t(first),
                         outline.Points.begin() + std::ptrdiff_t(last + 1));
    }
    WriteOutline(std::move(outline));
    RedrawGlyph();
}

bool TGlyphEditModel::RemoveContours() {
    TGlyphOutline outline;
    if (!ReadOutline(outline))
        return false;
    const std::vector<uint16_t> valid =
        ValidContours(selectedContours_.Numbers(), outline.EndPoints.size());
    if (valid.empty()) {
        // Only a selection out of step with the outline gets here.
        Messages().Error("bug");
        return false;
    }
    if (!PrepareStructureChange(outline))
        return false;
    // The undo entry stores the removed contours as a block, built before the outline changes,
    // together with their former numbers, so RestoreContours can put each back in place.
    const TNumberBlocks list = EncodeNumbers(valid);
    undo_.AddUndo(
        [this](std::span<const uint8_t> block, std::span<const uint8_t> count,
               std::span<const uint8_t> numbers) {
            std::vector<uint16_t> former;
            if (DecodeNumbers(count, numbers, former))
                RestoreContours(block, former);
        },
        BuildContourBlock(outline, valid, FontUnitsPerEm()), list.Count, list.Numbers);
    std::vector<std::vector<TGlyphPoint>> contours = SplitContours(outline);
    // Erasing from the highest number down keeps lower indices valid; with valid {2, 4}, contour 4
    // goes first, then contour 2.
    for (auto c = valid.rbegin(); c != valid.rend(); ++c)
        contours.erase(contours.begin() + (*c - 1));
    JoinContours(contours, outline);
    WriteOutline(std::move(outline));
    // Remaining contours are renumbered by the join, so the old selection numbers no longer apply.
    selectedContours_.Clear();
    RedrawGlyph();
    CommandsChanged();
    return true;
}

void TGlyphEditModel::RestoreContours(std::span<const uint8_t> block,
                                      std::span<const uint16_t> formerNumbers) {
    // Restore mode puts the contours back at their former numbers, and the recorded undo step
    // removes them again.
    const std::vector<uint16_t> restored =
        InsertContours(block, TInsertMode::Restore, formerNumbers);
    if (!restored.empty())
        RecordRemoveSelected(restored);
}

// Undo target: RemoveContours works on the selection, so selecting the given numbers first makes
// it remove exactly those contours.
void TGlyphEditModel::RemoveSelectedContours(std::span<const uint16_t> contours) {
    SetContourSelection(contours);
    RemoveContours();
}

void TGlyphEditModel::RemoveSelectedContoursBlocks(std::span<const uint8_t> count,
                                                   std::span<const uint8_t> numbers) {
    std::vector<uint16_t> list;
    if (DecodeNumbers(count, numbers, list))
        RemoveSelectedContours(list);
}

// Undo entries carry byte spans, so the numbers travel as count and number blocks and are decoded
// again when the entry runs.
void TGlyphEditModel::RecordRemoveSelected(std::span<const uint16_t> contours) {
    const TNumberBlocks list = EncodeNumbers(contours);
    undo_.AddUndo(
        [this](std::span<const uint8_t> count, std::span<const uint8_t> numbers,
               std::span<const uint8_t>) { RemoveSelectedContoursBlocks(count, numbers); },
        list.Count, list.Numbers);
}

std::vector<uint16_t> TGlyphEditModel::InsertContours(std::span<const uint8_t> block,
                                                      TInsertMode mode,
                                                      std::span<const uint16_t> formerNumbers) {
    // Cleared first, so a failed insert leaves no selection.
    selectedContours_.Clear();
    TContourSet set;
    TGlyphOutline outline;
    if (ReadContourBlock(block, set) != TContourBlockStatus::Ok || set.ContourCount() == 0 ||
        !ReadOutline(outline))
        return {};
    const size_t m = outline.EndPoints.size();
    // The combined counts are checked before anything changes.
    if (TooLarge(m + set.ContourCount(), outline.Points.size() + set.Points.size()))
        return {};

    std::vector<uint16_t> added;
    if (mode == TInsertMode::Append) {
        const int32_t unitsPerEm = FontUnitsPerEm();
        if (unitsPerEm != set.UnitsPerEm) {
            // Points are rescaled to this font's units; a block from a 1000-unit font pasted into
            // a 2048-unit font is scaled by 2.048. ReadContourBlock has already refused units per
            // em of 0 or below.
            const double factor = double(unitsPerEm) / set.UnitsPerEm;
            for (TGlyphPoint& p : set.Points) {
                p.X *= factor;
                p.Y *= factor;
                // A point that scaling pushes past the double range stops the insert before the
                // outline is touched.
                if (!std::isfinite(p.X) || !std::isfinite(p.Y))
                    return {};
            }
        }
        if (!PrepareStructureChange(outline))
            return {};
        const size_t base = outline.Points.size();
        outline.Points.insert(outline.Points.end(), set.Points.begin(), set.Points.end());
        for (size_t k = 0; k < set.ContourCount(); ++k) {
            // Block end indices count from the block's first point, so adding base shifts them
            // behind the existing points. With m = 3 and two block contours, the new contours are
            // numbers 4 and 5.
            outline.EndPoints.push_back(uint16_t(base + set.EndPoints[k]));
            added.push_back(uint16_t(m + k + 1));
        }
    } else {
        // Each block contour goes back to its former number, lowest number first.
        if (formerNumbers.size() != set.ContourCount())
            return {};
        // Indices into the block, ordered by former number, so the inserts happen lowest number
        // first.
        std::vector<size_t> order(set.ContourCount());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return formerNumbers[a] < formerNumbers[b]; });
        for (size_t j = 0; j < order.size(); ++j) {
            const uint16_t number = formerNumbers[order[j]];
            // The j-th insert in ascending order sees m + j contours, so its number can be at most
            // m + j + 1, and sorting puts any repeated numbers next to each other. For example,
            // with m = 2 and former numbers {3, 1}, number 1 goes first (limit 3), then number 3
            // (limit 4).
            if (number < 1 || number > m + j + 1 ||
                (j > 0 && number == formerNumbers[order[j - 1]]))
                return {};
        }
        if (!PrepareStructureChange(outline))
            return {};
        // The block is split the same way as the outline, giving one piece per block contour in
        // block order, indexed by k.
        std::vector<std::vector<TGlyphPoint>> contours = SplitContours(outline);
        TGlyphOutline pieces;
        pieces.Points = std::move(set.Points);
        pieces.EndPoints = std::move(set.EndPoints);
        const std::vector<std::vector<TGlyphPoint>> inserted = SplitContours(pieces);
        for (const size_t k : order) {
            // Inserting at number - 1 in ascending order leaves each contour at its former number
            // once all are in.
            contours.insert(contours.begin() + (formerNumbers[k] - 1), inserted[k]);
            added.push_back(formerNumbers[k]);
        }
        JoinContours(contours, outline);
    }
    WriteOutline(std::move(outline));
    // The inserted or restored contours become the selection.
    selectedContours_.Assign(added);
    RedrawGlyph();
    CommandsChanged();
    return added;
}

} // namespace qlr
