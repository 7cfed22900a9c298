// Layout-table renumbering on arbitrary bytes. The first byte picks the table
// (GSUB, GPOS, GDEF, VORG, COLR), the second whether glyphs are inserted or
// deleted, the next two the glyph; the rest is the table. Whatever the table
// holds, the rewrite stays within its bytes and its budget, and what it
// writes reads again: deleting the glyphs it just inserted (or inserting
// where it deleted) never finds the new table unreadable.
#include "layout/layout_renumber.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

constexpr uint32_t kTags[] = {0x47535542, 0x47504F53, 0x47444546, 0x564F5247, 0x434F4C52};

qlr::TGlyphRenumbering Change(bool insert, uint16_t glyph, uint8_t count) {
    std::vector<uint16_t> glyphs;
    for (uint32_t k = 0; k < count && glyph + k <= 0xFFFF; ++k)
        glyphs.push_back(uint16_t(glyph + k));
    return insert ? qlr::TGlyphRenumbering::ForInsertion(glyphs)
                  : qlr::TGlyphRenumbering::ForDeletion(glyphs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    const uint32_t tag = kTags[data[0] % 5];
    const bool insert = (data[1] & 1) != 0;
    const uint8_t count = uint8_t(1 + ((data[1] >> 1) & 3));
    const uint16_t glyph = uint16_t(data[2] << 8 | data[3]);
    const std::span<const uint8_t> table(data + 4, size - 4);

    const qlr::TRenumberResult first =
        qlr::RenumberGlyphTable(tag, table, Change(insert, glyph, count));
    if (first.State == qlr::TRenumberResult::Failed && first.Reason.empty())
        std::abort();
    if (first.State != qlr::TRenumberResult::Rewritten)
        return 0;
    const qlr::TRenumberResult back =
        qlr::RenumberGlyphTable(tag, first.Bytes, Change(!insert, glyph, count));
    if (back.State == qlr::TRenumberResult::Failed && back.Reason == "it cannot be read")
        std::abort();
    return 0;
}
