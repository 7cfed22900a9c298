#include "support/sfnt_tables.h"

#include "font/byte_order.h"

#include <fstream>
#include <iterator>

namespace qlrtest {

namespace {

std::span<const uint8_t> Table(std::span<const uint8_t> font, const char* tag) {
    qlr::BinaryReader r(font);
    r.Skip(4);
    const uint16_t count = r.U16();
    r.Skip(6);
    const uint32_t want = qlr::MakeTag(tag[0], tag[1], tag[2], tag[3]);
    for (uint16_t i = 0; i < count && r.ok(); ++i) {
        const uint32_t t = r.U32();
        r.U32();
        const uint32_t offset = r.U32(), length = r.U32();
        if (r.ok() && t == want && offset <= font.size() && length <= font.size() - offset)
            return font.subspan(offset, length);
    }
    return {};
}

} // namespace

bool SfntTables::LoadGlyf(qlr::TFTglyf& table) const {
    return ok && table.LoadFromBuffer(glyf, loca, indexToLocFormat, numGlyphs);
}

SfntTables ReadSfntTables(const std::string& path) {
    SfntTables t;
    std::ifstream in(path, std::ios::binary);
    t.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    t.glyf = Table(t.file, "glyf");
    t.loca = Table(t.file, "loca");
    t.head = Table(t.file, "head");
    t.maxp = Table(t.file, "maxp");
    if (t.glyf.empty() || t.loca.empty() || t.head.size() < 54 || t.maxp.size() < 6)
        return t;
    t.unitsPerEm = qlr::ReadU16(&t.head[18]);
    t.indexToLocFormat = qlr::ReadS16(&t.head[50]);
    t.numGlyphs = qlr::ReadU16(&t.maxp[4]);
    t.ok = true;
    return t;
}

} // namespace qlrtest
