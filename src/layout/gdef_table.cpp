// GDEF: glyph classes, attachment points, ligature carets, mark attachment
// classes and mark glyph sets follow the glyphs; the item variation store
// holds no glyph numbers and is carried over with its offsets.
#include "font/byte_order.h"
#include "layout/layout_rewriter.h"

#include <algorithm>

namespace qlr::layout {

// Rebuilds GDEF from offset 0. Each subtable is re-emitted by its own helper and linked back in
// header order; the new table's node id is returned.
uint32_t TRewriter::EmitGdef() {
    const uint16_t major = U16(0), minor = U16(2);
    // Versions 1.0, 1.2 and 1.3 are accepted. Any other version, 1.1 included, is reported as
    // unsupported.
    if (major != 1 || (minor != 0 && minor != 2 && minor != 3))
        throw TLayoutError{TLayoutError::Unsupported,
                           "version " + std::to_string(major) + "." + std::to_string(minor)};

    // Coverage plus an offset per covered glyph, as attachment points and
    // ligature carets have them; the entries of glyphs that go, go.
    const auto perGlyph = [this](uint32_t listAt, auto&& child) -> uint32_t {
        // Reads the coverage offset at the list's start, the count at +2 and the child offsets
        // from +4. Only the entries at kept indices are copied, and the coverage is rebuilt from
        // the same indices, so each entry keeps its glyph.
        if (listAt == 0)
            return kNoNode;
        const uint32_t coverageAt = Offset16(listAt, listAt);
        if (coverageAt == 0)
            Fail("GDEF list without coverage");
        const uint16_t count = U16(uint64_t(listAt) + 2);
        Bytes(uint64_t(listAt) + 4, uint64_t(count) * 2);
        const std::vector<uint32_t> kept = KeptIndices(ReadCoverage(coverageAt), count);
        TNodeWriter w(listAt);
        w.Link16(EmitCoverage(coverageAt, kept));
        w.U16(uint16_t(kept.size()));
        for (uint32_t i : kept)
            w.Link16(child(Offset16(listAt, uint64_t(listAt) + 4 + 2 * i)));
        return Add(w.Take());
    };
    // A point count followed by that many 16-bit point indices, which are not glyph numbers, is
    // copied as a block: a count of 3 gives 8 bytes.
    const auto attachPoint = [this](uint32_t at) -> uint32_t {
        if (at == 0)
            return kNoNode;
        return EmitBlob(at, 2 + 2 * uint64_t(U16(at)), kAttachPoint);
    };
    // Formats 1 and 2 are 4 bytes (format plus a coordinate or point index) and are copied raw.
    // Format 3 adds a device table offset at +4, which is emitted again. Results are remembered,
    // since carets can be shared.
    const auto caretValue = [this](uint32_t at) -> uint32_t {
        if (at == 0)
            return kNoNode;
        if (const uint32_t known = Memo(at, kCaretValue); known != kNoNode)
            return known;
        const uint16_t format = U16(at);
        TNodeWriter w(at);
        if (format == 1 || format == 2) {
            w.Bytes(Bytes(at, 4));
        } else if (format == 3) {
            w.Bytes(Bytes(at, 4));
            w.Link16(EmitDevice(Offset16(at, uint64_t(at) + 4)));
        } else {
            Fail("caret value format " + std::to_string(format));
        }
        return Remember(at, kCaretValue, 0, Add(w.Take()));
    };
    // A caret count followed by caret offsets, each rebuilt through caretValue. Results are
    // remembered by offset.
    const auto ligGlyph = [&](uint32_t at) -> uint32_t {
        if (at == 0)
            return kNoNode;
        if (const uint32_t known = Memo(at, kLigGlyph); known != kNoNode)
            return known;
        const uint16_t count = U16(at);
        Bytes(uint64_t(at) + 2, uint64_t(count) * 2);
        Spend(count);
        TNodeWriter w(at);
        w.U16(count);
        for (uint32_t k = 0; k < count; ++k)
            w.Link16(caretValue(Offset16(at, uint64_t(at) + 2 + 2 * k)));
        return Remember(at, kLigGlyph, 0, Add(w.Take()));
    };
    // Format 1 holds a set count followed by 32-bit coverage offsets.
    const auto markGlyphSets = [this](uint32_t at) -> uint32_t {
        if (at == 0)
            return kNoNode;
        const uint16_t format = U16(at);
        if (format != 1)
            Fail("mark glyph sets format " + std::to_string(format));
        const uint16_t count = U16(uint64_t(at) + 2);
        Bytes(uint64_t(at) + 4, uint64_t(count) * 4);
        Spend(count);
        TNodeWriter w(at);
        w.U16(format);
        w.U16(count);
        // Every set stays, also when it becomes empty: lookups name them by index.
        for (uint32_t k = 0; k < count; ++k)
            w.Link32(EmitCoverageAll(Offset32(at, uint64_t(at) + 4 + 4 * k)));
        return Add(w.Take());
    };
    // Reads the format, a 32-bit region list offset at +2, the data count at +6 and 32-bit data
    // offsets from +8.
    const auto varStore = [this](uint32_t at) -> uint32_t {
        if (at == 0)
            return kNoNode;
        const uint16_t format = U16(at);
        if (format != 1)
            throw TLayoutError{TLayoutError::Unsupported,
                               "variation store format " + std::to_string(format)};
        const uint32_t regions = Offset32(at, uint64_t(at) + 2);
        const uint16_t count = U16(uint64_t(at) + 6);
        Bytes(uint64_t(at) + 8, uint64_t(count) * 4);
        Spend(count);
        TNodeWriter w(at);
        w.U16(format);
        if (regions != 0) {
            // A region list is an axis count and a region count followed by 6 bytes per axis and
            // region: 2 axes and 3 regions give 4 + 36 = 40 bytes.
            const uint64_t size = 4 + uint64_t(U16(regions)) * U16(uint64_t(regions) + 2) * 6;
            w.Link32(EmitBlob(regions, size, kVarRegionList));
        } else {
            w.Link32(kNoNode);
        }
        w.U16(count);
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t data = Offset32(at, uint64_t(at) + 8 + 4 * k);
            if (data == 0) {
                w.Link32(kNoNode);
                continue;
            }
            // Variation data holds its item count, word count field and region index count, then
            // 2-byte region indices and a row per item. Items 10, word field 2, regions 3 without
            // long words give rows of 2*2+1 = 5 bytes and 6+6+50 = 62 bytes in all.
            const uint64_t items = U16(data);
            const uint16_t wordField = U16(uint64_t(data) + 2);
            const uint64_t regionsUsed = U16(uint64_t(data) + 4);
            // Clamping to the region count keeps regionsUsed - words from wrapping below zero.
            const uint64_t words = std::min<uint64_t>(wordField & 0x7FFF, regionsUsed);
            const bool longWords = (wordField & 0x8000) != 0;
            const uint64_t row = longWords ? 4 * words + 2 * (regionsUsed - words)
                                           : 2 * words + (regionsUsed - words);
            w.Link32(EmitBlob(data, 6 + 2 * regionsUsed + items * row, kVarData));
        }
        return Add(w.Take());
    };

    // The header keeps GDEF's offset order: glyph classes at 4, attachment list at 6, ligature
    // carets at 8, mark attachment classes at 10, mark glyph sets at 12 from 1.2, and the 32-bit
    // variation store offset at 14 from 1.3.
    TNodeWriter w(0);
    w.U16(major);
    w.U16(minor);
    w.Link16(EmitClassDef(Offset16(0, 4)));
    w.Link16(perGlyph(Offset16(0, 6), attachPoint));
    w.Link16(perGlyph(Offset16(0, 8), ligGlyph));
    w.Link16(EmitClassDef(Offset16(0, 10)));
    if (minor >= 2)
        w.Link16(markGlyphSets(Offset16(0, 12)));
    if (minor >= 3) {
        const uint32_t store = Offset32(0, 14);
        w.Link32(varStore(store));
    }
    return Add(w.Take());
}

} // namespace qlr::layout
