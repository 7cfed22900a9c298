// Point commands and operations: add and delete points, on and off curve.
#include "font/point_records.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <numeric>

namespace qlr {

namespace {

// The most points a glyph can hold (its point numbers are 16-bit).
constexpr size_t kMaxGlyphPoints = 65535;

// Each contour's last point index moved by the points inserted (or removed)
// in it and in all contours before it.
void ShiftEndPoints(std::vector<uint16_t>& endPoints, const std::vector<int64_t>& perContour) {
    // running holds the sum of the changes in contours 0 through c. For example, perContour {1, 0,
    // 2} turns endPoints {3, 7, 10} into {4, 8, 13}. The negative counts from RemovePoints move
    // the ends down the same way.
    int64_t running = 0;
    for (size_t c = 0; c < endPoints.size(); ++c) {
        running += perContour[c];
        endPoints[c] = uint16_t(int64_t(endPoints[c]) + running);
    }
}

// The contour (0-based) that holds point number n (1-based; 0 counts as the
// first contour): the first whose last point number is >= n.
size_t HoldingContour(const std::vector<uint16_t>& endPoints, size_t n) {
    // Contour c holds the numbers up to endPoints[c] + 1. With endPoints {3, 7}, n = 4 gives
    // contour 0 and n = 5 gives contour 1. When n is past every contour, the result equals
    // endPoints.size().
    for (size_t c = 0; c < endPoints.size(); ++c)
        if (size_t(endPoints[c]) + 1 >= n)
            return c;
    return endPoints.size();
}

} // namespace

// ---------------------------------------------------------------------------
// Commands

void TGlyphEditModel::AddPoints() {
    // Each selected point a gets a new point midway between a and the next point of its contour,
    // inserted right after a and carrying a's on-curve flag.
    if (contourMode_ || selectedPoints_.Empty())
        return;
    const TGlyphOutline outline = Outline();
    std::vector<uint16_t> positions;
    std::vector<TGlyphPoint> records;
    for (const uint16_t a : selectedPoints_.Numbers()) {
        // Contour numbers are 1-based; 0 means the point lies in no contour, and such points are
        // skipped.
        const int c = ContourOfPoint(outline, a);
        size_t first, last;
        if (c == 0 || !ContourRange(outline, c, first, last))
            continue;
        const size_t ia = size_t(a) - 1;
        // The contour is closed: for a contour with indices 4 to 7, point number 8 (index 7) pairs
        // with index 4.
        const size_t ib = ia == last ? first : ia + 1; // the last point's neighbour is the first
        const TGlyphPoint& pa = outline.Points[ia];
        const TGlyphPoint& pb = outline.Points[ib];
        // Position a means "after point number a", which is the convention InsertPoints reads.
        positions.push_back(a);
        records.push_back({pa.OnCurve, (pa.X + pb.X) / 2, (pa.Y + pb.Y) / 2});
    }
    if (positions.empty())
        return;
    // The insertion runs inside RunAction under the label "Add points"; InsertPoints records its
    // own undo entry.
    RunAction("Add points", [&] { InsertPoints(positions, records); });
}

void TGlyphEditModel::DeletePoints() {
    if (contourMode_ || selectedPoints_.Empty())
        return;
    // A contour keeps its first and last point.
    const TGlyphOutline outline = Outline();
    for (size_t c = 1; c <= outline.EndPoints.size(); ++c) {
        size_t first, last;
        if (!ContourRange(outline, int(c), first, last))
            continue;
        // Point numbers are 1-based, hence first + 1 and last + 1. A contour at indices 0 to 3
        // loses 1 and 4 from the selection, so only its middle points can be deleted.
        selectedPoints_.Deselect(uint16_t(first + 1));
        selectedPoints_.Deselect(uint16_t(last + 1));
    }
    // A selection made only of contour ends leaves nothing to delete.
    if (selectedPoints_.Empty())
        return;
    // The numbers are copied out first, because RemovePoints clears selectedPoints_.
    const std::vector<uint16_t> points = selectedPoints_.ToVector();
    RunAction("Delete points", [&] { RemovePoints(points); });
}

void TGlyphEditModel::SetPointsOnCurve(bool onCurve) {
    if (contourMode_ || selectedPoints_.Empty())
        return;
    const std::vector<uint16_t> points = selectedPoints_.ToVector();
    // A one-byte flag record (1 for on curve, 0 for off) is what ChangePointFlags reads as its new
    // flag.
    const uint8_t flag[] = {uint8_t(onCurve ? 1 : 0)};
    RunAction(onCurve ? "On curve" : "Off curve", [&] { ChangePointFlags(points, flag); });
}

// ---------------------------------------------------------------------------
// Operations

void TGlyphEditModel::InsertPoints(std::span<const uint16_t> positions,
                                   std::span<const TGlyphPoint> records) {
    TGlyphOutline outline;
    if (!ReadOutline(outline) || positions.empty() || positions.size() != records.size() ||
        outline.EndPoints.empty())
        return;
    // n is the old point count. A position may range from 0 to n, where n means after the last
    // point.
    const size_t n = outline.Points.size();
    // For example, 65530 points plus 6 new ones make 65536, which is refused with a message.
    if (n + positions.size() > kMaxGlyphPoints) {
        Messages().Error("A glyph can hold at most 65535 points.");
        return;
    }
    // Entries in ascending order of position; equal positions keep their order.
    std::vector<size_t> order(positions.size());
    // order holds entry indices sorted by position, so the merge below meets positions in rising
    // order while records stay paired with their positions.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return positions[a] < positions[b]; });
    // This check runs before PrepareStructureChange, so bad input leaves the font and its tables
    // untouched.
    for (const uint16_t p : positions)
        if (p > n)
            return;
    // When the user declines to drop the point-addressed tables, nothing is inserted.
    if (!PrepareStructureChange(outline))
        return;

    std::vector<uint16_t> finalNumbers;
    finalNumbers.reserve(order.size());
    std::vector<int64_t> perContour(outline.EndPoints.size(), 0);
    std::vector<TGlyphPoint> points;
    points.reserve(n + order.size());
    size_t next = 0; // next entry of order to place
    // i runs up to n inclusive, so points at position n are placed after the last old point.
    for (size_t i = 0; i <= n; ++i) {
        // New points go after point number i (before the point of index i).
        while (next < order.size() && positions[order[next]] == i) {
            // A point added after number i joins the contour holding i, and position 0 joins the
            // first contour. With endPoints {3, 7}, position 4 lands in contour 0 and becomes its
            // new last point.
            ++perContour[HoldingContour(outline.EndPoints, i)];
            points.push_back(records[order[next]]);
            // The new point's final number is the count so far. With 3 old points and positions
            // {1, 1}, the result is P0, A, B, P1, P2 and the numbers are {2, 3}, in position order
            // rather than caller order.
            finalNumbers.push_back(uint16_t(points.size()));
            ++next;
        }
        if (i < n)
            points.push_back(outline.Points[i]);
    }
    // The undo entry removes exactly the new numbers; when run, RemovePoints records the restore
    // in turn.
    RecordRemovePoints(finalNumbers);
    outline.Points = std::move(points);
    ShiftEndPoints(outline.EndPoints, perContour);
    WriteOutline(std::move(outline));
    // The new points become the selection.
    selectedPoints_.Assign(finalNumbers);
    RedrawGlyph();
}

void TGlyphEditModel::RemovePoints(std::span<const uint16_t> numbers) {
    TGlyphOutline outline;
    if (!ReadOutline(outline))
        return;
    std::vector<uint16_t> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    // Sorting and dropping duplicates lets one pass skip each number once; a number given twice is
    // removed once.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const size_t n = outline.Points.size();
    // The check applies to the whole list: one number outside 1 to n cancels the operation.
    if (sorted.empty() || sorted.front() < 1 || sorted.back() > n)
        return;
    std::vector<int64_t> perContour(outline.EndPoints.size(), 0);
    // Each count is negative, one per point removed from that contour.
    for (const uint16_t number : sorted)
        --perContour[HoldingContour(outline.EndPoints, number)];
    // A contour never loses all its points: its end index would collide.
    for (size_t c = 0; c < outline.EndPoints.size(); ++c) {
        size_t first, last;
        if (ContourRange(outline, int(c + 1), first, last) &&
            int64_t(last - first + 1) + perContour[c] <= 0)
            return;
    }
    if (!PrepareStructureChange(outline))
        return;

    // The undo entry carries each point's number and its contour: a point
    // that was the first of a contour could not be told by its neighbours
    // from one added after the last point of the contour before.
    std::vector<uint16_t> numbersAndContours(sorted);
    std::vector<TGlyphPoint> removed;
    numbersAndContours.reserve(2 * sorted.size());
    removed.reserve(sorted.size());
    for (const uint16_t number : sorted) {
        numbersAndContours.push_back(uint16_t(ContourOfPoint(outline, number)));
        removed.push_back(outline.Points[number - 1]);
    }
    const TNumberBlocks list = EncodeNumbers(numbersAndContours);
    // On undo, the number list must have an even length, and its half must match the decoded point
    // count; otherwise the undo does nothing.
    undo_.AddUndo(
        [this](std::span<const uint8_t> count, std::span<const uint8_t> numbers,
               std::span<const uint8_t> records) {
            std::vector<uint16_t> both;
            std::vector<TGlyphPoint> points;
            if (!DecodeNumbers(count, numbers, both) || both.size() % 2 != 0 ||
                !DecodePoints(records, points) || points.size() != both.size() / 2)
                return;
            const std::span<const uint16_t> all(both);
            // The first half holds the point numbers and the second half the contours, matching
            // the order they were packed in above.
            RestorePoints(all.first(points.size()), all.subspan(points.size()), points);
        },
        list.Count, list.Numbers, EncodePoints(removed));

    std::vector<TGlyphPoint> points;
    points.reserve(n - sorted.size());
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        // Because sorted is ascending, a single index walks it alongside the points.
        if (next < sorted.size() && sorted[next] == i + 1) {
            ++next;
            continue;
        }
        points.push_back(outline.Points[i]);
    }
    outline.Points = std::move(points);
    // With endPoints {3, 7}, removing number 2 gives perContour {-1, 0}, and the ends become {2,
    // 6}.
    ShiftEndPoints(outline.EndPoints, perContour);
    WriteOutline(std::move(outline));
    // The numbers no longer match after the shift, so the selection is cleared.
    selectedPoints_.Clear();
    RedrawGlyph();
}

void TGlyphEditModel::RestorePoints(std::span<const uint16_t> numbers,
                                    std::span<const uint16_t> contours,
                                    std::span<const TGlyphPoint> records) {
    TGlyphOutline outline;
    if (!ReadOutline(outline) || numbers.empty() || numbers.size() != contours.size() ||
        numbers.size() != records.size() || outline.EndPoints.empty())
        return;
    const size_t n = outline.Points.size();
    // total is the point count after the restore, and the range of valid numbers.
    const size_t total = n + numbers.size();
    if (total > kMaxGlyphPoints) {
        Messages().Error("A glyph can hold at most 65535 points.");
        return;
    }
    std::vector<int64_t> perContour(outline.EndPoints.size(), 0);
    for (size_t k = 0; k < numbers.size(); ++k) {
        // The numbers must be strictly ascending and within 1 to total, because the merge below
        // takes them in order. The contours must be between 1 and the contour count.
        if (numbers[k] < 1 || numbers[k] > total || (k > 0 && numbers[k] <= numbers[k - 1]) ||
            contours[k] < 1 || contours[k] > outline.EndPoints.size())
            return;
        ++perContour[contours[k] - 1];
    }
    std::vector<uint16_t> endPoints = outline.EndPoints;
    // The new ends are computed on a copy, so a failed check below leaves the outline as it was.
    ShiftEndPoints(endPoints, perContour);
    // Each point must land inside its own contour; then every other point
    // stays in the contour it was in.
    for (size_t k = 0; k < numbers.size(); ++k) {
        const size_t c = contours[k] - 1;
        // For example, new endPoints {4, 8} and number 5 in contour 2 give index 4, below first =
        // 5, so the restore is refused. The same number with contour 1 fits, since 4 is at most 4.
        const size_t first = c == 0 ? 0 : size_t(endPoints[c - 1]) + 1;
        if (size_t(numbers[k]) - 1 < first || size_t(numbers[k]) - 1 > endPoints[c])
            return;
    }
    if (!PrepareStructureChange(outline))
        return;

    // The matching entry deletes the restored numbers again.
    RecordRemovePoints(numbers);
    std::vector<TGlyphPoint> points;
    points.reserve(total);
    size_t next = 0, old = 0;
    // Positions named in numbers take the saved records, and every other position takes the next
    // old point in order.
    for (size_t i = 0; i < total; ++i) {
        if (next < numbers.size() && numbers[next] == i + 1)
            points.push_back(records[next++]);
        else
            points.push_back(outline.Points[old++]);
    }
    outline.Points = std::move(points);
    outline.EndPoints = std::move(endPoints);
    WriteOutline(std::move(outline));
    // The restored points become the selection.
    selectedPoints_.Assign(numbers);
    RedrawGlyph();
}

void TGlyphEditModel::ChangePointFlags(std::span<const uint16_t> points,
                                       std::span<const uint8_t> flagRecord) {
    TGlyphOutline outline;
    if (!ReadOutline(outline) || flagRecord.empty() || points.empty())
        return;
    for (const uint16_t n : points)
        if (n < 1 || n > outline.Points.size())
            return;
    // Only the first byte of flagRecord is read, and any nonzero value counts as on curve.
    const uint8_t flag = flagRecord[0] != 0 ? 1 : 0;
    // The record is the new flag followed by each point's old flag in list order, the layout
    // RestorePointFlags checks.
    std::vector<uint8_t> restore{flag};
    for (const uint16_t n : points)
        restore.push_back(outline.Points[n - 1].OnCurve);
    const TNumberBlocks list = EncodeNumbers(points);
    undo_.AddUndo(
        [this](std::span<const uint8_t> count, std::span<const uint8_t> numbers,
               std::span<const uint8_t> record) {
            std::vector<uint16_t> list;
            if (DecodeNumbers(count, numbers, list))
                RestorePointFlags(list, record);
        },
        list.Count, list.Numbers, restore);
    // A number listed twice just gets the same flag again.
    for (const uint16_t n : points)
        outline.Points[n - 1].OnCurve = flag;
    WriteOutline(std::move(outline));
    selectedPoints_.Assign(points);
    RedrawGlyph();
}

void TGlyphEditModel::RestorePointFlags(std::span<const uint16_t> points,
                                        std::span<const uint8_t> flagRecord) {
    TGlyphOutline outline;
    // The record: the new flag, then the old flag of each point.
    if (!ReadOutline(outline) || points.empty() || flagRecord.size() != points.size() + 1)
        return;
    for (const uint16_t n : points)
        if (n < 1 || n > outline.Points.size())
            return;
    const TNumberBlocks list = EncodeNumbers(points);
    const uint8_t newFlag[] = {flagRecord[0]};
    // The reverse entry stores only the new flag. Running it calls ChangePointFlags, which records
    // this restore again, so undo and redo alternate between the two methods.
    undo_.AddUndo(
        [this](std::span<const uint8_t> count, std::span<const uint8_t> numbers,
               std::span<const uint8_t> record) {
            std::vector<uint16_t> list;
            if (DecodeNumbers(count, numbers, list))
                ChangePointFlags(list, record);
        },
        list.Count, list.Numbers, newFlag);
    for (size_t k = 0; k < points.size(); ++k)
        outline.Points[points[k] - 1].OnCurve = flagRecord[k + 1] != 0 ? 1 : 0;
    WriteOutline(std::move(outline));
    selectedPoints_.Assign(points);
    RedrawGlyph();
}

void TGlyphEditModel::RecordRemovePoints(std::span<const uint16_t> numbers) {
    const TNumberBlocks list = EncodeNumbers(numbers);
    // The entry carries only the count and number blocks; the third block is ignored. RemovePoints
    // records a RestorePoints entry when it runs.
    undo_.AddUndo(
        [this](std::span<const uint8_t> count, std::span<const uint8_t> blocks,
               std::span<const uint8_t>) {
            std::vector<uint16_t> points;
            if (DecodeNumbers(count, blocks, points))
                RemovePoints(points);
        },
        list.Count, list.Numbers);
}

} // namespace qlr
