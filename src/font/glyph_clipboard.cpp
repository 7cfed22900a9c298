/*
 * Serializes copied glyphs into a little-endian clipboard block and parses such blocks back.
 * GlyphSelectionSize predicts the exact byte count that WriteGlyphSelection emits, so the writer
 * reserves only once. Each record is a 4-byte head, followed by header, points, end points and
 * instructions for simple glyphs only. ReadGlyphSelection walks the same layout, checking each
 * count against the bytes left and each outline with IsTransferableOutline before accepting it.
 */
#include "font/glyph_clipboard.h"

#include "font/little_endian.h"
#include "font/point_records.h"

#include <algorithm>
#include <cmath>

namespace qlr {

namespace {

// The marker, unitsPerEm and record count: three int32 values.
constexpr size_t kBlockHeaderSize = 12;
constexpr size_t kRecordHeadSize = 4; // glyph number, type
// A font holds at most 65535 glyphs, and a copy writes one record for each.
constexpr int32_t kMaxRecords = 65535;
// Caps the reserve made while reading, so a large claimed count alone cannot force a large
// allocation.
constexpr size_t kReservedRecords = 1024;

} // namespace

bool IsTransferableOutline(std::span<const TGlyphPoint> points, std::span<const uint16_t> endPoints,
                           size_t instructionLength) {
    if (points.size() > 65535 || endPoints.size() > 32767 || instructionLength > 65535)
        return false;
    // Starting at -1 makes end points rise strictly. For end points {2, 5} and 6 points the loop
    // passes and 5 + 1 equals 6; with no contours, only an empty point list passes.
    int32_t previous = -1;
    for (uint16_t end : endPoints) {
        if (int32_t(end) <= previous)
            return false;
        previous = end;
    }
    return size_t(previous + 1) == points.size();
}

size_t GlyphSelectionSize(const TGlyphSelection& selection) {
    size_t size = kBlockHeaderSize;
    for (const TGlyphSelectionRecord& r : selection.Records) {
        size += kRecordHeadSize;
        if (r.Type == kGlyphSimple)
            size += kGlyphHeaderSize + kPointRecordSize * r.Points.size() + 2 * r.EndPoints.size() +
                    r.Instructions.size();
    }
    return size;
}

std::vector<uint8_t> WriteGlyphSelection(const TGlyphSelection& selection) {
    TLEWriter w;
    w.Reserve(GlyphSelectionSize(selection));
    w.S32(kGlyphSelectionMarker);
    w.S32(selection.UnitsPerEm);
    w.S32(int32_t(selection.Records.size()));
    for (const TGlyphSelectionRecord& r : selection.Records) {
        w.U16(r.SourceGlyph);
        w.S16(r.Type);
        if (r.Type != kGlyphSimple)
            continue;
        // The counts come from the arrays rather than the stored header, so the written header
        // always matches the data after it.
        TGlyphHeader header = r.Header;
        header.NumberOfContours = int16_t(r.EndPoints.size());
        header.NumberOfPoints = int32_t(r.Points.size());
        header.InstructionLength = uint16_t(r.Instructions.size());
        w.Bytes(EncodeGlyphHeader(header));
        for (const TGlyphPoint& p : r.Points)
            WritePointRecord(w, p);
        for (uint16_t end : r.EndPoints)
            w.U16(end);
        w.Bytes(r.Instructions);
    }
    return w.Take();
}

bool ReadGlyphSelection(std::span<const uint8_t> block, TGlyphSelection& out) {
    TLEReader r(block);
    const int32_t marker = r.S32();
    out.UnitsPerEm = r.S32();
    const int32_t count = r.S32();
    // Every record needs at least its 4-byte head, so with 40 bytes left after the block head, a
    // count above 10 fails before anything is reserved.
    if (r.failed() || marker != kGlyphSelectionMarker || out.UnitsPerEm <= 0 || count < 0 ||
        count > kMaxRecords || size_t(count) > r.remaining() / kRecordHeadSize)
        return false;
    out.Records.clear();
    // Room for what the smallest records could fill; a count the block does
    // not back with data is found out record by record.
    out.Records.reserve(std::min<size_t>(size_t(count), kReservedRecords));
    // Starting at 0 rejects glyph number 0 and any duplicate or descending number.
    uint16_t previous = 0;
    for (int32_t k = 0; k < count; ++k) {
        TGlyphSelectionRecord& rec = out.Records.emplace_back();
        rec.SourceGlyph = r.U16();
        rec.Type = r.S16();
        // One record per glyph, in ascending glyph number, as a copy writes them.
        if (r.failed() || rec.SourceGlyph <= previous)
            return false;
        previous = rec.SourceGlyph;
        if (rec.Type == kGlyphEmpty)
            continue;
        if (rec.Type != kGlyphSimple)
            return false;
        const auto header = r.View(kGlyphHeaderSize);
        if (r.failed() || !DecodeGlyphHeader(header, rec.Header))
            return false;
        const int32_t points = rec.Header.NumberOfPoints;
        const int16_t contours = rec.Header.NumberOfContours;
        // The whole payload size is checked against the block before any point is read.
        if (points < 0 || points > 65535 || contours < 0 ||
            !r.Need(kPointRecordSize * size_t(points) + 2 * size_t(contours) +
                    rec.Header.InstructionLength))
            return false;
        rec.Points.resize(size_t(points));
        for (TGlyphPoint& p : rec.Points) {
            p = ReadPointRecord(r);
            if (!std::isfinite(p.X) || !std::isfinite(p.Y))
                return false;
        }
        rec.EndPoints.resize(size_t(contours));
        for (uint16_t& end : rec.EndPoints)
            end = r.U16();
        const auto instructions = r.View(rec.Header.InstructionLength);
        rec.Instructions.assign(instructions.begin(), instructions.end());
        // Zero is passed as the instruction length because it was read as a uint16 and cannot
        // exceed the limit. A failed read anywhere in the record is also caught here.
        if (r.failed() || !IsTransferableOutline(rec.Points, rec.EndPoints, 0))
            return false;
    }
    return true;
}

} // namespace qlr
