/*
 * Packs glyph points into one flat run of fixed-size point records and unpacks such a run again,
 * refusing any block that ends in a partial record.
 */
#include "font/point_records.h"

namespace qlr {

std::vector<uint8_t> EncodePoints(std::span<const TGlyphPoint> points) {
    TLEWriter w(kPointRecordSize * points.size());
    for (const TGlyphPoint& p : points)
        WritePointRecord(w, p);
    return w.Take();
}

bool DecodePoints(std::span<const uint8_t> block, std::vector<TGlyphPoint>& points) {
    // A 45-byte block is two records plus 5 bytes, so it is refused before points is cleared.
    if (block.size() % kPointRecordSize != 0)
        return false;
    TLEReader r(block);
    points.clear();
    points.reserve(block.size() / kPointRecordSize);
    while (r.remaining() > 0)
        points.push_back(ReadPointRecord(r));
    return r.ok();
}

} // namespace qlr
