// Contextual and chaining contextual lookups (GSUB 5 and 6, GPOS 7 and 8),
// formats 1 to 3. A glyph rule goes when any glyph it needs goes, and a rule
// set with it when it becomes empty; class rules name no glyphs and stay.
#include "font/byte_order.h"
#include "layout/layout_rewriter.h"

namespace qlr::layout {

namespace {

// One glyph sequence of a rule: its count field and the glyphs after it.
struct TSequence {
    // The count field as stored. For the input sequence it includes the first, covered glyph, so
    // it can exceed the glyphs in Glyphs by one.
    uint16_t Count;
    // 16-bit big-endian glyph or class numbers, two bytes each.
    std::span<const uint8_t> Glyphs;
};

} // namespace

// Rebuilds the context subtable at `at` as a new node and returns its id. Format 3 keeps every
// position and rewrites its coverages. Format 2 keeps all class rule sets. Format 1 drops glyph
// rules that name a glyph that goes, and with them the rule sets that become empty and their
// coverage entries.
uint32_t TRewriter::EmitContext(uint32_t at, bool chained) {
    const uint16_t format = U16(at);
    if (format < 1 || format > 3)
        Fail("context format " + std::to_string(format));

    if (format == 3) {
        TNodeWriter w(at);
        w.U16(format);
        // 64-bit positions keep the offset sums from wrapping around in 32 bits.
        uint64_t p = uint64_t(at) + 2;
        // Not chained: glyph count, lookup count, then the coverages.
        // Chained: backtrack, input and lookahead coverage lists, then the lookup count.
        if (!chained) {
            const uint16_t glyphs = U16(p), lookups = U16(p + 2);
            Bytes(p + 4, uint64_t(glyphs) * 2);
            w.U16(glyphs);
            w.U16(lookups);
            for (uint32_t k = 0; k < glyphs; ++k)
                w.Link16(EmitCoverageAll(Offset16(at, p + 4 + 2 * k)));
            // The lookup records follow the coverage offsets: with 3 glyphs they start at at+2+4+6
            // = at+12.
            CopyLookupRecords(w, p + 4 + 2 * uint64_t(glyphs), lookups);
            return Add(w.Take());
        }
        // The lists are, in order, backtrack, input and lookahead, each a count followed by its
        // coverage offsets. Counts 1, 2 and 0 move p by 4, 6 and 2, so the lookup count sits at
        // at+14.
        for (int list = 0; list < 3; ++list) {
            const uint16_t n = U16(p);
            Bytes(p + 2, uint64_t(n) * 2);
            Spend(n);
            w.U16(n);
            for (uint32_t k = 0; k < n; ++k)
                w.Link16(EmitCoverageAll(Offset16(at, p + 2 + 2 * k)));
            p += 2 + 2 * uint64_t(n);
        }
        const uint16_t lookups = U16(p);
        w.U16(lookups);
        CopyLookupRecords(w, p + 2, lookups);
        return Add(w.Take());
    }

    // Formats 1 and 2 both keep their coverage offset right after the format, and both need one.
    const uint32_t coverageAt = Offset16(at, uint64_t(at) + 2);
    if (coverageAt == 0)
        Fail("context without coverage");
    TNodeWriter w(at);
    w.U16(format);
    uint64_t p = uint64_t(at) + 4;
    std::vector<uint32_t> classDefs;
    if (format == 2) {
        // Format 2 has one class definition, or three when chained (backtrack, input, lookahead).
        // p steps past each offset.
        for (int k = 0; k < (chained ? 3 : 1); ++k, p += 2)
            classDefs.push_back(EmitClassDef(Offset16(at, p)));
    }
    // The rule set count sits after the class definitions, and the set offsets follow at p+2.
    const uint16_t setCount = U16(p);
    Bytes(p + 2, uint64_t(setCount) * 2);
    Spend(setCount);

    // The rule's sequences, read from ruleAt; returns the end of the rule.
    const auto readRule = [&](uint32_t ruleAt, std::vector<TSequence>& seqs) {
        // Returns where the lookup records start and their count. A plain rule holds its glyph
        // count, its lookup count, count-1 glyphs and 4-byte records: with 3 inputs and 2 lookups
        // the 2 glyphs take q+4 to q+8 and the records take 8 bytes from q+8.
        uint64_t q = ruleAt;
        seqs.clear();
        if (!chained) {
            const uint16_t inputs = U16(q);
            const uint16_t lookups = U16(q + 2);
            // A count of zero reads no glyphs, rather than wrapping below zero.
            const uint64_t n = inputs > 0 ? inputs - 1 : 0;
            seqs.push_back({inputs, Bytes(q + 4, n * 2)});
            Bytes(q + 4 + n * 2, uint64_t(lookups) * 4);
            return std::pair<uint64_t, uint16_t>(q + 4 + n * 2, lookups);
        }
        for (int list = 0; list < 3; ++list) {
            // Counts of 2, 3 and 1 read 2, 2 and 1 glyphs.
            const uint16_t count = U16(q);
            // The input sequence leaves out its first glyph (the covered one).
            const uint64_t n = list == 1 ? (count > 0 ? count - 1 : 0) : count;
            seqs.push_back({count, Bytes(q + 2, n * 2)});
            q += 2 + n * 2;
        }
        const uint16_t lookups = U16(q);
        Bytes(q + 2, uint64_t(lookups) * 4);
        return std::pair<uint64_t, uint16_t>(q + 2, lookups);
    };
    // Returns kDropped when a glyph rule names a glyph that goes. Otherwise it writes the rule
    // again with its glyphs renumbered through New; class rules hold class numbers, which are
    // copied unchanged.
    const auto writeRule = [&](uint32_t ruleAt, bool glyphs) -> uint32_t {
        std::vector<TSequence> seqs;
        const auto [records, lookups] = readRule(ruleAt, seqs);
        for (const TSequence& s : seqs)
            Spend(s.Glyphs.size() / 2 + 1);
        if (glyphs)
            for (const TSequence& s : seqs)
                for (size_t k = 0; k < s.Glyphs.size(); k += 2)
                    if (Gone(ReadU16(s.Glyphs.data() + k)))
                        return kDropped;
        TNodeWriter r(ruleAt);
        // Writes the fields in the same layout readRule read: a plain rule puts both counts first,
        // a chained one puts each count before its glyphs and the lookup count last.
        if (!chained) {
            // The count is written as read, because a kept rule keeps all of its glyphs.
            r.U16(seqs[0].Count);
            r.U16(lookups);
        }
        for (const TSequence& s : seqs) {
            if (chained)
                r.U16(s.Count);
            for (size_t k = 0; k < s.Glyphs.size(); k += 2) {
                const uint16_t v = ReadU16(s.Glyphs.data() + k);
                r.U16(glyphs ? New(v) : v);
            }
        }
        if (chained)
            r.U16(lookups);
        CopyLookupRecords(r, records, lookups);
        return Add(r.Take());
    };
    // A null set offset gives kNoNode. Results are remembered by offset, kind and chaining, so a
    // set shared by several indices is built once.
    const auto ruleSet = [&](uint32_t setAt, bool glyphs) -> uint32_t {
        if (setAt == 0)
            return kNoNode;
        const uint32_t kind = glyphs ? kRuleSet : kClassRuleSet;
        if (const uint32_t known = Memo(setAt, kind, chained); known != kNoNode)
            return known;
        const uint16_t n = U16(setAt);
        Bytes(uint64_t(setAt) + 2, uint64_t(n) * 2);
        Spend(n);
        std::vector<uint32_t> rules;
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t ruleAt = Offset16(setAt, uint64_t(setAt) + 2 + 2 * k);
            uint32_t id = kNoNode;
            // The key chained*2+glyphs (0 to 3) keeps the same bytes apart when they are reached
            // as a glyph or class rule, chained or not.
            if (ruleAt != 0 && (id = Memo(ruleAt, kRule, chained * 2 + glyphs)) == kNoNode)
                id = Remember(ruleAt, kRule, chained * 2 + glyphs, writeRule(ruleAt, glyphs));
            if (id != kDropped)
                rules.push_back(id);
        }
        // A set whose rules all dropped drops too. A set that was empty to begin with stays as an
        // empty set.
        if (n > 0 && rules.empty())
            return Remember(setAt, kind, chained, kDropped);
        TNodeWriter s(setAt);
        s.U16(uint16_t(rules.size()));
        for (uint32_t id : rules)
            s.Link16(id);
        return Remember(setAt, kind, chained, Add(s.Take()));
    };

    if (format == 2) {
        // Rule sets are indexed by class: all stay.
        w.Link16(EmitCoverageAll(coverageAt));
        for (uint32_t id : classDefs)
            w.Link16(id);
        w.U16(setCount);
        for (uint32_t k = 0; k < setCount; ++k)
            w.Link16(ruleSet(Offset16(at, p + 2 + 2 * k), false));
        return Add(w.Take());
    }
    // Format 1: a rule set per covered glyph.
    const TCoverage& coverage = ReadCoverage(coverageAt);
    std::vector<uint32_t> kept, sets;
    // A set that drops takes its index out of the coverage too, so coverage entries and rule sets
    // stay paired by index.
    for (uint32_t i : KeptIndices(coverage, setCount)) {
        const uint32_t id = ruleSet(Offset16(at, p + 2 + 2 * i), true);
        if (id == kDropped)
            continue;
        kept.push_back(i);
        sets.push_back(id);
    }
    w.Link16(EmitCoverage(coverageAt, kept));
    w.U16(uint16_t(kept.size()));
    for (uint32_t id : sets)
        w.Link16(id);
    return Add(w.Take());
}

} // namespace qlr::layout
