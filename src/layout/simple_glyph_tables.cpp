/*
 * Rewrites the VORG and COLR version 0 tables for a glyph renumbering. Each function reads the
 * table with BinaryReader and asks the map for every glyph's new number, where a negative number
 * means the glyph goes. It then builds the new table with BinaryWriter. A table is written to out
 * only when some number changed, deletions included, so unchanged input leaves out untouched.
 * Cut-short or out-of-range data throws an Unreadable TLayoutError, and an unknown version throws
 * an Unsupported one.
 */
#include "layout/simple_glyph_tables.h"

#include "font/byte_order.h"
#include "layout/layout_graph.h"

#include <array>

namespace qlr::layout {

namespace {

// Marked noreturn so a failed check can end with this call and needs no following return.
[[noreturn]] void Unreadable(const char* what) {
    throw TLayoutError{TLayoutError::Unreadable, what};
}

} // namespace

bool RenumberVorg(std::span<const uint8_t> table, const TGlyphRenumbering& map,
                  std::vector<uint8_t>& out) {
    BinaryReader r(table);
    const uint16_t major = r.U16(), minor = r.U16();
    const uint16_t defaultY = r.U16(), count = r.U16();
    if (r.failed())
        Unreadable("VORG header cut short");
    if (major != 1)
        throw TLayoutError{TLayoutError::Unsupported, "version " + std::to_string(major)};
    bool changed = false;
    BinaryWriter w(table.size());
    w.U16(major);
    w.U16(minor);
    w.U16(defaultY);
    // Placeholder for the record count, which is known only after the loop; PatchU16 at byte 6,
    // after three 16-bit fields, fills it in.
    w.U16(0);
    uint16_t left = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t glyph = r.U16();
        const uint16_t y = r.U16();
        if (r.failed())
            Unreadable("VORG records cut short");
        const int32_t to = map(glyph);
        // A deleted glyph (negative to) counts as a change too, because its record is dropped.
        changed = changed || to != glyph;
        if (to < 0)
            continue;
        w.U16(uint16_t(to));
        w.U16(y);
        ++left;
    }
    w.PatchU16(6, left);
    if (changed)
        out = w.Take();
    return changed;
}

bool RenumberColr(std::span<const uint8_t> table, const TGlyphRenumbering& map,
                  std::vector<uint8_t>& out) {
    BinaryReader r(table);
    const uint16_t version = r.U16();
    const uint16_t baseCount = r.U16();
    const uint32_t baseAt = r.U32(), layerAt = r.U32();
    const uint16_t layerCount = r.U16();
    if (r.failed())
        Unreadable("COLR header cut short");
    if (version != 0)
        throw TLayoutError{TLayoutError::Unsupported, "version " + std::to_string(version)};
    BinaryReader bases = r.Sub(baseAt, uint64_t(baseCount) * 6);
    BinaryReader layers = r.Sub(layerAt, uint64_t(layerCount) * 4);
    if (bases.failed() || layers.failed() || bases.size() != uint64_t(baseCount) * 6 ||
        layers.size() != uint64_t(layerCount) * 4)
        Unreadable("COLR records past the end");

    // Layers that stay, and for each layer index the number of staying layers before it.
    bool changed = false;
    // Prefix count: before[i] is how many of layers 0..i-1 stay, so a base's range [first,
    // first+count) becomes before[first] with before[first+count] - before[first] layers; with
    // layer 1 of four deleted, before is 0,1,1,2,3, and a base at 0 with 3 layers becomes one at 0
    // with 2.
    std::vector<uint32_t> before(size_t(layerCount) + 1, 0);
    std::vector<std::pair<uint16_t, uint16_t>> keptLayers;
    for (uint32_t i = 0; i < layerCount; ++i) {
        const uint16_t glyph = layers.U16(), palette = layers.U16();
        const int32_t to = map(glyph);
        changed = changed || to != glyph;
        before[i + 1] = before[i] + (to >= 0 ? 1 : 0);
        if (to >= 0)
            keptLayers.push_back({uint16_t(to), palette});
    }
    std::vector<std::array<uint16_t, 3>> keptBases;
    for (uint32_t i = 0; i < baseCount; ++i) {
        const uint16_t glyph = bases.U16(), first = bases.U16(), count = bases.U16();
        if (uint32_t(first) + count > layerCount)
            Unreadable("COLR layers out of range");
        const int32_t to = map(glyph);
        changed = changed || to != glyph;
        const uint32_t left = before[first + count] - before[first];
        // A base whose layers all went is dropped, but one that had no layers to begin with stays.
        if (to < 0 || (count > 0 && left == 0))
            continue;
        keptBases.push_back({uint16_t(to), uint16_t(before[first]), uint16_t(left)});
    }
    if (!changed)
        return false;
    BinaryWriter w(table.size());
    w.U16(version);
    w.U16(uint16_t(keptBases.size()));
    // The new header is 14 bytes (two 16-bit fields, two 32-bit offsets, one count), so the base
    // records start right after it and the layers start 6 bytes per base later.
    w.U32(14);
    w.U32(uint32_t(14 + 6 * keptBases.size()));
    w.U16(uint16_t(keptLayers.size()));
    for (const auto& b : keptBases)
        for (uint16_t v : b)
            w.U16(v);
    for (const auto& [glyph, palette] : keptLayers) {
        w.U16(glyph);
        w.U16(palette);
    }
    out = w.Take();
    return true;
}

} // namespace qlr::layout
