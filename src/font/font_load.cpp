#include "font/byte_order.h"
#include "font/font.h"
#include "font/table_tags.h"
#include "platform/file_io.h"
#include "platform/user_messages.h"

#include <exception>
#include <functional>
#include <new>
#include <string>
#include <type_traits>

namespace qlr {

namespace {

const char kCorruptedFile[] = "Corrupted TrueType Font File: ";
const char kOldFormatWarning[] = "The Quillara does not support this old TrueType font format.\n"
                                 "But you are allowed to perform certain operations.";
const char kCollectionRefused[] =
    "This file is a TrueType font collection (.ttc), which Quillara cannot open: ";
const char kPostScriptRefused[] =
    "This font has PostScript outlines (OpenType CFF), which Quillara cannot open: ";

std::string WithName(const char* text, const std::string& name) {
    return name.empty() ? std::string(text) : std::string(text) + "\n" + name;
}

// Which directory records have been taken apart, and the bytes of each.
class TableSource {
public:
    TableSource(std::span<const uint8_t> image, const std::vector<TTableRecord>& records)
        : image_(image), records_(records), parsed_(records.size(), false) {}

    // Index of the first record with the tag that has bytes, or -1. An empty
    // record carries no table, so it does not hide a real one after it.
    int First(uint32_t tag) const {
        for (size_t i = 0; i < records_.size(); ++i)
            if (records_[i].Tag == tag && records_[i].Length > 0)
                return int(i);
        return -1;
    }
    std::span<const uint8_t> Bytes(int index) const {
        const TTableRecord& r = records_[size_t(index)];
        return image_.subspan(r.Offset, r.Length); // validated against the image
    }
    void MarkParsed(int index) { parsed_[size_t(index)] = true; }
    bool IsParsed(size_t index) const { return parsed_[index]; }

    // Parses the first record with the tag; a parser that fails or throws leaves
    // the record to be kept as read. True when the table was taken apart.
    bool Parse(uint32_t tag, const std::function<bool(std::span<const uint8_t>)>& parser) {
        const int index = First(tag);
        if (index < 0)
            return false;
        bool ok = false;
        try {
            ok = parser(Bytes(index));
        } catch (const std::exception&) {
            ok = false;
        }
        if (ok)
            MarkParsed(index);
        return ok;
    }

private:
    std::span<const uint8_t> image_;
    const std::vector<TTableRecord>& records_;
    std::vector<bool> parsed_;
};

template <typename Table, typename... Args>
std::unique_ptr<Table> ParseTable(std::span<const uint8_t> bytes, Args&&... args) {
    auto table = std::make_unique<Table>();
    if (!table->LoadFromBuffer(bytes, std::forward<Args>(args)...))
        return nullptr;
    return table;
}

// A kern table without subtables or a gasp table without ranges would be
// written as nothing; such a table is kept as read instead, so no bytes of the
// file are lost and a saved file loads into the same tables again.
template <typename Table>
bool HoldsNothing(const Table&) {
    return false;
}
bool HoldsNothing(const TFTkern& kern) {
    return kern.GetSubTableCount() == 0;
}
bool HoldsNothing(const TFTGasp& gasp) {
    return gasp.GetRangeCount() == 0;
}

} // namespace

bool TFTfont::LoadFromFile(const std::string& fileName) {
    std::vector<uint8_t> image;
    int error = 0;
    if (!ReadWholeFile(fileName, image, error)) {
        Messages().Information(WithName(kCorruptedFile, fileName));
        return false;
    }
    if (!LoadImage(image, fileName))
        return false;
    FileSize = int64_t(image.size());
    return true;
}

bool TFTfont::LoadFromMemory(std::span<const uint8_t> image, const std::string& displayName) {
    return LoadImage(image, displayName);
}

bool TFTfont::LoadImage(std::span<const uint8_t> image, const std::string& displayName) {
    TSfntDirectory dir;
    switch (ReadSfntDirectory(image, dir)) {
    case TDirectoryStatus::Ok:
        break;
    case TDirectoryStatus::Collection:
        Messages().Information(WithName(kCollectionRefused, displayName));
        return false;
    case TDirectoryStatus::PostScriptOutlines:
        Messages().Information(WithName(kPostScriptRefused, displayName));
        return false;
    case TDirectoryStatus::TooShort:
    case TDirectoryStatus::TableOutsideFile:
        Messages().Information(WithName(kCorruptedFile, displayName));
        return false;
    }
    SfntVersion = dir.SfntVersion;
    directory_ = std::move(dir.Records);
    try {
        ParseTables(image);
    } catch (const std::exception&) {
        // Out of memory while keeping the tables: refuse the font rather than
        // open a part of it.
        Messages().Information(WithName(kCorruptedFile, displayName));
        return false;
    }
    if (!HasOS2)
        Messages().Warning(kOldFormatWarning);
    return true;
}

void TFTfont::ParseTables(std::span<const uint8_t> image) {
    // A font object is meant to be loaded once; a second load starts afresh.
    for (bool* present : {&HasOS2, &HasCmap, &HasGasp, &HasGlyf, &HasHead, &HasHhea, &HasHmtx,
                          &HasKern, &HasMaxp, &HasName, &HasPost})
        *present = false;
    BuildTableInfoLists();
    TableSource source(image, directory_);

    // Fixed order: OS/2, cmap, gasp, head, hhea, kern, maxp, name, post, glyf with
    // loca, hmtx. post, glyf and hmtx need values from the tables before them.
    const auto parse = [&source](uint32_t tag, auto& table, auto&&... args) {
        return source.Parse(tag, [&](std::span<const uint8_t> b) {
            using Table = typename std::remove_reference_t<decltype(table)>::element_type;
            table = ParseTable<Table>(b, args...);
            if (table && HoldsNothing(*table))
                table = nullptr;
            return table != nullptr;
        });
    };
    HasOS2 = parse(kTagOS2, OS2);
    HasCmap = parse(kTagCmap, Cmap);
    HasGasp = parse(kTagGasp, Gasp);
    HasHead = parse(kTagHead, Head);
    HasHhea = parse(kTagHhea, Hhea);
    HasKern = parse(kTagKern, Kern);
    HasMaxp = parse(kTagMaxp, Maxp);
    HasName = parse(kTagName, Name);
    // Without maxp the names are read as they are; with it, for its glyph count.
    HasPost = parse(kTagPost, Post, HasMaxp ? int(Maxp->NumGlyphs) : -1);
    // glyf and loca are read together, with head's loca format and maxp's glyph
    // count; without either (or without loca) both are kept as read.
    LoadProblems.clear();
    const int glyf = source.First(kTagGlyf), loca = source.First(kTagLoca);
    if (glyf >= 0 && (loca < 0 || !HasHead || !HasMaxp)) {
        LoadProblems.push_back(loca < 0   ? "glyf: the font has no loca table"
                               : !HasHead ? "glyf: the font header (head) could not be read"
                                          : "glyf: the maximum profile (maxp) could not be read");
    } else if (glyf >= 0) {
        auto table = std::make_unique<TFTglyf>();
        bool ok = false;
        std::string reason = "the glyph data or its loca index is damaged";
        try {
            ok = table->LoadFromBuffer(source.Bytes(glyf), source.Bytes(loca),
                                       Head->IndexToLocFormat, Maxp->NumGlyphs);
        } catch (const std::bad_alloc&) {
            reason = "not enough memory";
        } catch (const std::exception&) {
            ok = false;
        }
        if (ok) {
            Glyf = std::move(table);
            HasGlyf = true;
            source.MarkParsed(glyf);
            source.MarkParsed(loca);
        } else {
            LoadProblems.push_back("glyf: " + reason);
        }
    }
    // Without hhea and maxp there is no count to expand hmtx with: kept as read.
    if (HasHhea && HasMaxp)
        HasHmtx = parse(kTagHmtx, Hmtx, Hhea->NumberOfHMetrics, Maxp->NumGlyphs);

    // Everything else, and every table that could not be taken apart, is kept
    // byte for byte. A record without bytes carries nothing to keep.
    uint32_t count = 0;
    for (bool present :
         {HasOS2, HasCmap, HasGasp, HasHead, HasHhea, HasHmtx, HasKern, HasMaxp, HasName, HasPost})
        count += present ? 1 : 0;
    count += HasGlyf ? 2 : 0;
    UnknownTables.clear();
    for (size_t i = 0; i < directory_.size(); ++i) {
        TableSupported[i] = source.IsParsed(i) ? "True" : "False";
        if (source.IsParsed(i) || directory_[i].Length == 0)
            continue;
        UnknownTables.emplace_back(directory_[i].Tag, source.Bytes(int(i)));
        ++count;
    }
    NumTables = uint16_t(count);
}

} // namespace qlr
