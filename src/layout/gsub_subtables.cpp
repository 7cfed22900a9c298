// GSUB lookup subtables: single, multiple, alternate, ligature and reverse
// chaining substitution. An entry goes with its input glyph, with the glyph
// it substitutes, and when the sequence, set or ligature it stands for
// becomes empty.
#include "font/byte_order.h"
#include "layout/layout_rewriter.h"

namespace qlr::layout {

// Builds the input-to-output pairs for either format, drops each pair whose input or output is
// gone and renumbers the rest. It then writes format 1 if a single delta still fits every kept
// pair, and format 2 otherwise.
uint32_t TRewriter::EmitSingleSubst(uint32_t at) {
    const uint16_t format = U16(at);
    const uint32_t coverageAt = Offset16(at, uint64_t(at) + 2);
    if (coverageAt == 0)
        Fail("single substitution without coverage");
    const TCoverage& coverage = ReadCoverage(coverageAt);
    std::vector<uint16_t> outputs;
    uint16_t delta = 0;
    // Format 1 outputs are each covered glyph plus the delta in 16-bit arithmetic, so they wrap:
    // glyph 10 with delta 0xFFFE gives 8.
    if (format == 1) {
        delta = U16(uint64_t(at) + 4);
        for (uint16_t g : coverage.Glyphs)
            outputs.push_back(uint16_t(g + delta));
    } else if (format == 2) {
        const uint16_t count = U16(uint64_t(at) + 4);
        const auto glyphs = Bytes(uint64_t(at) + 6, uint64_t(count) * 2);
        // Only as many pairs are formed as both the substitute count and the coverage allow, so
        // coverage.Glyphs[i] below stays within the coverage.
        for (size_t i = 0; i < count && i < coverage.Glyphs.size(); ++i)
            outputs.push_back(ReadU16(glyphs.data() + 2 * i));
    } else {
        Fail("single substitution format " + std::to_string(format));
    }
    Spend(outputs.size());
    std::vector<uint32_t> kept;
    std::vector<uint16_t> substitutes;
    for (uint32_t i = 0; i < outputs.size(); ++i) {
        if (Gone(coverage.Glyphs[i]) || Gone(outputs[i]))
            continue;
        // kept holds coverage indices and substitutes holds the renumbered outputs, in step.
        kept.push_back(i);
        substitutes.push_back(New(outputs[i]));
    }
    // A delta holds only while every input and its output move by the same
    // amount; otherwise the glyphs are listed one by one.
    bool oneDelta = format == 1;
    if (oneDelta && !kept.empty()) {
        // Deltas are compared modulo 65536, as the format applies them. For example, inputs 5 and
        // 9 map to 10 and 14 (delta 5). With glyph 7 deleted, these become 5 to 9 and 8 to 13,
        // deltas 4 and 5, so the subtable turns into format 2.
        delta = uint16_t(substitutes[0] - New(coverage.Glyphs[kept[0]]));
        for (size_t k = 1; k < kept.size() && oneDelta; ++k)
            oneDelta = uint16_t(substitutes[k] - New(coverage.Glyphs[kept[k]])) == delta;
    }
    TNodeWriter w(at);
    w.U16(oneDelta ? 1 : 2);
    w.Link16(EmitCoverage(coverageAt, kept));
    // With no pair left, a format 1 subtable keeps the delta it read, over an empty coverage.
    if (oneDelta) {
        w.U16(delta);
    } else {
        // MarkChanged is reached only when a format 1 subtable is rewritten as format 2; format 2
        // input is never written as format 1.
        if (format == 1)
            MarkChanged();
        w.U16(uint16_t(substitutes.size()));
        for (uint16_t s : substitutes)
            w.U16(s);
    }
    return Add(w.Take());
}

// A list that keeps some glyphs is written shorter, with the survivors renumbered. A list that had
// glyphs and loses all of them drops its covered glyph, and a list read as empty stays empty.
uint32_t TRewriter::EmitSequenceSubst(uint32_t at) {
    // Multiple substitution (sequences) and alternate substitution (alternate
    // sets) share their layout: coverage, then a glyph list per covered glyph.
    const uint16_t format = U16(at);
    if (format != 1)
        Fail("sequence substitution format " + std::to_string(format));
    const uint32_t coverageAt = Offset16(at, uint64_t(at) + 2);
    if (coverageAt == 0)
        Fail("substitution without coverage");
    const uint16_t count = U16(uint64_t(at) + 4);
    Bytes(uint64_t(at) + 6, uint64_t(count) * 2);
    const TCoverage& coverage = ReadCoverage(coverageAt);
    std::vector<uint32_t> kept, lists;
    for (uint32_t i : KeptIndices(coverage, count)) {
        const uint32_t listAt = Offset16(at, uint64_t(at) + 6 + 2 * i);
        uint32_t id = kNoNode;
        // Lists are memoised by offset alone, so every covered glyph sharing a list, even across
        // subtables, gets the same node or the same drop.
        if (listAt != 0 && (id = Memo(listAt, kSequence)) == kNoNode) {
            const uint16_t n = U16(listAt);
            const auto glyphs = Bytes(uint64_t(listAt) + 2, uint64_t(n) * 2);
            Spend(n);
            std::vector<uint16_t> left;
            for (size_t k = 0; k < n; ++k)
                if (const uint16_t g = ReadU16(glyphs.data() + 2 * k); !Gone(g))
                    left.push_back(New(g));
            if (n > 0 && left.empty()) {
                id = kDropped;
            } else {
                TNodeWriter s(listAt);
                s.U16(uint16_t(left.size()));
                for (uint16_t g : left)
                    s.U16(g);
                id = Add(s.Take());
            }
            // kDropped is remembered as well, so a shared list is judged once.
            Remember(listAt, kSequence, 0, id);
        }
        if (id == kDropped)
            continue;
        kept.push_back(i);
        lists.push_back(id);
    }
    TNodeWriter w(at);
    w.U16(format);
    w.Link16(EmitCoverage(coverageAt, kept));
    w.U16(uint16_t(kept.size()));
    for (uint32_t id : lists)
        w.Link16(id);
    return Add(w.Take());
}

// Each covered glyph has a ligature set. A set keeps only the ligatures that survive, and it goes
// with its glyph once all of its ligatures are gone.
uint32_t TRewriter::EmitLigatureSubst(uint32_t at) {
    const uint16_t format = U16(at);
    if (format != 1)
        Fail("ligature substitution format " + std::to_string(format));
    const uint32_t coverageAt = Offset16(at, uint64_t(at) + 2);
    if (coverageAt == 0)
        Fail("ligature substitution without coverage");
    const uint16_t count = U16(uint64_t(at) + 4);
    Bytes(uint64_t(at) + 6, uint64_t(count) * 2);
    const TCoverage& coverage = ReadCoverage(coverageAt);

    // A ligature goes with its glyph or any of its components.
    const auto ligature = [this](uint32_t ligAt) -> uint32_t {
        if (ligAt == 0)
            return kNoNode;
        if (const uint32_t known = Memo(ligAt, kLigature); known != kNoNode)
            return known;
        // A ligature holds its output glyph, the component count and then components − 1 glyphs,
        // the first component being the covered glyph; a count of 0 is read as having no further
        // glyphs.
        const uint16_t glyph = U16(ligAt);
        const uint16_t components = U16(uint64_t(ligAt) + 2);
        const uint64_t n = components > 0 ? components - 1 : 0;
        const auto rest = Bytes(uint64_t(ligAt) + 4, n * 2);
        Spend(n + 1);
        // The ligature is dropped whole if its output or any listed component is gone. Otherwise
        // the component count is written unchanged, since no component is removed.
        bool gone = Gone(glyph);
        for (size_t k = 0; k < n && !gone; ++k)
            gone = Gone(ReadU16(rest.data() + 2 * k));
        if (gone)
            return Remember(ligAt, kLigature, 0, kDropped);
        TNodeWriter w(ligAt);
        w.U16(New(glyph));
        w.U16(components);
        for (size_t k = 0; k < n; ++k)
            w.U16(New(ReadU16(rest.data() + 2 * k)));
        return Remember(ligAt, kLigature, 0, Add(w.Take()));
    };
    const auto ligatureSet = [&](uint32_t setAt) -> uint32_t {
        if (setAt == 0)
            return kNoNode;
        if (const uint32_t known = Memo(setAt, kLigatureSet); known != kNoNode)
            return known;
        const uint16_t n = U16(setAt);
        Bytes(uint64_t(setAt) + 2, uint64_t(n) * 2);
        Spend(n);
        std::vector<uint32_t> ligatures;
        for (uint32_t k = 0; k < n; ++k) {
            // A null ligature offset yields kNoNode, which is kept as a null link rather than
            // dropped.
            const uint32_t id = ligature(Offset16(setAt, uint64_t(setAt) + 2 + 2 * k));
            if (id != kDropped)
                ligatures.push_back(id);
        }
        if (n > 0 && ligatures.empty())
            return Remember(setAt, kLigatureSet, 0, kDropped);
        TNodeWriter w(setAt);
        w.U16(uint16_t(ligatures.size()));
        for (uint32_t id : ligatures)
            w.Link16(id);
        return Remember(setAt, kLigatureSet, 0, Add(w.Take()));
    };

    std::vector<uint32_t> kept, sets;
    for (uint32_t i : KeptIndices(coverage, count)) {
        const uint32_t id = ligatureSet(Offset16(at, uint64_t(at) + 6 + 2 * i));
        if (id == kDropped)
            continue;
        kept.push_back(i);
        sets.push_back(id);
    }
    TNodeWriter w(at);
    w.U16(format);
    w.Link16(EmitCoverage(coverageAt, kept));
    w.U16(uint16_t(kept.size()));
    for (uint32_t id : sets)
        w.Link16(id);
    return Add(w.Take());
}

// Backtrack and lookahead coverages are emitted whole through EmitCoverageAll, so context glyphs
// never drop entries. Only the input coverage and its parallel substitutes are filtered.
uint32_t TRewriter::EmitReverseChain(uint32_t at) {
    const uint16_t format = U16(at);
    if (format != 1)
        Fail("reverse chaining substitution format " + std::to_string(format));
    const uint32_t coverageAt = Offset16(at, uint64_t(at) + 2);
    if (coverageAt == 0)
        Fail("reverse chaining substitution without coverage");
    TNodeWriter w(at);
    uint64_t p = uint64_t(at) + 4;
    std::vector<uint32_t> backtrack, lookahead;
    // The two coverage lists follow each other at p, each a count followed by that many offsets,
    // so p advances by 2 + 2n. After both lists, p points at the substitute count.
    for (auto* list : {&backtrack, &lookahead}) {
        const uint16_t n = U16(p);
        Bytes(p + 2, uint64_t(n) * 2);
        Spend(n);
        for (uint32_t k = 0; k < n; ++k)
            list->push_back(EmitCoverageAll(Offset16(at, p + 2 + 2 * k)));
        p += 2 + 2 * uint64_t(n);
    }
    const uint16_t count = U16(p);
    const auto glyphs = Bytes(p + 2, uint64_t(count) * 2);
    const TCoverage& coverage = ReadCoverage(coverageAt);
    std::vector<uint32_t> kept;
    std::vector<uint16_t> substitutes;
    for (uint32_t i : KeptIndices(coverage, count)) {
        const uint16_t s = ReadU16(glyphs.data() + 2 * i);
        // An entry also goes when its substitute is gone, besides when KeptIndices drops its
        // covered glyph.
        if (Gone(s))
            continue;
        kept.push_back(i);
        substitutes.push_back(New(s));
    }
    // Fields are written in table order: format, input coverage, backtrack, lookahead, then
    // substitutes.
    w.U16(format);
    w.Link16(EmitCoverage(coverageAt, kept));
    for (const auto* list : {&backtrack, &lookahead}) {
        w.U16(uint16_t(list->size()));
        for (uint32_t id : *list)
            w.Link16(id);
    }
    w.U16(uint16_t(substitutes.size()));
    for (uint16_t s : substitutes)
        w.U16(s);
    return Add(w.Take());
}

} // namespace qlr::layout
