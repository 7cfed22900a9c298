/*
 * Serialises chosen contours of a glyph outline into the little-endian contour block and parses
 * such a block back into a contour set. BuildContourBlock walks the contour list twice with
 * ContourRange. The first pass collects running point totals so the writer can be sized exactly,
 * and the second writes the point records in the same order. ReadContourBlock checks the header
 * first. It then turns the running totals into 0-based end indices and requires the remaining
 * bytes to match the point count exactly before it decodes any point.
 */
#include "glyphedit/model/contour_block.h"

#include "font/little_endian.h"
#include "font/point_records.h"
#include "glyphedit/model/edit_records.h"

#include <cmath>

namespace qlr {

namespace {

// Three int32 fields: signature, units per em and contour count.
constexpr size_t kHeaderSize = 12;

// First and last 0-based point index of contour c (1-based); false when it does not exist.
bool ContourRange(const TGlyphOutline& outline, uint16_t c, size_t& first, size_t& last) {
    if (c < 1 || c > outline.EndPoints.size())
        return false;
    // With EndPoints {3, 7}, contour 1 spans points 0..3 and contour 2 spans points 4..7.
    first = c == 1 ? 0 : size_t(outline.EndPoints[c - 2]) + 1;
    last = outline.EndPoints[c - 1];
    // Rejects end indices that go backwards or run past the point list, so callers can index
    // Points[first..last] directly.
    return first <= last && last < outline.Points.size();
}

} // namespace

std::vector<uint8_t> BuildContourBlock(const TGlyphOutline& outline,
                                       std::span<const uint16_t> contours, int32_t unitsPerEm) {
    std::vector<uint16_t> totals;
    uint32_t running = 0;
    for (const uint16_t c : contours) {
        size_t first, last;
        if (!ContourRange(outline, c, first, last))
            continue;
        // Contours of 4 and 3 points write the totals 4 and 7. Skipped numbers add nothing, so
        // both passes must skip the same numbers to keep totals and records in step.
        running += uint32_t(last - first + 1);
        totals.push_back(uint16_t(running));
    }
    // Header, 2 bytes per total and one record per point, so the block needs no resizing.
    TLEWriter w(kHeaderSize + totals.size() * 2 + size_t(running) * kPointRecordSize);
    w.S32(kContourBlockSignature);
    w.S32(unitsPerEm);
    w.S32(int32_t(totals.size()));
    for (const uint16_t t : totals)
        w.U16(t);
    for (const uint16_t c : contours) {
        size_t first, last;
        if (!ContourRange(outline, c, first, last))
            continue;
        for (size_t i = first; i <= last; ++i)
            WritePointRecord(w, outline.Points[i]);
    }
    return w.Take();
}

TContourBlockStatus ReadContourBlock(std::span<const uint8_t> block, TContourSet& out) {
    TLEReader in(block);
    const int32_t signature = in.S32();
    const int32_t unitsPerEm = in.S32();
    const int32_t count = in.S32();
    if (!in.ok())
        return TContourBlockStatus::Malformed;
    if (signature != kContourBlockSignature)
        return TContourBlockStatus::WrongSignature;
    if (unitsPerEm <= 0)
        return TContourBlockStatus::BadUnitsPerEm;
    // Each total takes 2 bytes, so a count above half the remaining bytes cannot fit. The check
    // comes before reserve, so a huge count never allocates.
    if (count < 0 || size_t(count) > in.remaining() / 2)
        return TContourBlockStatus::Malformed;

    TContourSet set;
    set.UnitsPerEm = unitsPerEm;
    set.EndPoints.reserve(size_t(count));
    uint32_t previous = 0;
    for (int32_t k = 0; k < count; ++k) {
        const uint16_t total = in.U16();
        // Every contour has at least one point, so the totals rise strictly.
        if (total <= previous)
            return TContourBlockStatus::Malformed;
        // A total of 7 following 4 puts this contour's last point at index 6.
        set.EndPoints.push_back(uint16_t(total - 1));
        previous = total;
    }
    const size_t points = previous;
    // The last total is the point count, and the rest of the block must hold exactly that many
    // records.
    if (!in.ok() || in.remaining() != points * kPointRecordSize)
        return TContourBlockStatus::Malformed;
    if (!DecodePoints(in.View(in.remaining()), set.Points))
        return TContourBlockStatus::Malformed;
    for (const TGlyphPoint& p : set.Points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return TContourBlockStatus::BadCoordinate;
    // Assigned only on success, so every failure leaves out as it was.
    out = std::move(set);
    return TContourBlockStatus::Ok;
}

} // namespace qlr
