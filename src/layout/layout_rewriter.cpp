// Bounded reading, glyph renumbering and the objects every layout table
// shares: coverage, class definitions, device and anchor tables, value records.
#include "layout/layout_rewriter.h"

#include "font/byte_order.h"

#include <algorithm>
#include <array>
#include <bit>

namespace qlr::layout {

namespace {

// Work units (records and glyphs visited) one table may take. Real fonts stay
// far below; a table past it is left to the question instead.
constexpr uint64_t kWorkBudget = uint64_t(1) << 25;

} // namespace

// Only a view of the table and a reference to the map are kept, neither owned, so both must
// outlive the rewriter.
TRewriter::TRewriter(std::span<const uint8_t> table, const TGlyphRenumbering& map)
    : data_(table), map_(map) {}

// Every bounds, order or format error ends here as Unreadable, which RenumberGlyphTable turns into
// a Failed result.
void TRewriter::Fail(const std::string& detail) const {
    throw TLayoutError{TLayoutError::Unreadable, detail};
}

uint8_t TRewriter::U8(uint64_t at) const {
    // Positions are 64-bit, so adding the read width to a position taken from a 32-bit field
    // cannot wrap round and slip past the check.
    if (at + 1 > data_.size())
        Fail("read past the end");
    return data_[size_t(at)];
}

uint16_t TRewriter::U16(uint64_t at) const {
    if (at + 2 > data_.size())
        Fail("read past the end");
    return ReadU16(data_.data() + at);
}

uint32_t TRewriter::U24(uint64_t at) const {
    if (at + 3 > data_.size())
        Fail("read past the end");
    const uint8_t* p = data_.data() + at;
    // The three bytes are combined big-endian, the order in which 24-bit offsets are stored.
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

uint32_t TRewriter::U32(uint64_t at) const {
    if (at + 4 > data_.size())
        Fail("read past the end");
    return ReadU32(data_.data() + at);
}

std::span<const uint8_t> TRewriter::Bytes(uint64_t at, uint64_t count) const {
    // at is checked first and the test is written as count > size - at, so a huge count cannot
    // overflow a sum.
    if (at > data_.size() || count > data_.size() - at)
        Fail("read past the end");
    return data_.subspan(size_t(at), size_t(count));
}

namespace {

// Turns an offset counted from base into an absolute position. Offset 0 stays 0, the null offset,
// and a target at or past the table end fails. Base 10 with offset 0x20 resolves to 42, which is
// valid only in a table of at least 43 bytes.
uint32_t Resolve(const TRewriter& r, uint32_t base, uint64_t offset, size_t size) {
    if (offset == 0)
        return 0;
    const uint64_t at = uint64_t(base) + offset;
    if (at >= size)
        r.Fail("offset past the end");
    return uint32_t(at);
}

} // namespace

uint32_t TRewriter::Offset16(uint32_t base, uint64_t field) const {
    return Resolve(*this, base, U16(field), data_.size());
}

uint32_t TRewriter::Offset24(uint32_t base, uint64_t field) const {
    return Resolve(*this, base, U24(field), data_.size());
}

uint32_t TRewriter::Offset32(uint32_t base, uint64_t field) const {
    return Resolve(*this, base, U32(field), data_.size());
}

// The total is cumulative over the whole table. The budget is 2^25 = 33554432 units, and the call
// that crosses it throws TooLarge rather than Unreadable.
void TRewriter::Spend(uint64_t units) {
    work_ += units;
    if (work_ > kWorkBudget)
        throw TLayoutError{TLayoutError::TooLarge, "too much work"};
}

// This marks the table as changed, so dropping an entry for a deleted glyph makes Changed() true
// even when no surviving number moves.
bool TRewriter::Gone(uint16_t g) {
    if (!map_.Removes(g))
        return false;
    changed_ = true;
    return true;
}

uint16_t TRewriter::New(uint16_t g) {
    const int32_t mapped = map_(g);
    // A negative map value means the glyph goes. Callers must test Gone first, so reaching this is
    // treated as unreadable input.
    if (mapped < 0)
        Fail("renumbering a glyph that goes");
    // changed_ is set only when the number really moves; a glyph that keeps its number leaves it
    // as it was.
    if (mapped != g)
        changed_ = true;
    return uint16_t(mapped);
}

// The key is the source position, the object kind and an aux value such as a blob size, so one
// position read as two kinds yields two separate nodes.
uint32_t TRewriter::Memo(uint32_t origin, uint32_t kind, uint64_t aux) const {
    const auto it = memo_.find({origin, kind, aux});
    return it == memo_.end() ? kNoNode : it->second;
}

uint32_t TRewriter::Remember(uint32_t origin, uint32_t kind, uint64_t aux, uint32_t id) {
    memo_[{origin, kind, aux}] = id;
    return id;
}

// ---------------------------------------------------------------------------
// Coverage

const TRewriter::TCoverage& TRewriter::ReadCoverage(uint32_t at) {
    // The expanded glyph list is cached by position, so every caller that keeps a different subset
    // of one coverage reuses a single parse.
    const auto found = coverages_.find(at);
    if (found != coverages_.end())
        return found->second;
    TCoverage c;
    c.Format = U16(at);
    const uint16_t count = U16(uint64_t(at) + 2);
    if (c.Format == 1) {
        const auto glyphs = Bytes(uint64_t(at) + 4, uint64_t(count) * 2);
        Spend(count);
        c.Glyphs.reserve(count);
        for (size_t i = 0; i < count; ++i)
            c.Glyphs.push_back(ReadU16(glyphs.data() + 2 * i));
    } else if (c.Format == 2) {
        const auto ranges = Bytes(uint64_t(at) + 4, uint64_t(count) * 6);
        for (size_t i = 0; i < count; ++i) {
            const uint16_t start = ReadU16(ranges.data() + 6 * i);
            const uint16_t end = ReadU16(ranges.data() + 6 * i + 2);
            const uint16_t index = ReadU16(ranges.data() + 6 * i + 4);
            // Each range continues the coverage indices of the one before; this
            // also keeps the expanded list within 65536 entries.
            if (start > end || index != c.Glyphs.size() ||
                c.Glyphs.size() + (end - start) >= 0x10000)
                Fail("coverage ranges out of order");
            // end - start is computed in int, so the range 0..65535 counts 65536 units without
            // wrapping.
            Spend(uint64_t(end - start) + 1);
            for (uint32_t g = start; g <= end; ++g)
                c.Glyphs.push_back(uint16_t(g));
        }
    } else {
        Fail("coverage format " + std::to_string(c.Format));
    }
    // The returned reference points into the unordered_map, and later insertions do not move its
    // elements.
    return coverages_.emplace(at, std::move(c)).first->second;
}

// limit clips the coverage to the length of a parallel array, so glyphs beyond that array are left
// out. The indices returned are original positions in ascending order.
std::vector<uint32_t> TRewriter::KeptIndices(const TCoverage& coverage, uint32_t limit) {
    std::vector<uint32_t> kept;
    const size_t n = std::min<size_t>(coverage.Glyphs.size(), limit);
    kept.reserve(n);
    Spend(n);
    for (uint32_t i = 0; i < n; ++i)
        if (!Gone(coverage.Glyphs[i]))
            kept.push_back(i);
    return kept;
}

uint32_t TRewriter::EmitCoverage(uint32_t at, const std::vector<uint32_t>& kept) {
    const TCoverage& c = ReadCoverage(at);
    TNodeWriter w(at);
    w.U16(c.Format);
    Spend(kept.size());
    // Format 1 keeps list order: deleted entries vanish and later entries move down in coverage
    // index.
    if (c.Format == 1) {
        w.U16(uint16_t(kept.size()));
        for (uint32_t i : kept)
            w.U16(New(c.Glyphs[i]));
    } else {
        // Runs of consecutive glyph numbers: an insertion inside a range splits
        // it, a deletion inside one closes the gap.
        std::vector<uint16_t> glyphs;
        glyphs.reserve(kept.size());
        for (uint32_t i : kept)
            glyphs.push_back(New(c.Glyphs[i]));
        std::vector<std::pair<size_t, size_t>> runs; // first, last index into glyphs
        for (size_t i = 0; i < glyphs.size(); ++i) {
            // A run grows only while new numbers are strictly consecutive. Kept glyphs renumbered
            // to 10, 11 and 13 give the ranges 10-11 starting at index 0 and 13-13 starting at
            // index 2.
            if (!runs.empty() && glyphs[i - 1] != 0xFFFF && glyphs[i] == glyphs[i - 1] + 1)
                runs.back().second = i;
            else
                runs.push_back({i, i});
        }
        w.U16(uint16_t(runs.size()));
        for (const auto& [first, last] : runs) {
            w.U16(glyphs[first]);
            w.U16(glyphs[last]);
            // Each range's start index is its first position in the kept list, so coverage indices
            // stay contiguous from one range to the next.
            w.U16(uint16_t(first));
        }
    }
    // This node is not memoised here. Only EmitCoverageAll memoises, so each caller with its own
    // kept list gets a fresh node.
    return Add(w.Take());
}

uint32_t TRewriter::EmitCoverageAll(uint32_t at) {
    if (at == 0)
        return kNoNode;
    if (const uint32_t known = Memo(at, kCoverageAll); known != kNoNode)
        return known;
    const TCoverage& c = ReadCoverage(at);
    // A limit of 0xFFFFFFFF means no parallel array clips the list, so every index whose glyph
    // stays is kept.
    return Remember(at, kCoverageAll, 0, EmitCoverage(at, KeptIndices(c, 0xFFFFFFFF)));
}

// ---------------------------------------------------------------------------
// Class definitions

uint32_t TRewriter::EmitClassDef(uint32_t at) {
    if (at == 0)
        return kNoNode;
    if (const uint32_t known = Memo(at, kClassDef); known != kNoNode)
        return known;
    const uint16_t format = U16(at);
    // (glyph, class) of every glyph the table lists, class 0 included.
    std::vector<std::pair<uint16_t, uint16_t>> entries;
    if (format == 1) {
        const uint16_t start = U16(uint64_t(at) + 2);
        const uint16_t count = U16(uint64_t(at) + 4);
        // This is checked before expanding so that start + i always fits in 16 bits. Start 65530
        // with count 7 reaches 65537 and fails.
        if (uint32_t(start) + count > 0x10000)
            Fail("class array past the last glyph");
        const auto classes = Bytes(uint64_t(at) + 6, uint64_t(count) * 2);
        Spend(count);
        for (size_t i = 0; i < count; ++i)
            entries.push_back({uint16_t(start + i), ReadU16(classes.data() + 2 * i)});
    } else if (format == 2) {
        const uint16_t count = U16(uint64_t(at) + 2);
        const auto ranges = Bytes(uint64_t(at) + 4, uint64_t(count) * 6);
        // Starting at -1 lets the first range begin at glyph 0.
        int32_t lastEnd = -1;
        for (size_t i = 0; i < count; ++i) {
            const uint16_t start = ReadU16(ranges.data() + 6 * i);
            const uint16_t end = ReadU16(ranges.data() + 6 * i + 2);
            const uint16_t cls = ReadU16(ranges.data() + 6 * i + 4);
            // Sorted ranges that do not overlap, as lookups by binary search need.
            if (start > end || int32_t(start) <= lastEnd)
                Fail("class ranges out of order");
            lastEnd = end;
            Spend(uint64_t(end - start) + 1);
            for (uint32_t g = start; g <= end; ++g)
                entries.push_back({uint16_t(g), cls});
        }
    } else {
        Fail("class definition format " + std::to_string(format));
    }

    // Class 0 entries pass through too, so a deleted glyph loses its slot while a surviving
    // class-0 glyph keeps one.
    std::vector<std::pair<uint16_t, uint16_t>> mapped;
    mapped.reserve(entries.size());
    for (const auto& [g, cls] : entries)
        if (!Gone(g))
            mapped.push_back({New(g), cls});
    TNodeWriter w(at);
    w.U16(format);
    if (format == 1) {
        // Glyphs inserted inside the array get class 0.
        const uint16_t first = mapped.empty() ? 0 : mapped.front().first;
        // Kept glyphs mapped to 5 and 8 give first 5 and span 4, with classes [c5, 0, 0, c8]. An
        // empty result writes start 0 and count 0.
        const size_t span = mapped.empty() ? 0 : size_t(mapped.back().first - first) + 1;
        std::vector<uint16_t> classes(span, 0);
        for (const auto& [g, cls] : mapped)
            classes[g - first] = cls;
        w.U16(first);
        w.U16(uint16_t(span));
        for (uint16_t cls : classes)
            w.U16(cls);
    } else {
        std::vector<std::array<uint16_t, 3>> ranges;
        for (const auto& [g, cls] : mapped) {
            // Neighbours merge only when their class is the same. A glyph inserted between entries
            // falls in a gap between ranges, which leaves it in class 0.
            if (!ranges.empty() && ranges.back()[1] + 1 == g && ranges.back()[2] == cls)
                ranges.back()[1] = g;
            else
                ranges.push_back({g, g, cls});
        }
        w.U16(uint16_t(ranges.size()));
        for (const auto& r : ranges)
            for (uint16_t v : r)
                w.U16(v);
    }
    // The result is memoised by position, so a class definition shared by several subtables
    // becomes a single node.
    return Remember(at, kClassDef, 0, Add(w.Take()));
}

// ---------------------------------------------------------------------------
// Device, anchor, value records

uint32_t TRewriter::EmitBlob(uint32_t at, uint64_t size, uint32_t kind) {
    // The size is part of the key, so one position read with two different lengths yields two
    // nodes.
    if (const uint32_t known = Memo(at, kind, size); known != kNoNode)
        return known;
    // The charge is one unit per 16 bytes plus one, so even an empty blob costs something: 40
    // bytes cost 3 units.
    Spend(size / 16 + 1);
    TNodeWriter w(at);
    w.Bytes(Bytes(at, size));
    return Remember(at, kind, size, Add(w.Take()));
}

uint32_t TRewriter::EmitDevice(uint32_t at) {
    if (at == 0)
        return kNoNode;
    const uint16_t start = U16(at);
    const uint16_t end = U16(uint64_t(at) + 2);
    const uint16_t format = U16(uint64_t(at) + 4);
    uint64_t size = 6;
    // Hinting deltas of 2, 4 or 8 bits per size; a variation index (0x8000)
    // and formats this program does not know are the 6-byte header alone.
    if (format >= 1 && format <= 3 && start <= end) {
        // In format 2 (4 bits), sizes 9 to 12 are 4 entries, which is 16 bits or one word, so the
        // table is 8 bytes. The subtraction happens in int, so start == end still counts one size.
        const uint64_t bits = uint64_t(end - start + 1) << format;
        size += 2 * ((bits + 15) / 16);
    }
    // Device tables are memoised through EmitBlob under kDevice with their size as the extra key.
    return EmitBlob(at, size, kDevice);
}

uint32_t TRewriter::EmitAnchor(uint32_t at) {
    if (at == 0)
        return kNoNode;
    if (const uint32_t known = Memo(at, kAnchor); known != kNoNode)
        return known;
    // Formats 1 and 2 hold only coordinates and a contour point and are copied unchanged. Format 3
    // copies its 6-byte header and then relinks its two device tables, whose offsets count from
    // the anchor.
    const uint16_t format = U16(at);
    TNodeWriter w(at);
    if (format == 1) {
        w.Bytes(Bytes(at, 6));
    } else if (format == 2) {
        w.Bytes(Bytes(at, 8));
    } else if (format == 3) {
        w.Bytes(Bytes(at, 6));
        w.Link16(EmitDevice(Offset16(at, uint64_t(at) + 6)));
        w.Link16(EmitDevice(Offset16(at, uint64_t(at) + 8)));
    } else {
        Fail("anchor format " + std::to_string(format));
    }
    return Remember(at, kAnchor, 0, Add(w.Take()));
}

// Each set bit of the format is one 2-byte field, so format 0x0005 (x placement and x advance)
// takes 4 bytes.
uint32_t TRewriter::ValueRecordSize(uint16_t format) {
    return 2 * uint32_t(std::popcount(format));
}

// Fields are visited from the low bit up, matching their order in the record. at advances 2 bytes
// for every set bit, whether the field is a value or an offset.
void TRewriter::CopyValueRecord(TNodeWriter& w, uint32_t base, uint64_t at, uint16_t format) {
    for (int bit = 0; bit < 16; ++bit) {
        if (!(format & (1u << bit)))
            continue;
        // Bits 4-7 are device offsets; the others (and reserved bits) plain values.
        if (bit >= 4 && bit <= 7)
            w.Link16(EmitDevice(Offset16(base, at)));
        else
            w.Bytes(Bytes(at, 2));
        at += 2;
    }
}

// Lookup records hold no glyph numbers, and lookup indices are never renumbered, so the records
// are copied byte for byte.
void TRewriter::CopyLookupRecords(TNodeWriter& w, uint64_t at, uint32_t count) {
    w.Bytes(Bytes(at, uint64_t(count) * 4));
}

} // namespace qlr::layout
