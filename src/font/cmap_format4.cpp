// Format 4: segment mapping to delta values, the BMP subtable every Windows
// font carries.
#include "font/cmap_subtable.h"

namespace qlr::cmap_subtable {

bool ReadFormat4(BinaryReader r, TCmapEncoding& enc, size_t& budget) {
    r.U16(); // format
    r.U16(); // length: fonts get it wrong often enough that the table's end bounds the reads
    enc.Language = r.U16();
    const size_t segCount = r.U16() / 2;
    r.Skip(6); // searchRange, entrySelector, rangeShift: derived values
    if (r.failed() || segCount > budget)
        return false;
    budget -= segCount;
    const auto ends = r.View(2 * segCount);
    r.Skip(2); // reservedPad
    const auto starts = r.View(2 * segCount);
    const auto deltas = r.View(2 * segCount);
    const size_t rangeOffsetsAt = r.pos();
    const auto rangeOffsets = r.View(2 * segCount);
    if (r.failed())
        return false;

    std::vector<TCmapMapping>& out = enc.Mappings;
    out.clear();
    const std::span<const uint8_t> bytes = r.span();
    for (size_t i = 0; i < segCount; ++i) {
        const uint32_t start = ReadU16(&starts[2 * i]);
        const uint32_t end = ReadU16(&ends[2 * i]);
        const uint16_t delta = ReadU16(&deltas[2 * i]);
        const uint16_t rangeOffset = ReadU16(&rangeOffsets[2 * i]);
        if (end < start)
            continue;
        const size_t count = end - start + 1;
        const size_t first = rangeOffsetsAt + 2 * i + rangeOffset;
        const bool inside = first <= bytes.size() && 2 * count <= bytes.size() - first;
        // The terminator segment maps 0xFFFF to glyph 0 (fonts often leave a
        // stray idRangeOffset in it); a writer that maps 0xFFFF to a real glyph
        // ends its last segment there instead.
        if (i + 1 == segCount && start == 0xFFFF && end == 0xFFFF) {
            const uint16_t entry = rangeOffset == 0 ? 1 : inside ? ReadU16(&bytes[first]) : 0;
            if (entry == 0 || uint16_t((rangeOffset == 0 ? start : entry) + delta) == 0)
                continue;
        }
        if (count > budget)
            return false;
        budget -= count;
        if (rangeOffset == 0) {
            for (uint32_t code = start; code <= end; ++code)
                out.push_back({code, uint16_t(code + delta)});
            continue;
        }
        if (!inside)
            return false;
        for (size_t k = 0; k < count; ++k) {
            uint16_t glyph = ReadU16(&bytes[first + 2 * k]);
            if (glyph != 0)
                glyph = uint16_t(glyph + delta);
            out.push_back({uint32_t(start + k), glyph});
        }
    }
    NormaliseMappings(out);
    return true;
}

std::vector<TFormat4Segment> BuildFormat4Segments(std::span<const TCmapMapping> m) {
    std::vector<TFormat4Segment> segments;
    const size_t n = m.size();
    auto continuesCode = [&](size_t k) { return m[k + 1].Code == m[k].Code + 1; };
    auto continuesBoth = [&](size_t k) {
        return continuesCode(k) && uint32_t(m[k + 1].Glyph) == uint32_t(m[k].Glyph) + 1;
    };
    // End of the longest run from `from` (not beyond `limit`) whose codes and
    // glyphs both go up by one.
    auto doublyEnd = [&](size_t from, size_t limit) {
        size_t i = from;
        while (i < limit && continuesBoth(i))
            ++i;
        return i;
    };

    size_t s = 0;
    while (s < n) {
        const size_t i = doublyEnd(s, n - 1);
        if (i - s >= 3 || i == n - 1 || !continuesCode(i)) {
            segments.push_back({uint32_t(s), uint32_t(i), true});
            s = i + 1;
            continue;
        }
        size_t last = i;
        while (last + 1 < n && continuesCode(last))
            ++last;
        if (last - s >= 9) {
            // A long glyph run inside the code run is cheaper as its own delta segment.
            for (size_t r = s; r <= last;) {
                const size_t d = doublyEnd(r, last);
                if (d - r + 1 >= 9) {
                    last = r - 1;
                    break;
                }
                r = d + 1;
            }
        }
        segments.push_back({uint32_t(s), uint32_t(last), false});
        s = last + 1;
    }
    return segments;
}

std::vector<uint8_t> WriteFormat4(std::span<const TCmapMapping> m, uint32_t language) {
    if (language > 0xFFFF || (!m.empty() && m.back().Code > 0xFFFF))
        return {};
    const std::vector<TFormat4Segment> segments = BuildFormat4Segments(m);
    // A mapping of 0xFFFF itself ends the last segment there; otherwise the
    // format needs its terminator segment.
    const bool terminator = m.empty() || m.back().Code != 0xFFFF;
    const size_t segCount = segments.size() + (terminator ? 1 : 0);
    size_t arrayEntries = 0;
    for (const TFormat4Segment& seg : segments)
        if (!seg.Delta)
            arrayEntries += seg.Last - seg.First + 1;
    const size_t length = 16 + 8 * segCount + 2 * arrayEntries;
    SearchParams search;
    if (length > 0xFFFF || !CalcSearchParams(uint32_t(segCount), 2, search))
        return {};

    BinaryWriter w(length);
    w.U16(4);
    w.U16(uint16_t(length));
    w.U16(uint16_t(language));
    w.U16(uint16_t(2 * segCount));
    w.U16(search.searchRange);
    w.U16(search.entrySelector);
    w.U16(search.rangeShift);
    for (const TFormat4Segment& seg : segments)
        w.U16(uint16_t(m[seg.Last].Code));
    if (terminator)
        w.U16(0xFFFF);
    w.U16(0); // reservedPad
    for (const TFormat4Segment& seg : segments)
        w.U16(uint16_t(m[seg.First].Code));
    if (terminator)
        w.U16(0xFFFF);
    for (const TFormat4Segment& seg : segments)
        w.U16(seg.Delta ? uint16_t(m[seg.First].Glyph - m[seg.First].Code) : uint16_t(0));
    if (terminator)
        w.U16(1);
    size_t written = 0;
    for (size_t k = 0; k < segments.size(); ++k) {
        const TFormat4Segment& seg = segments[k];
        if (seg.Delta) {
            w.U16(0);
            continue;
        }
        w.U16(uint16_t(2 * (segCount - k + written)));
        written += seg.Last - seg.First + 1;
    }
    if (terminator)
        w.U16(0);
    for (const TFormat4Segment& seg : segments)
        if (!seg.Delta)
            for (uint32_t k = seg.First; k <= seg.Last; ++k)
                w.U16(m[k].Glyph);
    return w.Take();
}

} // namespace qlr::cmap_subtable
