/*
 * Reads a font file's tables and builds its glyph table from glyf and loca, using unitsPerEm and
 * the loca format from head and the glyph count from maxp. The size checks keep each fixed-offset
 * read inside its table.
 */
#include "support/font_glyphs.h"

#include "font/byte_order.h"
#include "support/sfnt_tables.h"

namespace qlrtest {

FontGlyphs LoadFontGlyphs(const std::string& path) {
    FontGlyphs f;
    const SfntTables tables = ReadSfntTables(path);
    const auto glyf = tables.find("glyf"), loca = tables.find("loca"), head = tables.find("head"),
               maxp = tables.find("maxp");
    if (glyf == tables.end() || loca == tables.end() || head == tables.end() ||
        maxp == tables.end() || head->second.size() < 54 || maxp->second.size() < 6)
        return f;
    f.unitsPerEm = qlr::ReadU16(&head->second[18]);
    f.ok = f.glyf.LoadFromBuffer(glyf->second, loca->second, qlr::ReadS16(&head->second[50]),
                                 qlr::ReadU16(&maxp->second[4]));
    return f;
}

} // namespace qlrtest
