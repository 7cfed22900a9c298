// GPOS lookup subtables: single, pair, cursive and mark attachment
// positioning. Records parallel to a coverage go with their glyph; a pair set
// goes with its covered glyph when the deletion leaves it empty. Classes are
// never renumbered, so class 0 of a pair adjustment's second class definition
// keeps standing for every glyph the definition does not list.
#include "font/byte_order.h"
#include "layout/layout_rewriter.h"

namespace qlr::layout {

namespace {

// Resolves the coverage offset stored at field, counted from the subtable at at. A null offset
// fails, because every positioning subtable here needs a coverage to tie its records to glyphs.
uint32_t CoverageOf(const TRewriter& r, uint32_t at, uint64_t field) {
    const uint32_t coverage = r.Offset16(at, field);
    if (coverage == 0)
        r.Fail("positioning without coverage");
    return coverage;
}

} // namespace

// Format 1 has one value record for all covered glyphs, so only the coverage shrinks and the
// record is copied once. Format 2 has one record per covered glyph, and it keeps exactly the
// records at the indices whose coverage entries are kept.
uint32_t TRewriter::EmitSinglePos(uint32_t at) {
    const uint16_t format = U16(at);
    const uint32_t coverageAt = CoverageOf(*this, at, uint64_t(at) + 2);
    const uint16_t valueFormat = U16(uint64_t(at) + 4);
    // Every value record of the subtable has this size, fixed by valueFormat. Record i of format 2
    // therefore starts at at + 8 + i * size; with a size of 4, record 2 starts at at + 16.
    const uint32_t size = ValueRecordSize(valueFormat);
    TNodeWriter w(at);
    w.U16(format);
    if (format == 1) {
        w.Link16(EmitCoverageAll(coverageAt));
        w.U16(valueFormat);
        CopyValueRecord(w, at, uint64_t(at) + 6, valueFormat);
        return Add(w.Take());
    }
    if (format != 2)
        Fail("single positioning format " + std::to_string(format));
    const uint16_t count = U16(uint64_t(at) + 6);
    // The returned bytes are unused: the call spans the whole record array before the records are
    // read one at a time below.
    Bytes(uint64_t(at) + 8, uint64_t(count) * size);
    // The same kept indices select both the coverage entries and the value records, which keeps
    // the two parallel.
    const std::vector<uint32_t> kept = KeptIndices(ReadCoverage(coverageAt), count);
    w.Link16(EmitCoverage(coverageAt, kept));
    w.U16(valueFormat);
    // The count written is the number of kept records, not the count read.
    w.U16(uint16_t(kept.size()));
    for (uint32_t i : kept)
        CopyValueRecord(w, at, uint64_t(at) + 8 + uint64_t(i) * size, valueFormat);
    return Add(w.Take());
}

// Format 2 keeps every covered glyph and every class record, because classes are not renumbered;
// only the class definitions are rewritten. Format 1 goes through the pair sets, dropping pairs
// whose second glyph is gone and covered glyphs whose set empties.
uint32_t TRewriter::EmitPairPos(uint32_t at) {
    const uint16_t format = U16(at);
    const uint32_t coverageAt = CoverageOf(*this, at, uint64_t(at) + 2);
    const uint16_t format1 = U16(uint64_t(at) + 4), format2 = U16(uint64_t(at) + 6);
    const uint32_t size1 = ValueRecordSize(format1), size2 = ValueRecordSize(format2);
    TNodeWriter w(at);
    w.U16(format);

    if (format == 2) {
        const uint32_t classDef1 = EmitClassDef(Offset16(at, uint64_t(at) + 8));
        const uint32_t classDef2 = EmitClassDef(Offset16(at, uint64_t(at) + 10));
        const uint16_t class1 = U16(uint64_t(at) + 12), class2 = U16(uint64_t(at) + 14);
        // The class records form a matrix of class1 × class2 records, each of size1 + size2 bytes,
        // stored row by row. For example, 3 and 4 classes give 12 records, all copied in order.
        const uint64_t records = uint64_t(class1) * class2;
        Bytes(uint64_t(at) + 16, records * (size1 + size2));
        Spend(records);
        w.Link16(EmitCoverageAll(coverageAt));
        w.U16(format1);
        w.U16(format2);
        w.Link16(classDef1);
        w.Link16(classDef2);
        w.U16(class1);
        w.U16(class2);
        uint64_t p = uint64_t(at) + 16;
        for (uint64_t k = 0; k < records; ++k) {
            CopyValueRecord(w, at, p, format1);
            CopyValueRecord(w, at, p + size1, format2);
            p += size1 + size2;
        }
        return Add(w.Take());
    }
    if (format != 1)
        Fail("pair positioning format " + std::to_string(format));

    // In format 1, count offsets to pair sets follow at 10, one per covered glyph and counted from
    // the subtable.
    const uint16_t count = U16(uint64_t(at) + 8);
    Bytes(uint64_t(at) + 10, uint64_t(count) * 2);
    // A pair value record is the second glyph (2 bytes) followed by the two value records.
    const uint32_t recordSize = 2 + size1 + size2;
    const auto pairSet = [&](uint32_t setAt) -> uint32_t {
        if (setAt == 0)
            return kNoNode;
        // The memo key includes both value formats because they fix the record size. A set read
        // under formats 4 and 0 gets aux 0x40000, so it is not confused with the same offset read
        // under other formats.
        const uint64_t aux = (uint64_t(format1) << 16) | format2;
        if (const uint32_t known = Memo(setAt, kPairSet, aux); known != kNoNode)
            return known;
        const uint16_t n = U16(setAt);
        const auto records = Bytes(uint64_t(setAt) + 2, uint64_t(n) * recordSize);
        Spend(n);
        TNodeWriter s(setAt);
        // This is a placeholder for the pair count, patched after the loop once the number of kept
        // pairs is known.
        s.U16(0);
        uint16_t left = 0;
        for (uint32_t k = 0; k < n; ++k) {
            const uint16_t second = ReadU16(records.data() + uint64_t(k) * recordSize);
            // A pair goes when its second glyph is gone; when the first glyph goes, the coverage
            // handles it.
            if (Gone(second))
                continue;
            const uint64_t record = uint64_t(setAt) + 2 + uint64_t(k) * recordSize;
            s.U16(New(second));
            CopyValueRecord(s, setAt, record + 2, format1);
            CopyValueRecord(s, setAt, record + 2 + size1, format2);
            ++left;
        }
        // A set that had pairs and lost every one drops its covered glyph, while a set read as
        // empty is kept. The verdict is remembered, so every subtable sharing the set agrees.
        if (n > 0 && left == 0)
            return Remember(setAt, kPairSet, aux, kDropped);
        TNode node = s.Take();
        // The count is patched big-endian into the first two bytes; 300 kept pairs give 0x01 and
        // 0x2C.
        node.Bytes[0] = uint8_t(left >> 8);
        node.Bytes[1] = uint8_t(left);
        return Remember(setAt, kPairSet, aux, Add(std::move(node)));
    };
    std::vector<uint32_t> kept, sets;
    // KeptIndices narrows the indices first, and dropped pair sets narrow them further. kept and
    // sets grow in step, so the coverage and the offsets stay parallel.
    for (uint32_t i : KeptIndices(ReadCoverage(coverageAt), count)) {
        const uint32_t id = pairSet(Offset16(at, uint64_t(at) + 10 + 2 * i));
        if (id == kDropped)
            continue;
        kept.push_back(i);
        sets.push_back(id);
    }
    w.Link16(EmitCoverage(coverageAt, kept));
    w.U16(format1);
    w.U16(format2);
    w.U16(uint16_t(kept.size()));
    for (uint32_t id : sets)
        w.Link16(id);
    return Add(w.Take());
}

// Each covered glyph has an entry-exit record of two anchor offsets counted from the subtable, so
// records are 4 bytes long and start at 6.
uint32_t TRewriter::EmitCursivePos(uint32_t at) {
    const uint16_t format = U16(at);
    if (format != 1)
        Fail("cursive positioning format " + std::to_string(format));
    const uint32_t coverageAt = CoverageOf(*this, at, uint64_t(at) + 2);
    const uint16_t count = U16(uint64_t(at) + 4);
    Bytes(uint64_t(at) + 6, uint64_t(count) * 4);
    const std::vector<uint32_t> kept = KeptIndices(ReadCoverage(coverageAt), count);
    TNodeWriter w(at);
    w.U16(format);
    w.Link16(EmitCoverage(coverageAt, kept));
    w.U16(uint16_t(kept.size()));
    for (uint32_t i : kept) {
        const uint64_t record = uint64_t(at) + 6 + 4 * uint64_t(i);
        // The entry anchor is written before the exit anchor, as in the record.
        w.Link16(EmitAnchor(Offset16(at, record)));
        w.Link16(EmitAnchor(Offset16(at, record + 2)));
    }
    return Add(w.Take());
}

uint32_t TRewriter::EmitMarkAttachment(uint32_t at, uint16_t type) {
    // Mark-to-base (4), mark-to-ligature (5) and mark-to-mark (6) share the
    // layout: mark coverage, other coverage, class count, mark array, array
    // of the other glyphs.
    const uint16_t format = U16(at);
    if (format != 1)
        Fail("mark attachment format " + std::to_string(format));
    // Both coverages are required. The mark coverage goes with the mark array, and the other
    // coverage goes with the base, ligature or mark array at offset 10.
    const uint32_t markCoverageAt = CoverageOf(*this, at, uint64_t(at) + 2);
    const uint32_t otherCoverageAt = CoverageOf(*this, at, uint64_t(at) + 4);
    const uint16_t classes = U16(uint64_t(at) + 6);
    const uint32_t markArray = Offset16(at, uint64_t(at) + 8);
    const uint32_t otherArray = Offset16(at, uint64_t(at) + 10);

    // Mark array: class and anchor per mark, anchors from the array.
    uint32_t markArrayId = kNoNode;
    std::vector<uint32_t> markKept;
    // With no mark array, markKept stays empty and the mark coverage is emitted with no kept
    // indices.
    if (markArray != 0) {
        const uint16_t n = U16(markArray);
        Bytes(uint64_t(markArray) + 2, uint64_t(n) * 4);
        markKept = KeptIndices(ReadCoverage(markCoverageAt), n);
        TNodeWriter m(markArray);
        m.U16(uint16_t(markKept.size()));
        for (uint32_t i : markKept) {
            const uint64_t record = uint64_t(markArray) + 2 + 4 * uint64_t(i);
            // The 2-byte mark class is copied unchanged, because classes are not renumbered. The
            // anchor offset counts from the mark array, not from the subtable.
            m.Bytes(Bytes(record, 2));
            m.Link16(EmitAnchor(Offset16(markArray, record + 2)));
        }
        markArrayId = Add(m.Take());
    }

    // The other array: a row of class anchors per base or mark glyph, or for
    // ligatures an offset per ligature to its rows (one per component).
    const auto anchorRows = [&](TNodeWriter& out, uint32_t base, uint64_t at2, uint64_t rows) {
        Bytes(at2, rows * classes * 2);
        Spend(rows * classes);
        for (uint64_t k = 0; k < rows * classes; ++k)
            out.Link16(EmitAnchor(Offset16(base, at2 + 2 * k)));
    };
    uint32_t otherArrayId = kNoNode;
    std::vector<uint32_t> otherKept;
    if (otherArray != 0) {
        const uint16_t n = U16(otherArray);
        TNodeWriter o(otherArray);
        // For mark-to-ligature, the array holds one offset per ligature to an attach table, whose
        // leading component count gives its number of rows.
        if (type == 5) {
            Bytes(uint64_t(otherArray) + 2, uint64_t(n) * 2);
            otherKept = KeptIndices(ReadCoverage(otherCoverageAt), n);
            o.U16(uint16_t(otherKept.size()));
            for (uint32_t i : otherKept) {
                const uint32_t attach = Offset16(otherArray, uint64_t(otherArray) + 2 + 2 * i);
                uint32_t id = kNoNode;
                // Attach tables are memoised with the class count as key, because it fixes their
                // row width. A null offset stays a null link.
                if (attach != 0 && (id = Memo(attach, kLigatureAttach, classes)) == kNoNode) {
                    const uint16_t components = U16(attach);
                    TNodeWriter a(attach);
                    a.U16(components);
                    anchorRows(a, attach, uint64_t(attach) + 2, components);
                    id = Remember(attach, kLigatureAttach, classes, Add(a.Take()));
                }
                o.Link16(id);
            }
        } else {
            // Base and mark2 records are single rows of classes offsets, so record i starts at 2 +
            // i * 2 * classes; with 3 classes, record 2 starts at offset 14.
            const uint64_t rowSize = uint64_t(classes) * 2;
            Bytes(uint64_t(otherArray) + 2, uint64_t(n) * rowSize);
            otherKept = KeptIndices(ReadCoverage(otherCoverageAt), n);
            o.U16(uint16_t(otherKept.size()));
            for (uint32_t i : otherKept)
                anchorRows(o, otherArray, uint64_t(otherArray) + 2 + i * rowSize, 1);
        }
        otherArrayId = Add(o.Take());
    }

    // Each coverage is emitted with the same kept indices as its array, so each coverage stays
    // parallel to its records.
    TNodeWriter w(at);
    w.U16(format);
    w.Link16(EmitCoverage(markCoverageAt, markKept));
    w.Link16(EmitCoverage(otherCoverageAt, otherKept));
    w.U16(classes);
    w.Link16(markArrayId);
    w.Link16(otherArrayId);
    return Add(w.Take());
}

} // namespace qlr::layout
