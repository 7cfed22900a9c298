// Renumbering GSUB, GPOS and GDEF glyphs: small hand-built tables of every
// lookup type, for an insertion and a deletion each, compared byte for byte
// with the table the change should give (laid out as the input was).
#include "layout/layout_builder.h"
#include "layout/layout_renumber.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace layouttest;
using qlr::RenumberGlyphTable;
using qlr::TGlyphRenumbering;
using qlr::TRenumberResult;

constexpr uint32_t kGsub = 0x47535542, kGpos = 0x47504F53, kGdef = 0x47444546;

// Inserts count glyphs before old glyph at; ForInsertion takes their new numbers, at to
// at+count-1. Insert(21, 2) gives 21 and 22, and old glyph 21 becomes 23.
TGlyphRenumbering Insert(uint16_t at, uint16_t count = 1) {
    std::vector<uint16_t> inserted;
    for (uint16_t k = 0; k < count; ++k)
        inserted.push_back(uint16_t(at + k));
    return TGlyphRenumbering::ForInsertion(inserted);
}

TGlyphRenumbering Delete(std::vector<uint16_t> glyphs) {
    // Takes old glyph numbers; each surviving glyph drops by the number of deleted glyphs below
    // it.
    return TGlyphRenumbering::ForDeletion(glyphs);
}

// Sixteen bytes per line, each line starting with a newline; writing the two nibbles separately
// keeps the leading zero without stream fill settings.
std::string Hex(const Bytes& b) {
    std::ostringstream s;
    for (size_t i = 0; i < b.size(); ++i)
        s << (i % 16 == 0 ? "\n" : " ") << std::hex << int(b[i] >> 4) << int(b[i] & 15);
    return s.str();
}

// --- GSUB and GPOS subtables

P Sequences(uint16_t format, const P& coverage, const std::vector<std::vector<uint16_t>>& lists) {
    // Format, coverage, count and one offset per list to a count-prefixed glyph array; multiple
    // and alternate substitution share this layout.
    W w;
    w.u16(format).off(coverage).u16(uint32_t(lists.size()));
    for (const auto& l : lists)
        w.off(W().u16(uint32_t(l.size())).glyphs(l).done());
    return w.done();
}

// glyph is the ligature glyph; rest are the components after the covered first one, so the
// component count written is rest.size() + 1.
struct Lig {
    uint16_t glyph;
    std::vector<uint16_t> rest;
};
P Ligatures(const P& coverage, const std::vector<std::vector<Lig>>& sets) {
    W w;
    w.u16(1).off(coverage).u16(uint32_t(sets.size()));
    for (const auto& set : sets) {
        W s;
        s.u16(uint32_t(set.size()));
        for (const Lig& l : set)
            s.off(W().u16(l.glyph).u16(uint32_t(l.rest.size() + 1)).glyphs(l.rest).done());
        w.off(s.done());
    }
    return w.done();
}

// A context rule of format 1 or 2: input after the first, one lookup record.
P Rule(const std::vector<uint16_t>& input) {
    // Glyph count including the covered first glyph, one lookup record, the rest of the input,
    // then the record: sequence index 0, lookup index 1; in format 2 the input values are classes.
    return W().u16(uint32_t(input.size() + 1)).u16(1).glyphs(input).u16(0).u16(1).done();
}
P RuleSet(const std::vector<P>& rules) {
    W w;
    w.u16(uint32_t(rules.size()));
    for (const P& r : rules)
        w.off(r);
    return w.done();
}
P ChainRule(const std::vector<uint16_t>& back, const std::vector<uint16_t>& input,
            const std::vector<uint16_t>& ahead) {
    // Backtrack count and glyphs, input count including the first glyph and the rest of the input,
    // lookahead count and glyphs, then one lookup record (0, 1).
    return W()
        .u16(uint32_t(back.size()))
        .glyphs(back)
        .u16(uint32_t(input.size() + 1))
        .glyphs(input)
        .u16(uint32_t(ahead.size()))
        .glyphs(ahead)
        .u16(1)
        .u16(0)
        .u16(1)
        .done();
}
// type is ignored: format 1 context and format 1 chaining context share this outer layout, with
// one rule set per covered glyph.
P Context1(uint16_t type, const P& coverage, const std::vector<P>& sets) {
    (void)type;
    W w;
    w.u16(1).off(coverage).u16(uint32_t(sets.size()));
    for (const P& s : sets)
        w.off(s);
    return w.done();
}
P Context3(const std::vector<P>& coverages) {
    W w;
    // Format 3: glyph count equals the number of coverages, one lookup record, then the coverage
    // offsets and the record (0, 1).
    w.u16(3).u16(uint32_t(coverages.size())).u16(1);
    for (const P& c : coverages)
        w.off(c);
    return w.u16(0).u16(1).done();
}
P Chain3(const std::vector<P>& back, const std::vector<P>& input, const std::vector<P>& ahead) {
    W w;
    w.u16(3);
    // Backtrack, input and lookahead each written as a count and their coverage offsets, followed
    // by one lookup record (0, 1).
    for (const auto* list : {&back, &input, &ahead}) {
        w.u16(uint32_t(list->size()));
        for (const P& c : *list)
            w.off(c);
    }
    return w.u16(1).u16(0).u16(1).done();
}

P Pairs(const P& coverage, const std::vector<std::vector<std::pair<uint16_t, int16_t>>>& sets) {
    W w;
    // Value format 4 for the first glyph and 0 for the second, so each pair record is a second
    // glyph and one 16-bit value.
    w.u16(1).off(coverage).u16(4).u16(0).u16(uint32_t(sets.size()));
    for (const auto& set : sets) {
        W s;
        s.u16(uint32_t(set.size()));
        for (const auto& [second, x] : set)
            s.u16(second).u16(uint16_t(x));
        w.off(s.done());
    }
    return w.done();
}

P MarkArray(const std::vector<std::pair<uint16_t, P>>& marks) {
    W w;
    w.u16(uint32_t(marks.size()));
    // Each mark record is a class and an anchor offset; a null anchor becomes a 0 offset.
    for (const auto& [cls, anchor] : marks)
        w.u16(cls).off(anchor);
    return w.done();
}
P AnchorRows(const std::vector<std::vector<P>>& rows) {
    W w;
    // The row width is not written: all rows are flattened in order, so each row must have one
    // anchor per mark class.
    w.u16(uint32_t(rows.size()));
    for (const auto& row : rows)
        for (const P& a : row)
            w.off(a);
    return w.done();
}

struct Case {
    const char* name;
    uint32_t tag;
    uint16_t type;
    std::function<P()> input;
    TGlyphRenumbering map;
    // Built by the same helpers as the input, so the expected table is laid out as the input was.
    std::function<P()> expected; // empty: the table stays as it is
};

void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    // The subtable is wrapped in a one-lookup table; the expected one is wrapped alike below, so
    // only the subtable can differ.
    const Bytes in = LayoutTable({Lookup(c.type, {c.input()})});
    const TRenumberResult r = RenumberGlyphTable(c.tag, in, c.map);
    // Failure is checked first so its reason and detail are printed.
    ASSERT_NE(r.State, TRenumberResult::Failed) << r.Reason << ": " << r.Detail;
    if (!c.expected) {
        EXPECT_EQ(r.State, TRenumberResult::Unchanged);
        return;
    }
    ASSERT_EQ(r.State, TRenumberResult::Rewritten);
    const Bytes want = LayoutTable({Lookup(c.type, {c.expected()})});
    EXPECT_EQ(r.Bytes, want) << "got" << Hex(r.Bytes) << "\nwanted" << Hex(want);
}

TEST(LayoutRenumber, GsubSubtables) {
    const Case cases[] = {
        {"single delta, glyphs below the insertion", kGsub, 1,
         [] {
             // The inputs 10, 11 and outputs 15, 16 all lie below 20, so nothing changes and
             // Unchanged is expected.
             return W().u16(1).off(Cov1({10, 11})).u16(5).done();
         },
         Insert(20), nullptr},
        {"single delta, inputs and outputs move together", kGsub, 1,
         [] {
             // Insert(5): inputs 10, 11 become 11, 12 and outputs 15, 16 become 16, 17, so the
             // delta stays 5.
             return W().u16(1).off(Cov1({10, 11})).u16(5).done();
         },
         Insert(5),
         [] {
             return W().u16(1).off(Cov1({11, 12})).u16(5).done();
         }},
        {"single delta, outputs move alone: one new delta", kGsub, 1,
         [] {
             // Insert(13): inputs stay below 13 while outputs 15, 16 become 16, 17, so the delta
             // becomes 6.
             return W().u16(1).off(Cov1({10, 11})).u16(5).done();
         },
         Insert(13),
         [] {
             return W().u16(1).off(Cov1({10, 11})).u16(6).done();
         }},
        {"single delta that no longer holds becomes a list", kGsub, 1,
         [] {
             // Insert(11): 10 stays and maps to 16 (delta 6), 11 becomes 12 and maps to 17 (delta
             // 5); one delta cannot hold both, so the subtable becomes format 2 with the list 16,
             // 17.
             return W().u16(1).off(Cov1({10, 11})).u16(5).done();
         },
         Insert(11),
         [] {
             return W().u16(2).off(Cov1({10, 12})).u16(2).glyphs({16, 17}).done();
         }},
        {"single delta, an entry goes with its output", kGsub, 1,
         [] {
             // Delete 15, the output of 10: the entry for 10 goes, 11 stays and its output 16
             // becomes 15, delta 4.
             return W().u16(1).off(Cov1({10, 11})).u16(5).done();
         },
         Delete({15}), [] { return W().u16(1).off(Cov1({11})).u16(4).done(); }},
        {"single list, entries go with their input or output", kGsub, 1,
         [] {
             // Deleting 11 drops its entry, deleting 22 drops the entry of 12; 10 keeps its
             // output, which falls from 20 to 19.
             return W().u16(2).off(Cov1({10, 11, 12})).u16(3).glyphs({20, 21, 22}).done();
         },
         Delete({11, 22}), [] { return W().u16(2).off(Cov1({10})).u16(1).glyphs({19}).done(); }},
        {"coverage range split by an insertion", kGsub, 1,
         [] {
             // Eleven inputs all map to 50; Insert(15) splits the range into 10 to 14 and 16 to
             // 21, and each output 50 becomes 51.
             return W()
                 .u16(2)
                 .off(Cov2({{10, 20}}))
                 .u16(11)
                 .glyphs(std::vector<uint16_t>(11, 50))
                 .done();
         },
         Insert(15),
         [] {
             return W()
                 .u16(2)
                 .off(Cov2({{10, 14}, {16, 21}}))
                 .u16(11)
                 .glyphs(std::vector<uint16_t>(11, 51))
                 .done();
         }},
        {"multiple: the glyph leaves its sequence, an emptied sequence goes", kGsub, 2,
         [] {
             // 10 maps to {20, 21} and 11 to {21}; deleting 21 leaves 10 with {20} and empties
             // 11's sequence, so 11 leaves the coverage.
             return Sequences(1, Cov1({10, 11}), {{20, 21}, {21}});
         },
         Delete({21}), [] { return Sequences(1, Cov1({10}), {{20}}); }},
        {"alternate: an emptied alternate set goes with its glyph", kGsub, 3,
         [] {
             // Deleting 21 empties 11's alternate set, so 11 goes; 12 stays 12 and its alternate
             // 22 becomes 21.
             return Sequences(1, Cov1({10, 11, 12}), {{20, 21}, {21}, {22}});
         },
         Delete({21}),
         [] {
             return Sequences(1, Cov1({10, 12}), {{20}, {21}});
         }},
        {"alternate: inserted glyph between alternates", kGsub, 3,
         [] {
             // Insert(21, 2) adds 21 and 22, so alternate 21 moves to 23 while 20 stays.
             return Sequences(1, Cov1({10}), {{20, 21}});
         },
         Insert(21, 2),
         [] {
             return Sequences(1, Cov1({10}), {{20, 23}});
         }},
        {"ligature: a ligature goes with a component, an emptied set with its glyph", kGsub, 4,
         [] {
             // 10 with 11 gives 30, 10 with 12 gives 31, 11 with 12 gives 32; deleting 12 removes
             // 31 and 32, emptying 11's set, and 30 becomes 29.
             return Ligatures(Cov1({10, 11}), {{{30, {11}}, {31, {12}}}, {{32, {12}}}});
         },
         Delete({12}),
         [] {
             return Ligatures(Cov1({10}), {{{29, {11}}}});
         }},
        {"ligature: a ligature goes with its glyph", kGsub, 4,
         [] {
             // Deleting 30 drops the ligature that produces it; 31 becomes 30 and its components
             // 11 stay.
             return Ligatures(Cov1({10}), {{{30, {11}}, {31, {11, 11}}}});
         },
         Delete({30}),
         [] {
             return Ligatures(Cov1({10}), {{{30, {11, 11}}}});
         }},
        {"context 1: a rule that needs a deleted glyph goes", kGsub, 5,
         [] {
             // Deleting 12 removes the rule with input 11, 12; the rule {13} becomes {12}.
             return Context1(5, Cov1({10}), {RuleSet({Rule({11, 12}), Rule({13})})});
         },
         Delete({12}), [] { return Context1(5, Cov1({10}), {RuleSet({Rule({12})})}); }},
        {"context 1: an emptied rule set goes with its glyph", kGsub, 5,
         [] {
             // 10's only rule needs 12, so its set and 10 go; 11 stays and its rule's 13 becomes
             // 12.
             return Context1(5, Cov1({10, 11}), {RuleSet({Rule({12})}), RuleSet({Rule({13})})});
         },
         Delete({12}), [] { return Context1(5, Cov1({11}), {RuleSet({Rule({12})})}); }},
        {"context 2: class definitions follow, class rules stay", kGsub, 5,
         [] {
             // Insert(12) splits the coverage into 10 to 11 and 13 to 21, and class 1 (10 to 15)
             // into 10 to 11 and 13 to 16; class 2 moves to 17 to 21; the rule holds class 2, a
             // class and not a glyph, so it stays.
             return W()
                 .u16(2)
                 .off(Cov2({{10, 20}}))
                 .off(Class2({{10, 15, 1}, {16, 20, 2}}))
                 .u16(2)
                 .off(nullptr)
                 .off(RuleSet({Rule({2})}))
                 .done();
         },
         Insert(12),
         [] {
             return W()
                 .u16(2)
                 .off(Cov2({{10, 11}, {13, 21}}))
                 .off(Class2({{10, 11, 1}, {13, 16, 1}, {17, 21, 2}}))
                 .u16(2)
                 .off(nullptr)
                 .off(RuleSet({Rule({2})}))
                 .done();
         }},
        {"context 3: coverages follow, an emptied one stays", kGsub, 5,
         [] {
             // Deleting 11 leaves the second coverage empty; the glyph count of 2 and the coverage
             // stay.
             return Context3({Cov1({10}), Cov1({11})});
         },
         Delete({11}),
         [] {
             return Context3({Cov1({10}), Cov1({})});
         }},
        {"chaining 1: backtrack, input and lookahead follow", kGsub, 6,
         [] { return Context1(6, Cov1({10}), {RuleSet({ChainRule({5}, {11}, {12})})}); },
         Insert(11),
         [] { return Context1(6, Cov1({10}), {RuleSet({ChainRule({5}, {12}, {13})})}); }},
        {"chaining 1: a rule goes with a backtrack glyph, its set and glyph with it", kGsub, 6,
         [] { return Context1(6, Cov1({10}), {RuleSet({ChainRule({5}, {11}, {12})})}); },
         Delete({5}), [] { return Context1(6, Cov1({}), {}); }},
        {"chaining 2: three class definitions follow", kGsub, 6,
         [] {
             // Backtrack classes start at 5 (5 is class 1, 6 class 2), input 10 is class 1,
             // lookahead 12 to 13 is class 1; the rule set for class 1 holds one rule with
             // backtrack class 1, lookahead class 1 and record (0, 0).
             return W()
                 .u16(2)
                 .off(Cov1({10}))
                 .off(Class1(5, {1, 2}))
                 .off(Class2({{10, 10, 1}}))
                 .off(Class2({{12, 13, 1}}))
                 .u16(2)
                 .off(nullptr)
                 .off(RuleSet({W().u16(1).u16(1).u16(1).u16(1).u16(1).u16(1).u16(0).u16(0).done()}))
                 .done();
         },
         Delete({6, 12}),
         [] {
             // Deleting 6 and 12: the backtrack array ends at 5, 10 becomes 9, and 13 becomes 11,
             // so the lookahead range shrinks to 11 to 11.
             return W()
                 .u16(2)
                 .off(Cov1({9}))
                 .off(Class1(5, {1}))
                 .off(Class2({{9, 9, 1}}))
                 .off(Class2({{11, 11, 1}}))
                 .u16(2)
                 .off(nullptr)
                 .off(RuleSet({W().u16(1).u16(1).u16(1).u16(1).u16(1).u16(1).u16(0).u16(0).done()}))
                 .done();
         }},
        {"chaining 3: coverage lists follow", kGsub, 6,
         [] {
             // Insert(11) splits the input coverage 10 to 12 into 10 and 12 to 13; the backtrack
             // glyph 5 stays.
             return Chain3({Cov1({5})}, {Cov2({{10, 12}})}, {});
         },
         Insert(11),
         [] {
             return Chain3({Cov1({5})}, {Cov2({{10, 10}, {12, 13}})}, {});
         }},
        {"extension: the subtable inside follows", kGsub, 7,
         [] {
             // Extension of type 1 with a 32-bit offset to a delta-1 substitution: 10 to 11 and 20
             // to 21.
             return W().u16(1).u16(1).off32(W().u16(1).off(Cov1({10, 20})).u16(1).done()).done();
         },
         Insert(11),
         [] {
             // After Insert(11), 10 maps to 12 (delta 2) and 21 to 22 (delta 1), so the inner
             // subtable becomes a list.
             return W()
                 .u16(1)
                 .u16(1)
                 .off32(W().u16(2).off(Cov1({10, 21})).u16(2).glyphs({12, 22}).done())
                 .done();
         }},
        {"reverse chaining: an entry goes with its substitute", kGsub, 8,
         [] {
             // Reverse chaining: coverage 10, 11, one backtrack coverage {5}, no lookahead,
             // substitutes 20 and 21 matched to the coverage by index.
             return W()
                 .u16(1)
                 .off(Cov1({10, 11}))
                 .u16(1)
                 .off(Cov1({5}))
                 .u16(0)
                 .u16(2)
                 .glyphs({20, 21})
                 .done();
         },
         Delete({20}),
         [] {
             // Deleting 20 drops 10's entry; 11 keeps its number and its substitute 21 becomes 20.
             return W()
                 .u16(1)
                 .off(Cov1({11}))
                 .u16(1)
                 .off(Cov1({5}))
                 .u16(0)
                 .u16(1)
                 .glyphs({20})
                 .done();
         }},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(LayoutRenumber, GposSubtables) {
    // One device object is shared by the input and the expected subtable, so both tables lay it
    // out the same way.
    const P device = Device(12, 13, {0x1200});
    const Case cases[] = {
        {"coverage ranges joined by a deletion", kGpos, 1,
         [] {
             // Deleting 12 turns 13 to 14 into 12 to 13, which meets 10 to 11, so the ranges join
             // into 10 to 13.
             return W().u16(1).off(Cov2({{10, 11}, {13, 14}})).u16(4).u16(100).done();
         },
         Delete({12}),
         [] {
             return W().u16(1).off(Cov2({{10, 13}})).u16(4).u16(100).done();
         }},
        {"single 2: value records go with their glyph", kGpos, 1,
         [] {
             // Single format 2 with value format 4 and one value per covered glyph: deleting 11
             // drops 110, and 12 becomes 11 with 120.
             return W().u16(2).off(Cov1({10, 11, 12})).u16(4).u16(3).glyphs({100, 110, 120}).done();
         },
         Delete({11}),
         [] {
             return W().u16(2).off(Cov1({10, 11})).u16(4).u16(2).glyphs({100, 120}).done();
         }},
        {"single 1: device tables come along", kGpos, 1,
         [device] { return W().u16(1).off(Cov1({10})).u16(0x44).u16(50).off(device).done(); },
         Insert(5),
         [device] { return W().u16(1).off(Cov1({11})).u16(0x44).u16(50).off(device).done(); }},
        {"pair 1: pairs go with the second glyph, an emptied set with the first", kGpos, 2,
         [] {
             // Deleting 21 leaves 10's set with 20 only; 11's set had only 21, so it empties and
             // 11 leaves the coverage.
             return Pairs(Cov1({10, 11}), {{{20, -50}, {21, -60}}, {{21, -70}}});
         },
         Delete({21}),
         [] {
             return Pairs(Cov1({10}), {{{20, -50}}});
         }},
        {"pair 1: second glyphs above an insertion move", kGpos, 2,
         [] {
             // Insert(21): the second glyph 21 becomes 22 and 20 stays.
             return Pairs(Cov1({10}), {{{20, -50}, {21, -60}}});
         },
         Insert(21),
         [] {
             return Pairs(Cov1({10}), {{{20, -50}, {22, -60}}});
         }},
        // Class 0 of the second class definition stays "every other glyph":
        // classes are neither dropped nor renumbered when one empties.
        {"pair 2: class 0 keeps its meaning when a class empties", kGpos, 2,
         [] {
             // Class definition 1 puts 10 and 11 in class 1, definition 2 puts 20 in class 1 and
             // 21 in class 2; two rows by three columns give the six values, one per class pair.
             return W()
                 .u16(2)
                 .off(Cov1({10, 11}))
                 .u16(4)
                 .u16(0)
                 .off(Class2({{10, 11, 1}}))
                 .off(Class2({{20, 20, 1}, {21, 21, 2}}))
                 .u16(2)
                 .u16(3)
                 .glyphs({0, 0, 0, uint16_t(-10), uint16_t(-20), uint16_t(-30)})
                 .done();
         },
         Delete({20}),
         [] {
             // After deleting 20, 21 becomes 20 in class 2; class 1 has no glyph left, yet the
             // count of 3 and all six values stay.
             return W()
                 .u16(2)
                 .off(Cov1({10, 11}))
                 .u16(4)
                 .u16(0)
                 .off(Class2({{10, 11, 1}}))
                 .off(Class2({{20, 20, 2}}))
                 .u16(2)
                 .u16(3)
                 .glyphs({0, 0, 0, uint16_t(-10), uint16_t(-20), uint16_t(-30)})
                 .done();
         }},
        {"cursive: entry and exit anchors go with their glyph", kGpos, 3,
         [] {
             // One entry and exit pair per covered glyph: 10 has anchors 1 and 2, 11 has no entry
             // and exit anchor 3.
             return W()
                 .u16(1)
                 .off(Cov1({10, 11}))
                 .u16(2)
                 .off(Anchor(1, 1))
                 .off(Anchor(2, 2))
                 .off(nullptr)
                 .off(Anchor(3, 3))
                 .done();
         },
         Delete({10}),
         [] { return W().u16(1).off(Cov1({10})).u16(1).off(nullptr).off(Anchor(3, 3)).done(); }},
        {"mark to base: marks and bases go with their glyphs", kGpos, 4,
         [] {
             // Marks 30, 31 and bases 10, 11 with one mark class; deleting 10 and 31 drops the
             // second mark record and the first base row, and 30 becomes 29.
             return W()
                 .u16(1)
                 .off(Cov1({30, 31}))
                 .off(Cov1({10, 11}))
                 .u16(1)
                 .off(MarkArray({{0, Anchor(1, 1)}, {0, Anchor(2, 2)}}))
                 .off(AnchorRows({{Anchor(3, 3)}, {Anchor(4, 4)}}))
                 .done();
         },
         Delete({10, 31}),
         [] {
             return W()
                 .u16(1)
                 .off(Cov1({29}))
                 .off(Cov1({10}))
                 .u16(1)
                 .off(MarkArray({{0, Anchor(1, 1)}}))
                 .off(AnchorRows({{Anchor(4, 4)}}))
                 .done();
         }},
        {"mark to ligature: ligature attachments go with their ligature", kGpos, 5,
         [] {
             // The ligature array holds one attachment per ligature: 10 has two components, 11
             // one, each with one anchor per mark class.
             const P attach1 = W().u16(2).off(Anchor(1, 1)).off(Anchor(2, 2)).done();
             const P attach2 = W().u16(1).off(Anchor(3, 3)).done();
             return W()
                 .u16(1)
                 .off(Cov1({30}))
                 .off(Cov1({10, 11}))
                 .u16(1)
                 .off(MarkArray({{0, Anchor(5, 5)}}))
                 .off(W().u16(2).off(attach1).off(attach2).done())
                 .done();
         },
         Delete({10}),
         [] {
             const P attach2 = W().u16(1).off(Anchor(3, 3)).done();
             return W()
                 .u16(1)
                 .off(Cov1({29}))
                 .off(Cov1({10}))
                 .u16(1)
                 .off(MarkArray({{0, Anchor(5, 5)}}))
                 .off(W().u16(1).off(attach2).done())
                 .done();
         }},
        {"mark to mark: both mark lists follow", kGpos, 6,
         [] {
             // Mark2 coverage 31 to 33 with one anchor row each, the middle one null; Insert(32)
             // splits the range into 31 and 33 to 34, the rows stay in order and the null stays
             // null.
             return W()
                 .u16(1)
                 .off(Cov1({30}))
                 .off(Cov2({{31, 33}}))
                 .u16(1)
                 .off(MarkArray({{0, Anchor(1, 1)}}))
                 .off(AnchorRows({{Anchor(2, 2)}, {nullptr}, {Anchor(3, 3)}}))
                 .done();
         },
         Insert(32),
         [] {
             return W()
                 .u16(1)
                 .off(Cov1({30}))
                 .off(Cov2({{31, 31}, {33, 34}}))
                 .u16(1)
                 .off(MarkArray({{0, Anchor(1, 1)}}))
                 .off(AnchorRows({{Anchor(2, 2)}, {nullptr}, {Anchor(3, 3)}}))
                 .done();
         }},
        {"context 3 in GPOS (lookup type 7)", kGpos, 7,
         [] {
             // Context format 3 under GPOS lookup type 7: Insert(11) moves the second coverage's
             // glyph to 12.
             return Context3({Cov1({10}), Cov1({11})});
         },
         Insert(11),
         [] {
             return Context3({Cov1({10}), Cov1({12})});
         }},
        {"chaining 3 in GPOS (lookup type 8)", kGpos, 8,
         [] {
             // Deleting 10 leaves the input 12, now 11; the lookahead 20 becomes 19 and the
             // backtrack 5 stays.
             return Chain3({Cov1({5})}, {Cov1({10, 12})}, {Cov1({20})});
         },
         Delete({10}), [] { return Chain3({Cov1({5})}, {Cov1({11})}, {Cov1({19})}); }},
        {"extension in GPOS (lookup type 9): the subtable inside follows", kGpos, 9,
         [] {
             // GPOS extension of type 1 holding a single adjustment of -50 for 10 and 20; deleting
             // 10 leaves 20, now 19.
             return W()
                 .u16(1)
                 .u16(1)
                 .off32(W().u16(1).off(Cov1({10, 20})).u16(0x0004).u16(-50).done())
                 .done();
         },
         Delete({10}),
         [] {
             return W()
                 .u16(1)
                 .u16(1)
                 .off32(W().u16(1).off(Cov1({19})).u16(0x0004).u16(-50).done())
                 .done();
         }},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(LayoutRenumber, SharedObjectsStayShared) {
    // Two lookups share one coverage table; the deletion changes it once, and
    // it is written once.
    const auto table = [](std::vector<uint16_t> glyphs) {
        // One P is held by both lookups, so Build writes the coverage once and both offsets point
        // at it.
        const P coverage = Cov1(glyphs);
        return LayoutTable({Lookup(1, {W().u16(1).off(coverage).u16(4).u16(100).done()}),
                            Lookup(1, {W().u16(1).off(coverage).u16(4).u16(200).done()})});
    };
    // Deleting 11 turns {10, 11, 12} into {10, 11}, which must still be one shared coverage in the
    // output.
    const TRenumberResult r = RenumberGlyphTable(kGpos, table({10, 11, 12}), Delete({11}));
    ASSERT_EQ(r.State, TRenumberResult::Rewritten) << r.Detail;
    EXPECT_EQ(r.Bytes, table({10, 11})) << Hex(r.Bytes) << "\n" << Hex(table({10, 11}));
}

TEST(LayoutRenumber, Gdef) {
    // Version 1.minor with glyph class, attachment, ligature caret and mark attachment class
    // offsets; minor 2 adds the mark glyph sets offset and minor 3 the 32-bit variation store
    // offset.
    const auto gdef = [](uint16_t minor, const P& classes, const P& attach, const P& carets,
                         const P& markClasses, const P& sets, const P& store) {
        W w;
        w.u16(1).u16(minor).off(classes).off(attach).off(carets).off(markClasses);
        if (minor >= 2)
            w.off(sets);
        if (minor >= 3)
            w.off32(store);
        return Build(w.done());
    };
    const auto attachList = [](const P& coverage,
                               const std::vector<std::vector<uint16_t>>& points) {
        W w;
        // Coverage offset and count, then one point index list per covered glyph.
        w.off(coverage).u16(uint32_t(points.size()));
        for (const auto& p : points)
            w.off(W().u16(uint32_t(p.size())).glyphs(p).done());
        return w.done();
    };
    const auto caretList = [](const P& coverage, const std::vector<std::vector<int16_t>>& carets) {
        W w;
        // Coverage, count, then per glyph an offset to a list of caret value format 1 tables.
        w.off(coverage).u16(uint32_t(carets.size()));
        for (const auto& c : carets) {
            W g;
            g.u16(uint32_t(c.size()));
            for (int16_t x : c)
                g.off(W().u16(1).u16(uint16_t(x)).done());
            w.off(g.done());
        }
        return w.done();
    };
    const auto markSets = [](const std::vector<P>& coverages) {
        W w;
        // Mark glyph sets format 1: count and 32-bit offsets to the coverages.
        w.u16(1).u16(uint32_t(coverages.size()));
        for (const P& c : coverages)
            w.off32(c);
        return w.done();
    };

    // Glyph 12 goes: its class, attachment points and mark class go; the mark
    // glyph set that held only it stays, empty.
    const Bytes in = gdef(2, Class1(10, {1, 2, 3}), attachList(Cov1({10, 12}), {{1}, {2, 3}}),
                          caretList(Cov1({11}), {{100, 200}}), Class2({{12, 12, 1}}),
                          markSets({Cov1({12}), Cov1({10, 13})}), nullptr);
    // The class array at 10 held classes 1, 2, 3 for glyphs 10 to 12, so deleting 12 drops its
    // last entry; the attachment list keeps 10 only; the carets of 11 stay; the second mark set
    // {10, 13} becomes {10, 12}.
    const Bytes want = gdef(2, Class1(10, {1, 2}), attachList(Cov1({10}), {{1}}),
                            caretList(Cov1({11}), {{100, 200}}), Class2({}),
                            markSets({Cov1({}), Cov1({10, 12})}), nullptr);
    // Each old glyph above 12 drops by one.
    TRenumberResult r = RenumberGlyphTable(kGdef, in, Delete({12}));
    ASSERT_EQ(r.State, TRenumberResult::Rewritten) << r.Detail;
    EXPECT_EQ(r.Bytes, want) << Hex(r.Bytes) << "\n" << Hex(want);

    // A glyph inserted inside a class array gets class 0; the variation
    // store comes along with its offsets.
    const auto store = [] {
        // A small item variation store, built again for the expected table so only the class array
        // can differ.
        const P regions = W().u16(1).u16(1).u16(0).u16(0x4000).u16(0x4000).done();
        const P data = W().u16(2).u16(1).u16(1).u16(0).u16(5).u16(7).done();
        return W().u16(1).off32(regions).u16(1).off32(data).done();
    };
    const Bytes in13 = gdef(3, Class1(10, {1, 2, 3}), nullptr, nullptr, nullptr, nullptr, store());
    // Insert(11) places class 0 at the new 11; old 11 becomes 12 with class 2 and old 12 becomes
    // 13 with class 3.
    const Bytes want13 =
        gdef(3, Class1(10, {1, 0, 2, 3}), nullptr, nullptr, nullptr, nullptr, store());
    r = RenumberGlyphTable(kGdef, in13, Insert(11));
    ASSERT_EQ(r.State, TRenumberResult::Rewritten) << r.Detail;
    EXPECT_EQ(r.Bytes, want13) << Hex(r.Bytes) << "\n" << Hex(want13);
}

TEST(LayoutRenumber, FeatureVariationsKeepTheirOffsets) {
    // GSUB 1.1 with an empty script list, one feature using lookup 0, two single substitutions and
    // a 32-bit offset to feature variations whose substitution points at a feature using lookup 1.
    const auto table = [](uint16_t substitute) {
        const P condition = W().u16(1).u16(0).u16(0x2000).u16(0x4000).done();
        const P conditions = W().u16(1).off32(condition).done();
        const P alternate = W().u16(0).u16(1).u16(1).done();
        const P substitution = W().u32(0x00010000).u16(1).u16(0).off32(alternate).done();
        const P variations =
            W().u32(0x00010000).u32(1).off32(conditions).off32(substitution).done();
        const P feature = W().u16(0).u16(1).u16(0).done();
        const P featureList = W().u16(1).u32(0x74657374).off(feature).done();
        const P lookups = W().u16(2)
                              .off(Lookup(1, {W().u16(1).off(Cov1({10})).u16(substitute).done()}))
                              .off(Lookup(1, {W().u16(1).off(Cov1({11})).u16(1).done()}))
                              .done();
        return Build(W().u16(1)
                         .u16(1)
                         .off(W().u16(0).done())
                         .off(featureList)
                         .off(lookups)
                         .off32(variations)
                         .done());
    };
    // 10 -> 20 becomes 10 -> 21; 11 -> 12 becomes 12 -> 13.
    const TRenumberResult r = RenumberGlyphTable(kGsub, table(10), Insert(11));
    // The rewrite must change only the lookups; the variations keep their layout, so the table
    // compares equal to one built from the same objects.
    ASSERT_EQ(r.State, TRenumberResult::Rewritten) << r.Detail;
    // Built like table(), but with delta 11 in the first lookup and coverage {12} in the second.
    const Bytes want = [&] {
        const P condition = W().u16(1).u16(0).u16(0x2000).u16(0x4000).done();
        const P conditions = W().u16(1).off32(condition).done();
        const P alternate = W().u16(0).u16(1).u16(1).done();
        const P substitution = W().u32(0x00010000).u16(1).u16(0).off32(alternate).done();
        const P variations =
            W().u32(0x00010000).u32(1).off32(conditions).off32(substitution).done();
        const P feature = W().u16(0).u16(1).u16(0).done();
        const P featureList = W().u16(1).u32(0x74657374).off(feature).done();
        const P lookups = W().u16(2)
                              .off(Lookup(1, {W().u16(1).off(Cov1({10})).u16(11).done()}))
                              .off(Lookup(1, {W().u16(1).off(Cov1({12})).u16(1).done()}))
                              .done();
        return Build(W().u16(1)
                         .u16(1)
                         .off(W().u16(0).done())
                         .off(featureList)
                         .off(lookups)
                         .off32(variations)
                         .done());
    }();
    EXPECT_EQ(r.Bytes, want) << Hex(r.Bytes) << "\n" << Hex(want);
}

TEST(LayoutRenumber, TablesThatCannotBeRewritten) {
    struct Refused {
        const char* name;
        uint32_t tag;
        Bytes table;
        TGlyphRenumbering map;
        const char* reason;
    };
    // A single substitution by one delta over 32766 glyphs: its coverage
    // follows it at offset 6. Inserting a glyph among the inputs breaks the
    // delta, and the listed substitutes put the coverage 65538 bytes away.
    const Bytes nearTheLimit = [] {
        std::vector<uint16_t> inputs(32766);
        for (size_t i = 0; i < inputs.size(); ++i)
            inputs[i] = uint16_t(i);
        return LayoutTable({Lookup(1, {W().u16(1).off(Cov1(inputs)).u16(32766).done()})});
    }();
    // A small valid GSUB that the cut and version cases start from.
    const Bytes header = LayoutTable({Lookup(1, {W().u16(1).off(Cov1({10})).u16(1).done()})});
    // Dropping the last 4 bytes leaves offsets pointing past the end.
    Bytes cutShort(header.begin(), header.end() - 4);
    Bytes version2 = header;
    // Sets the low byte of the major version, giving version 2.0.
    version2[1] = 2;
    Bytes colr1 = {0, 1, 0, 0, 0, 0, 0, 14, 0, 0, 0, 14, 0, 0};
    const Refused cases[] = {
        {"an offset past 16 bits", kGsub, nearTheLimit, Insert(100),
         "an offset would exceed 16 bits"},
        {"cut short", kGsub, cutShort, Insert(5), "it cannot be read"},
        {"an unknown version", kGsub, version2, Insert(5), "its version 2.0 is not supported"},
        {"COLR version 1", 0x434F4C52, colr1, Insert(5), "its version 1 is not supported"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        const TRenumberResult r = RenumberGlyphTable(c.tag, c.table, c.map);
        EXPECT_EQ(r.State, TRenumberResult::Failed);
        EXPECT_EQ(r.Reason, c.reason) << r.Detail;
    }
    // Appending changes nothing in the table.
    const TRenumberResult r = RenumberGlyphTable(kGsub, nearTheLimit, Insert(65532));
    // The outputs of nearTheLimit reach at most 32765 + 32766 = 65531, so an insertion at 65532
    // moves no glyph the table names and it is left as it is, even though a rewrite would fail.
    EXPECT_EQ(r.State, TRenumberResult::Unchanged);
}

TEST(LayoutRenumber, ATableWithoutLookupsStays) {
    // A GSUB with scripts and features but a null lookup list (as some fonts
    // ship), and one with nothing but its header.
    const P langSys = W().u16(0).u16(0xFFFF).u16(0).done();
    const P scripts = W().u16(1).u32(0x44464C54).off(W().off(langSys).u16(0).done()).done();
    // Scripts and a feature list with no features, but a null lookup list offset.
    const Bytes noLookups =
        Build(W().u16(1).u16(0).off(scripts).off(W().u16(0).done()).off(nullptr).done());
    // All three offsets null: just the header.
    const Bytes bare = Build(W().u16(1).u16(0).off(nullptr).off(nullptr).off(nullptr).done());
    for (const Bytes* table : {&noLookups, &bare})
        for (const TGlyphRenumbering& map : {Insert(5), Delete({5})}) {
            const TRenumberResult r = RenumberGlyphTable(kGsub, *table, map);
            // With no lookups, no glyph is named, so neither an insertion nor a deletion changes
            // anything.
            EXPECT_EQ(r.State, TRenumberResult::Unchanged) << r.Reason << ": " << r.Detail;
        }
}

TEST(LayoutRenumber, AChildPushedOutOfReachMovesUp) {
    // One lookup, two subtables: the second lies 65530 bytes after the lookup,
    // behind the first and its 32755-glyph coverage. The insertion breaks the
    // first one's delta, which then lists 32755 substitutes.
    std::vector<uint16_t> inputs(32755);
    for (size_t i = 0; i < inputs.size(); ++i)
        inputs[i] = uint16_t(i);
    // Inputs 0 to 32754 map to 32755 to 65509 with one delta; after Insert(100), inputs below 100
    // get delta 32756 and the others 32755, so the subtable becomes a list.
    const P first = W().u16(1).off(Cov1(inputs)).u16(32755).done();
    // 1 maps to 2, both below 100, so the second subtable itself does not change.
    const P second = W().u16(1).off(Cov1({1})).u16(1).done();
    const Bytes in = LayoutTable({Lookup(1, {first, second})});
    const TRenumberResult r = RenumberGlyphTable(kGsub, in, Insert(100));
    ASSERT_EQ(r.State, TRenumberResult::Rewritten) << r.Reason << ": " << r.Detail;
    // The list form replaces the 2-byte delta with a 2-byte count and adds 32755 glyphs, so the
    // table grows by 2 × 32755 bytes.
    EXPECT_EQ(r.Bytes.size(), in.size() + 2 * inputs.size());
    // Reads a big-endian 16-bit value at a byte position of the result.
    const auto u16 = [&r](size_t at) { return size_t(r.Bytes[at] << 8 | r.Bytes[at + 1]); };
    // Byte 8 of the header holds the lookup list offset, after the version and the script and
    // feature list offsets.
    const size_t lookupList = u16(8);
    const size_t lookup = lookupList + u16(lookupList + 2);
    // The second subtable's offset sits at byte 8 of the lookup, after type, flag, count and the
    // first offset.
    const size_t moved = lookup + u16(lookup + 8);
    EXPECT_EQ(u16(moved), 1u);     // format 1
    EXPECT_EQ(u16(moved + 4), 1u); // delta 1
    const size_t coverage = moved + u16(moved + 2);
    EXPECT_EQ(u16(coverage + 2), 1u);
    EXPECT_EQ(u16(coverage + 4), 1u); // glyph 1
    // The first subtable's offset is at byte 6 of the lookup, and format 2 shows it became a list.
    const size_t listed = lookup + u16(lookup + 6);
    EXPECT_EQ(u16(listed), 2u); // the first became a list
}

TEST(LayoutRenumber, ColourLayersAndVerticalOrigins) {
    const auto colr = [](const std::vector<std::array<uint16_t, 3>>& bases,
                         const std::vector<std::array<uint16_t, 2>>& layers) {
        W w;
        // Version 0 header: base record count, base records at 14, layer records after the 6-byte
        // base records, then the layer count.
        w.u16(0).u16(uint32_t(bases.size())).u32(14).u32(uint32_t(14 + 6 * bases.size()));
        w.u16(uint32_t(layers.size()));
        for (const auto& b : bases)
            w.u16(b[0]).u16(b[1]).u16(b[2]);
        for (const auto& l : layers)
            w.u16(l[0]).u16(l[1]);
        return Build(w.done());
    };
    // Glyph 20 has layers 30 and 31, glyph 21 only 31: deleting 31 leaves 20
    // one layer and takes 21 away.
    TRenumberResult r = RenumberGlyphTable(
        0x434F4C52, colr({{20, 0, 2}, {21, 2, 1}}, {{30, 0}, {31, 1}, {31, 2}}), Delete({31}));
    ASSERT_EQ(r.State, TRenumberResult::Rewritten) << r.Detail;
    // The layer records are renumbered too, so 20 keeps first index 0 with one layer.
    EXPECT_EQ(r.Bytes, colr({{20, 0, 1}}, {{30, 0}}));

    const auto vorg = [](const std::vector<std::array<uint16_t, 2>>& records) {
        W w;
        // Version 1.0, default vertical origin 880, record count, then records of glyph and
        // origin.
        w.u16(1).u16(0).u16(880).u16(uint32_t(records.size()));
        for (const auto& r : records)
            w.u16(r[0]).u16(r[1]);
        return Build(w.done());
    };
    // Insert(6) moves 7 to 8 and leaves 5.
    r = RenumberGlyphTable(0x564F5247, vorg({{5, 900}, {7, 910}}), Insert(6));
    ASSERT_EQ(r.State, TRenumberResult::Rewritten) << r.Detail;
    EXPECT_EQ(r.Bytes, vorg({{5, 900}, {8, 910}}));
    // Deleting 5 drops its record, and 7 becomes 6.
    r = RenumberGlyphTable(0x564F5247, vorg({{5, 900}, {7, 910}}), Delete({5}));
    EXPECT_EQ(r.Bytes, vorg({{6, 910}}));
}

TEST(LayoutRenumber, GlyphRenumbering) {
    // Two glyphs inserted before old glyph 3 and one before old glyph 5:
    // they end up at 3, 4 and 7.
    const TGlyphRenumbering insert =
        TGlyphRenumbering::ForInsertion(std::vector<uint16_t>{3, 4, 7});
    // Glyphs below the first inserted number keep their numbers.
    EXPECT_EQ(insert(2), 2);
    EXPECT_EQ(insert(3), 5);
    EXPECT_EQ(insert(4), 6);
    EXPECT_EQ(insert(5), 8);
    // 0xFFFE plus the three insertions would be 0x10001, beyond the 16-bit range.
    EXPECT_EQ(insert(0xFFFE), -1); // pushed past the last glyph number
    const TGlyphRenumbering remove = TGlyphRenumbering::ForDeletion(std::vector<uint16_t>{3, 5});
    EXPECT_EQ(remove(2), 2);
    // A deleted glyph maps to -1; the others drop by the deleted glyphs below them, so 6 becomes
    // 4.
    EXPECT_EQ(remove(3), -1);
    EXPECT_EQ(remove(4), 3);
    EXPECT_EQ(remove(6), 4);
}

} // namespace
