// The five geometric operations: move contours, move points, stretch, rotate
// and skew. Each records its inverse as an undo entry and itself as a repeat
// entry before it changes anything; none changes the number or order of points.
#include "glyphedit/model/glyph_edit_model.h"

#include <cmath>

namespace qlr {

namespace {

bool Finite(double v) {
    return std::isfinite(v);
}

} // namespace

// One callback serves both entries. It calls the given Blocks member with the record, count and
// number blocks in the order they are added. The undo entry stores the inverse record, the repeat
// entry stores the forward one, and both share the same number list.
void TGlyphEditModel::RecordTransform(TBlockOperation op, const std::vector<uint8_t>& undoRecord,
                                      const std::vector<uint8_t>& repeatRecord,
                                      std::span<const uint16_t> numbers) {
    const TNumberBlocks list = EncodeNumbers(numbers);
    const TUndoCallback callback =
        [this, op](std::span<const uint8_t> record, std::span<const uint8_t> count,
                   std::span<const uint8_t> numbers) { (this->*op)(record, count, numbers); };
    undo_.AddUndo(callback, undoRecord, list.Count, list.Numbers);
    undo_.AddRepeat(callback, repeatRecord, list.Count, list.Numbers);
}

void TGlyphEditModel::TransformContours(std::span<const uint16_t> contours,
                                        const std::function<void(TGlyphPoint&)>& map) {
    TGlyphOutline outline;
    if (!ReadOutline(outline))
        return;
    // done is indexed by 1-based contour number, so a contour listed twice is transformed once.
    // done[c] is read only after ContourRange has accepted c.
    std::vector<bool> done(outline.EndPoints.size() + 1, false);
    for (const uint16_t c : contours) {
        size_t first, last;
        if (!ContourRange(outline, c, first, last) || done[c])
            continue;
        done[c] = true;
        for (size_t i = first; i <= last; ++i)
            map(outline.Points[i]);
    }
    WriteOutline(std::move(outline));
    RedrawGlyph();
}

// ---------------------------------------------------------------------------

void TGlyphEditModel::MoveContours(const TOffsetRecord& offset,
                                   std::span<const uint16_t> contours) {
    // Non-finite offsets are rejected before any entry is recorded.
    if (!Finite(offset.Dx) || !Finite(offset.Dy))
        return;
    // The selection is set to the moved contours, including when undo or repeat calls this method.
    SetContourSelection(contours);
    RecordTransform(&TGlyphEditModel::MoveContoursBlocks,
                    EncodeRecord(TOffsetRecord{-offset.Dx, -offset.Dy}), EncodeRecord(offset),
                    contours);
    // Dy is applied with the opposite sign to Y: Dy = 10 lowers every Y by 10. The negated record
    // recorded for undo adds it back.
    TransformContours(contours, [&](TGlyphPoint& p) {
        p.X += offset.Dx;
        p.Y -= offset.Dy;
    });
}

void TGlyphEditModel::MovePoints(const TOffsetRecord& offset, std::span<const uint16_t> points) {
    if (!Finite(offset.Dx) || !Finite(offset.Dy))
        return;
    RecordTransform(&TGlyphEditModel::MovePointsBlocks,
                    EncodeRecord(TOffsetRecord{-offset.Dx, -offset.Dy}), EncodeRecord(offset),
                    points);
    TGlyphOutline outline;
    if (!ReadOutline(outline))
        return;
    // done is indexed by 1-based point number, so a duplicate moves once, and out-of-range numbers
    // are skipped.
    std::vector<bool> done(outline.Points.size() + 1, false);
    for (const uint16_t n : points) {
        if (n < 1 || n > outline.Points.size() || done[n])
            continue;
        done[n] = true;
        outline.Points[n - 1].X += offset.Dx;
        outline.Points[n - 1].Y -= offset.Dy;
    }
    WriteOutline(std::move(outline));
    RedrawGlyph();
}

void TGlyphEditModel::StretchContours(const TStretchRecord& stretch,
                                      std::span<const uint16_t> contours) {
    // A scale of 0 (or one whose reciprocal overflows) could never be undone.
    const double sx = stretch.ScaleX, sy = stretch.ScaleY;
    // Undo stores 1/sx, so a zero scale, or one so small that its reciprocal is infinite (such as
    // 1e-320), is refused.
    if (!Finite(sx) || !Finite(sy) || !Finite(1 / sx) || !Finite(1 / sy) || sx == 0 || sy == 0 ||
        !Finite(stretch.AnchorX) || !Finite(stretch.AnchorY))
        return;
    SetContourSelection(contours);
    TStretchRecord inverse = stretch;
    // The anchor is unchanged, so scaling by 1/s undoes the change. For example, anchor 100 and x
    // 150 with s 2 give 200, and 100 + 100 * 0.5 gives back 150.
    inverse.ScaleX = 1 / sx;
    inverse.ScaleY = 1 / sy;
    RecordTransform(&TGlyphEditModel::StretchContoursBlocks, EncodeRecord(inverse),
                    EncodeRecord(stretch), contours);
    const double ax = stretch.AnchorX, ay = stretch.AnchorY;
    TransformContours(contours, [&](TGlyphPoint& p) {
        p.X = ax + (p.X - ax) * sx;
        p.Y = ay + (p.Y - ay) * sy;
    });
}

void TGlyphEditModel::RotateContours(const TRotationRecord& rotation,
                                     std::span<const uint16_t> contours) {
    if (!Finite(rotation.Angle) || !Finite(rotation.CentreX) || !Finite(rotation.CentreY))
        return;
    SetContourSelection(contours);
    TRotationRecord inverse = rotation;
    inverse.Angle = -rotation.Angle;
    RecordTransform(&TGlyphEditModel::RotateContoursBlocks, EncodeRecord(inverse),
                    EncodeRecord(rotation), contours);
    // With angle pi/2 and centre (0, 0), point (1, 0) maps to (0, -1). The negated angle brings it
    // back.
    const double c = std::cos(rotation.Angle), s = std::sin(rotation.Angle);
    const double cx = rotation.CentreX, cy = rotation.CentreY;
    TransformContours(contours, [&](TGlyphPoint& p) {
        const double u = p.X - cx, v = p.Y - cy;
        p.X = c * u + s * v + cx;
        p.Y = c * v - s * u + cy;
    });
}

void TGlyphEditModel::SkewContours(const TSkewRecord& skew, std::span<const uint16_t> contours) {
    if (!Finite(skew.FactorX) || !Finite(skew.FactorY) || !Finite(skew.AnchorX) ||
        !Finite(skew.AnchorY))
        return;
    SetContourSelection(contours);
    TSkewRecord inverse = skew;
    inverse.FactorX = -skew.FactorX;
    inverse.FactorY = -skew.FactorY;
    RecordTransform(&TGlyphEditModel::SkewContoursBlocks, EncodeRecord(inverse), EncodeRecord(skew),
                    contours);
    const double fx = skew.FactorX, fy = skew.FactorY;
    const double ax = skew.AnchorX, ay = skew.AnchorY;
    TransformContours(contours, [&](TGlyphPoint& p) {
        // Only one factor is applied, and FactorX comes first. For example, fx 0.5 with ay 0 moves
        // (10, 20) to X = 20. The inverse gives 20 - 0.5 * 20 = 10, because Y is unchanged.
        if (fx != 0)
            p.X += fx * (p.Y - ay);
        else if (fy != 0)
            p.Y += fy * (p.X - ax);
    });
}

// ---------------------------------------------------------------------------
// The same operations called back by the undo store with their blocks. A
// block that does not decode runs nothing.

namespace {

// Decodes an operation's record and number list and runs it; a block that
// does not decode runs nothing.
template <typename Record>
void RunDecoded(TGlyphEditModel& model,
                void (TGlyphEditModel::*operation)(const Record&, std::span<const uint16_t>),
                std::span<const uint8_t> record, std::span<const uint8_t> count,
                std::span<const uint8_t> numbers) {
    Record r;
    std::vector<uint16_t> list;
    // Both the record and the number list must decode before the operation runs.
    if (DecodeRecord(record, r) && DecodeNumbers(count, numbers, list))
        (model.*operation)(r, list);
}

} // namespace

void TGlyphEditModel::MoveContoursBlocks(std::span<const uint8_t> record,
                                         std::span<const uint8_t> count,
                                         std::span<const uint8_t> numbers) {
    // The Blocks adapters call the full operation, so replaying an undo or repeat records its own
    // inverse again.
    RunDecoded(*this, &TGlyphEditModel::MoveContours, record, count, numbers);
}

void TGlyphEditModel::MovePointsBlocks(std::span<const uint8_t> record,
                                       std::span<const uint8_t> count,
                                       std::span<const uint8_t> numbers) {
    RunDecoded(*this, &TGlyphEditModel::MovePoints, record, count, numbers);
}

void TGlyphEditModel::StretchContoursBlocks(std::span<const uint8_t> record,
                                            std::span<const uint8_t> count,
                                            std::span<const uint8_t> numbers) {
    RunDecoded(*this, &TGlyphEditModel::StretchContours, record, count, numbers);
}

void TGlyphEditModel::RotateContoursBlocks(std::span<const uint8_t> record,
                                           std::span<const uint8_t> count,
                                           std::span<const uint8_t> numbers) {
    RunDecoded(*this, &TGlyphEditModel::RotateContours, record, count, numbers);
}

void TGlyphEditModel::SkewContoursBlocks(std::span<const uint8_t> record,
                                         std::span<const uint8_t> count,
                                         std::span<const uint8_t> numbers) {
    RunDecoded(*this, &TGlyphEditModel::SkewContours, record, count, numbers);
}

} // namespace qlr
