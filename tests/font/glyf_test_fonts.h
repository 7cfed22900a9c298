#pragma once
// Helpers of the glyph table tests: the glyf and loca of real font files, a
// font file rebuilt around new glyf and loca tables, and big-endian record
// builders for hand-made glyphs.

#include "font/byte_order.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace qlrtest {

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

struct SfntTable {
    uint32_t tag = 0;
    size_t offset = 0, length = 0;
};

// The directory of a font file; empty when it is not a plain sfnt or a table lies outside.
inline std::vector<SfntTable> ReadDirectory(std::span<const uint8_t> font) {
    qlr::BinaryReader r(font);
    r.U32();
    const uint16_t count = r.U16();
    r.Skip(6);
    std::vector<SfntTable> tables;
    for (uint16_t i = 0; i < count && r.ok(); ++i) {
        SfntTable t;
        t.tag = r.U32();
        r.U32();
        t.offset = r.U32();
        t.length = r.U32();
        if (t.offset > font.size() || t.length > font.size() - t.offset)
            return {};
        tables.push_back(t);
    }
    return r.ok() ? tables : std::vector<SfntTable>{};
}

inline std::span<const uint8_t> FindTable(std::span<const uint8_t> font, const char* tag) {
    const uint32_t want = qlr::MakeTag(tag[0], tag[1], tag[2], tag[3]);
    for (const SfntTable& t : ReadDirectory(font))
        if (t.tag == want)
            return font.subspan(t.offset, t.length);
    return {};
}

// What the glyph table of a font file is loaded from.
struct GlyfSource {
    std::vector<uint8_t> file;
    std::span<const uint8_t> glyf, loca;
    int16_t indexToLocFormat = 0;
    uint16_t numGlyphs = 0;
    bool ok = false;
};

inline GlyfSource LoadGlyfSource(const std::string& path) {
    GlyfSource s;
    s.file = ReadFileBytes(path);
    s.glyf = FindTable(s.file, "glyf");
    s.loca = FindTable(s.file, "loca");
    const auto head = FindTable(s.file, "head");
    const auto maxp = FindTable(s.file, "maxp");
    if (s.glyf.empty() || s.loca.empty() || head.size() < 54 || maxp.size() < 6)
        return s;
    s.indexToLocFormat = qlr::ReadS16(&head[50]);
    s.numGlyphs = qlr::ReadU16(&maxp[4]);
    s.ok = true;
    return s;
}

// The font file with its glyf and loca replaced and head's indexToLocFormat set.
inline std::vector<uint8_t> RebuildFont(std::span<const uint8_t> font,
                                        const std::vector<uint8_t>& glyf,
                                        const std::vector<uint8_t>& loca,
                                        int16_t indexToLocFormat) {
    const std::vector<SfntTable> tables = ReadDirectory(font);
    qlr::BinaryWriter w;
    w.Bytes(font.subspan(0, 12));
    const size_t directory = w.size();
    w.Zeros(16 * tables.size());
    for (size_t i = 0; i < tables.size(); ++i) {
        const SfntTable& t = tables[i];
        std::vector<uint8_t> data;
        if (t.tag == qlr::MakeTag('g', 'l', 'y', 'f')) {
            data = glyf;
        } else if (t.tag == qlr::MakeTag('l', 'o', 'c', 'a')) {
            data = loca;
        } else {
            const auto bytes = font.subspan(t.offset, t.length);
            data.assign(bytes.begin(), bytes.end());
            if (t.tag == qlr::MakeTag('h', 'e', 'a', 'd') && data.size() >= 54)
                qlr::WriteU16(&data[50], uint16_t(indexToLocFormat));
        }
        const size_t at = w.size();
        w.Bytes(data);
        w.PadTo4();
        const size_t record = directory + 16 * i;
        w.PatchU32(record, t.tag);
        w.PatchU32(record + 4,
                   qlr::TableChecksum(std::span<const uint8_t>(w.buffer()).subspan(at)));
        w.PatchU32(record + 8, uint32_t(at));
        w.PatchU32(record + 12, uint32_t(data.size()));
    }
    return w.Take();
}

inline bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace qlrtest
