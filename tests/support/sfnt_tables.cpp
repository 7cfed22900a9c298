/*
 * Reads and writes TrueType files as maps from tag to table bytes, and lists installed .ttf fonts
 * with names usable in test names. ReadSfntTables and WriteSfnt go through the qlr BinaryReader
 * and BinaryWriter, so a map read from a file can be written back, sorted by tag.
 */
#include "support/sfnt_tables.h"

#include "font/byte_order.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qlrtest {

namespace fs = std::filesystem;

SfntTables ReadSfntTables(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    qlr::BinaryReader r(file);
    r.U32(); // sfnt version
    const uint16_t count = r.U16();
    // Skips searchRange, entrySelector and rangeShift without checking them.
    r.Skip(6);
    SfntTables tables;
    for (size_t k = 0; k < count && r.ok(); ++k) {
        const std::string tag = qlr::TagToString(r.U32());
        r.U32(); // checksum
        const uint32_t offset = r.U32();
        const uint32_t length = r.U32();
        // The length is compared with what is left after offset rather than summed with it, so
        // large values cannot wrap; one bad record empties the whole result.
        if (r.failed() || offset > file.size() || length > file.size() - offset)
            return {};
        // emplace keeps the first table when a tag repeats.
        tables.emplace(tag,
                       std::vector<uint8_t>(file.begin() + offset, file.begin() + offset + length));
    }
    return r.ok() ? tables : SfntTables{};
}

bool WriteSfnt(const std::string& path, const SfntTables& tables, uint32_t sfntVersion) {
    qlr::BinaryWriter w;
    w.U32(sfntVersion);
    w.U16(uint16_t(tables.size()));
    qlr::SearchParams search;
    qlr::CalcSearchParams(uint32_t(tables.size()), 16, search);
    w.U16(search.searchRange);
    w.U16(search.entrySelector);
    w.U16(search.rangeShift);
    // Records are zeroed first and patched as each table is written; std::map iteration yields
    // them in ascending tag order.
    const size_t directory = w.size();
    w.Zeros(16 * tables.size());
    size_t k = 0;
    for (const auto& [tag, data] : tables) {
        const size_t offset = w.size();
        w.Bytes(data);
        w.PadTo4();
        const size_t record = directory + 16 * k++;
        w.PatchU32(record, qlr::StringToTag(tag));
        // The checksum spans the padded table, while the stored length is the unpadded size.
        w.PatchU32(record + 4,
                   qlr::TableChecksum(std::span(w.buffer()).subspan(offset, w.size() - offset)));
        w.PatchU32(record + 8, uint32_t(offset));
        w.PatchU32(record + 12, uint32_t(data.size()));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(w.buffer().data()), std::streamsize(w.size()));
    return bool(out);
}

std::vector<std::string> AllSystemFonts() {
    std::vector<std::string> fonts;
    std::error_code ec;
    // An error opening or walking the folder ends the loop without reporting, returning what was
    // found so far; sorting gives the same order on every run.
    for (auto it = fs::recursive_directory_iterator("/usr/share/fonts/truetype", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".ttf")
            fonts.push_back(it->path().string());
    }
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

std::string FontTestName(const std::string& path) {
    std::string name = fs::path(path).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace qlrtest
