// The glyph table from arbitrary bytes: load, recompute what a save recomputes,
// save, and load again; what was saved must read back as the same glyphs.
//
// Input: byte 0 bit 0 the loca format (0 short, 1 long), bytes 1-2 numGlyphs
// (big-endian), then loca for numGlyphs + 1 offsets, then glyf.
#include "font/glyf.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const std::span<const uint8_t> input(data, size);
    const int16_t format = int16_t(data[0] & 1);
    const uint16_t numGlyphs = uint16_t((data[1] << 8) | data[2]);
    const std::span<const uint8_t> rest = input.subspan(3);
    const size_t locaSize = std::min(rest.size(), (size_t(numGlyphs) + 1) * (format ? 4 : 2));
    const std::span<const uint8_t> loca = rest.first(locaSize);
    const std::span<const uint8_t> glyf = rest.subspan(locaSize);

    qlr::TFTglyf table;
    if (!table.LoadFromBuffer(glyf, loca, format, numGlyphs))
        return 0;
    table.RecomputeAllBounds();
    (void)table.ComputeFontBounds();
    (void)table.GetSimpleMaxima();
    (void)table.GetCompositeMaxima();
    for (int g = 1; g <= table.GetGlyphCount(); ++g)
        (void)table.IsUsedInComposite(g);

    std::vector<uint8_t> savedGlyf, savedLoca;
    int16_t savedFormat = 0;
    if (!table.SaveToBuffer(savedGlyf, savedLoca, savedFormat))
        return 0; // a glyph the format cannot hold, refused with a message
    qlr::TFTglyf again;
    if (!again.LoadFromBuffer(savedGlyf, savedLoca, savedFormat, numGlyphs))
        std::abort();
    for (int g = 1; g <= table.GetGlyphCount(); ++g) {
        const qlr::TGlyphEntry& a = *table.Entry(g);
        const qlr::TGlyphEntry& b = *again.Entry(g);
        if (a.GlyphType != b.GlyphType || (a.Simple && !(*a.Simple == *b.Simple)) ||
            (a.Composite && !(*a.Composite == *b.Composite)))
            std::abort();
    }
    return 0;
}
