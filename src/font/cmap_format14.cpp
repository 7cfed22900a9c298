// Format 14: Unicode variation sequences.
#include "font/cmap_subtable.h"

#include <algorithm>

namespace qlr::cmap_subtable {

namespace {

// Reads a default UVS table at an offset from the subtable's start: a 32-bit count, then 4-byte
// records of a 24-bit start and an 8-bit additional count, each counted against the budget.
bool ReadDefaultRanges(const BinaryReader& subtable, uint32_t offset, std::vector<TUvsRange>& out,
                       size_t& budget) {
    BinaryReader r = subtable.SubFrom(offset);
    const uint32_t count = r.U32();
    if (r.failed() || count > budget || !r.Need(4 * size_t(count)))
        return false;
    budget -= count;
    out.resize(count);
    for (TUvsRange& range : out) {
        range.StartUnicode = r.U24();
        range.AdditionalCount = r.U8();
    }
    return r.ok();
}

bool ReadNonDefaultMappings(const BinaryReader& subtable, uint32_t offset,
                            std::vector<TUvsMapping>& out, size_t& budget) {
    BinaryReader r = subtable.SubFrom(offset);
    const uint32_t count = r.U32();
    // Need checks that all 5-byte records fit before out is resized, so an oversized count from
    // the file fails before anything is allocated.
    if (r.failed() || count > budget || !r.Need(5 * size_t(count)))
        return false;
    budget -= count;
    out.resize(count);
    for (TUvsMapping& mapping : out) {
        mapping.Unicode = r.U24();
        mapping.Glyph = r.U16();
    }
    return r.ok();
}

} // namespace

bool ReadFormat14(BinaryReader r, TCmapEncoding& enc, size_t& budget) {
    // Offsets in the selector records count from the subtable's start, so a copy of the reader at
    // that point is kept for SubFrom.
    const BinaryReader subtable = r;
    r.U16(); // format
    r.U32(); // length
    const uint32_t count = r.U32();
    if (r.failed() || count > budget || !r.Need(11 * size_t(count)))
        return false;
    budget -= count;
    // Format 14 has no language field, so 0 is stored.
    enc.Language = 0;
    enc.VariationSelectors.resize(count);
    for (TUvsSelector& selector : enc.VariationSelectors) {
        selector.VarSelector = r.U24();
        const uint32_t defaultAt = r.U32();
        const uint32_t nonDefaultAt = r.U32();
        // An offset of 0 means the selector has no such table, and its list stays empty.
        if (defaultAt != 0 &&
            !ReadDefaultRanges(subtable, defaultAt, selector.DefaultRanges, budget))
            return false;
        if (nonDefaultAt != 0 &&
            !ReadNonDefaultMappings(subtable, nonDefaultAt, selector.NonDefaultMappings, budget))
            return false;
    }
    return r.ok();
}

std::vector<uint8_t> WriteFormat14(std::span<const TUvsSelector> selectors) {
    std::vector<const TUvsSelector*> sorted;
    sorted.reserve(selectors.size());
    for (const TUvsSelector& s : selectors)
        sorted.push_back(&s);
    // Selectors are written in VarSelector order, and the stable sort keeps equal selectors in
    // input order; only the pointers are sorted, the input span keeps its order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->VarSelector < b->VarSelector; });

    BinaryWriter w;
    w.U16(14);
    w.U32(0); // length, patched below
    w.U32(uint32_t(sorted.size()));
    const size_t recordsAt = w.size();
    w.Zeros(11 * sorted.size());
    for (size_t k = 0; k < sorted.size(); ++k) {
        const TUvsSelector& s = *sorted[k];
        const size_t record = recordsAt + 11 * k;
        w.buffer()[record] = uint8_t(s.VarSelector >> 16);
        w.buffer()[record + 1] = uint8_t(s.VarSelector >> 8);
        w.buffer()[record + 2] = uint8_t(s.VarSelector);
        // An empty list leaves the offset at zero, which ReadFormat14 reads as no table.
        if (!s.DefaultRanges.empty()) {
            w.PatchU32(record + 3, uint32_t(w.size()));
            w.U32(uint32_t(s.DefaultRanges.size()));
            for (const TUvsRange& range : s.DefaultRanges) {
                w.U24(range.StartUnicode);
                w.U8(range.AdditionalCount);
            }
        }
        if (!s.NonDefaultMappings.empty()) {
            w.PatchU32(record + 7, uint32_t(w.size()));
            w.U32(uint32_t(s.NonDefaultMappings.size()));
            for (const TUvsMapping& mapping : s.NonDefaultMappings) {
                w.U24(mapping.Unicode);
                w.U16(mapping.Glyph);
            }
        }
    }
    // The length goes at byte 2, after the 16-bit format, once every table has been appended.
    w.PatchU32(2, uint32_t(w.size()));
    return w.Take();
}

} // namespace qlr::cmap_subtable
