/*
 * Builds OpenType table bytes from a graph of objects for tests. W appends big-endian fields to
 * one Obj and records a Ref for each non-null offset; Build numbers the reachable objects depth
 * first, orders them so that each comes after all of its parents, concatenates them and patches
 * each offset as the target's position minus the holder's. An object reached through the same P
 * from several parents is written once, so a shared subtable stays shared. The helpers below make
 * coverage, class, device, anchor and lookup objects and a whole minimal GSUB or GPOS around a
 * lookup list.
 */
#pragma once

// Hand-built OpenType layout tables for tests: objects with bytes and offsets
// to other objects, laid out parent first (each child after all of its
// parents, depth first otherwise) as font compilers do.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace layouttest {

using Bytes = std::vector<uint8_t>;

struct Obj;
using P = std::shared_ptr<Obj>;

// A table fragment: its own bytes plus the offset fields in them that still have to be patched.
struct Obj {
    Bytes bytes;
    struct Ref {
        // Byte index within bytes where the offset field starts; width is its size, 2, 3 or 4
        // bytes.
        size_t at;
        int width;
        // Shared ownership lets several parents point at one object, which Build then lays out
        // once.
        P target;
    };
    std::vector<Ref> refs;
};

// Builds one object.
class W {
public:
    // Takes uint32_t so negative ints can be passed: u16(-40) writes 0xFF 0xD8, the low 16 bits in
    // two's complement, high byte first.
    W& u16(uint32_t v) {
        o_->bytes.push_back(uint8_t(v >> 8));
        o_->bytes.push_back(uint8_t(v));
        return *this;
    }
    W& u32(uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
    W& u8(uint32_t v) {
        o_->bytes.push_back(uint8_t(v));
        return *this;
    }
    W& glyphs(const std::vector<uint16_t>& gs) {
        for (uint16_t g : gs)
            u16(g);
        return *this;
    }
    // A null target writes zeros with no Ref, giving a null offset that Build leaves as 0.
    W& off(const P& target, int width = 2) {
        // The Ref's position is taken before the zero placeholder is appended, so it points at the
        // first byte of the field.
        if (target)
            o_->refs.push_back({o_->bytes.size(), width, target});
        o_->bytes.insert(o_->bytes.end(), size_t(width), 0);
        return *this;
    }
    W& off32(const P& target) { return off(target, 4); }
    W& off24(const P& target) { return off(target, 3); }
    // Returns the same object the W keeps building; later calls on this W still change it.
    P done() { return o_; }

private:
    P o_ = std::make_shared<Obj>();
};

// The table whose first object is root.
inline Bytes Build(const P& root) {
    // Depth-first numbering, then every object after all of its parents,
    // smallest number first.
    std::map<Obj*, size_t> number;
    // Counts distinct holders per object; with number, this drives the parent-first order below.
    std::map<Obj*, size_t> parents;
    std::vector<Obj*> stack = {root.get()};
    std::vector<Obj*> all;
    while (!stack.empty()) {
        Obj* o = stack.back();
        stack.pop_back();
        if (number.count(o))
            continue;
        number[o] = all.size();
        all.push_back(o);
        // Pushed in reverse, so the first offset is popped and numbered first, as a recursive
        // depth-first walk would.
        for (auto it = o->refs.rbegin(); it != o->refs.rend(); ++it)
            stack.push_back(it->target.get());
    }
    for (Obj* o : all) {
        // A holder with two offsets to one child counts once, matching the single decrement in the
        // loop below.
        std::set<Obj*> seen;
        for (const auto& r : o->refs)
            if (seen.insert(r.target.get()).second)
                ++parents[r.target.get()];
    }
    std::vector<Obj*> order;
    // Objects whose parents are all placed, smallest depth-first number first. Example: root
    // points at A and B, both point at C; the numbers are root 0, A 1, C 2, B 3; C waits for B, so
    // the order is root, A, B, C.
    std::set<std::pair<size_t, Obj*>> ready = {{0, root.get()}};
    while (!ready.empty()) {
        Obj* o = ready.begin()->second;
        ready.erase(ready.begin());
        order.push_back(o);
        std::set<Obj*> seen;
        for (const auto& r : o->refs)
            if (seen.insert(r.target.get()).second && --parents[r.target.get()] == 0)
                ready.insert({number[r.target.get()], r.target.get()});
    }
    // Start of each object in the output, known before any bytes are written, so every offset can
    // be patched in one pass.
    std::map<Obj*, size_t> at;
    size_t size = 0;
    for (Obj* o : order) {
        at[o] = size;
        size += o->bytes.size();
    }
    Bytes out;
    for (Obj* o : order) {
        const size_t base = out.size();
        out.insert(out.end(), o->bytes.begin(), o->bytes.end());
        for (const auto& r : o->refs) {
            // Offsets count from the start of the object that holds them; because every child
            // comes after its parents, target minus holder is never negative.
            const size_t delta = at[r.target.get()] - at[o];
            // Writes delta big-endian over the field's width, most significant byte first.
            for (int b = 0; b < r.width; ++b)
                out[base + r.at + size_t(b)] = uint8_t(delta >> (8 * (r.width - 1 - b)));
        }
    }
    return out;
}

// --- Common objects

inline P Cov1(const std::vector<uint16_t>& gs) {
    // Format 1 coverage: glyph count, then the glyphs as given.
    return W().u16(1).u16(uint32_t(gs.size())).glyphs(gs).done();
}
// Ranges of a format 2 coverage, first and last glyph each.
inline P Cov2(const std::vector<std::array<uint16_t, 2>>& ranges) {
    W w;
    // Format 2 coverage: each range record is first glyph, last glyph and the coverage index of
    // its first glyph.
    w.u16(2).u16(uint32_t(ranges.size()));
    uint32_t index = 0;
    for (const auto& r : ranges) {
        w.u16(r[0]).u16(r[1]).u16(index);
        // The index adds up range lengths: for {10, 14} and {16, 21} the records get indices 0 and
        // 5.
        index += uint32_t(r[1] - r[0] + 1);
    }
    return w.done();
}
inline P Class1(uint16_t start, const std::vector<uint16_t>& classes) {
    // Format 1 class definition: first glyph, count, then one class per glyph from start on.
    return W().u16(1).u16(start).u16(uint32_t(classes.size())).glyphs(classes).done();
}
// Ranges (first, last, class) of a format 2 class definition.
inline P Class2(const std::vector<std::array<uint16_t, 3>>& ranges) {
    W w;
    w.u16(2).u16(uint32_t(ranges.size()));
    for (const auto& r : ranges)
        w.u16(r[0]).u16(r[1]).u16(r[2]);
    return w.done();
}
inline P Device(uint16_t first, uint16_t last, const std::vector<uint16_t>& words) {
    // Start size, end size and delta format 1, then the packed delta words as given.
    return W().u16(first).u16(last).u16(1).glyphs(words).done();
}
inline P Anchor(int16_t x, int16_t y) {
    // Anchor format 1: x and y as 16-bit two's complement.
    return W().u16(1).u16(uint16_t(x)).u16(uint16_t(y)).done();
}

// Type, flag, subtable count and offsets; a flag with bit 0x10 (use mark filtering set) adds a
// mark filtering set index of 0 after the offsets.
inline P Lookup(uint16_t type, const std::vector<P>& subtables, uint16_t flag = 0) {
    W w;
    w.u16(type).u16(flag).u16(uint32_t(subtables.size()));
    for (const P& s : subtables)
        w.off(s);
    if (flag & 0x10)
        w.u16(0);
    return w.done();
}

// GSUB or GPOS 1.0 with one script and one feature that uses every lookup.
inline Bytes LayoutTable(const std::vector<P>& lookups) {
    W features;
    // Feature table with a null parameters offset that lists lookup indices 0 to n-1, so every
    // lookup is used.
    features.u16(0).u16(uint32_t(lookups.size()));
    for (size_t i = 0; i < lookups.size(); ++i)
        features.u16(uint32_t(i));
    const P feature = features.done();
    // LangSys with no lookup order, required feature index 0xFFFF (none) and one feature, index 0.
    const P langSys = W().u16(0).u16(0xFFFF).u16(1).u16(0).done();
    // Script table: default LangSys offset and no other language systems.
    const P script = W().off(langSys).u16(0).done();
    const P scriptList = W().u16(1).u32(0x44464C54).off(script).done();   // DFLT
    const P featureList = W().u16(1).u32(0x74657374).off(feature).done(); // test
    W list;
    list.u16(uint32_t(lookups.size()));
    for (const P& l : lookups)
        list.off(l);
    // Version 1.0 header, then offsets to script list, feature list and lookup list in that order.
    return Build(W().u16(1).u16(0).off(scriptList).off(featureList).off(list.done()).done());
}

} // namespace layouttest
