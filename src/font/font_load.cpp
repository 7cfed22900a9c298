#include "font/byte_order.h"
#include "font/decode_budget.h"
#include "font/font.h"
#include "font/table_tags.h"
#include "platform/file_io.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <functional>
#include <new>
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
const char kNotTrueType[] = "This file is not a TrueType font: ";
const char kFileMissing[] = "This file does not exist: ";
const char kFileUnreadable[] = "This file cannot be read: ";
const char kFileTooLarge[] = "This file is larger than the 4 GB a TrueType font can hold: ";
const char kTooCostly[] =
    "This font cannot be opened: its tables would take far more memory than the size of the "
    "file justifies: ";

// The offsets of a TrueType file are 32 bits wide.
constexpr uint64_t kMaxFontFileSize = uint64_t(1) << 32;

std::string WithName(const char* text, const std::string& name) {
    return name.empty() ? std::string(text) : std::string(text) + "\n" + name;
}

std::string ReadErrorMessage(const std::string& fileName, const TReadError& error) {
    if (error.Problem == TReadProblem::System && error.Errno == ENOENT)
        return WithName(kFileMissing, fileName);
    return WithName(kFileUnreadable, fileName) + "\n" + error.Text();
}

// What a table that is kept as read says when its parser gives no reason.
const char kMalformed[] = "its data could not be read.";
const char kOutOfMemory[] = "there was not enough memory to read it.";

// Which directory records have been taken apart, and the bytes of each.
class TableSource {
public:
    TableSource(std::span<const uint8_t> image, const std::vector<TTableRecord>& records,
                std::vector<TLoadProblem>& problems)
        : image_(image), records_(records), parsed_(records.size(), false), problems_(problems) {}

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

    // Runs a parser over the bytes of record `index`; one that fails or throws
    // leaves the record to be kept as read, noted with its reason.
    template <typename Parser>
    bool Run(uint32_t tag, int index, Parser&& parser) {
        std::string why;
        bool ok = false;
        try {
            ok = parser(Bytes(index), why);
        } catch (const std::bad_alloc&) {
            why = kOutOfMemory;
        } catch (const std::exception&) {
            ok = false;
        }
        if (ok) {
            MarkParsed(index);
            return true;
        }
        problems_.push_back({TagToString(tag), why.empty() ? kMalformed : why});
        return false;
    }
    // Parses the first record with the tag; true when the table was taken apart.
    template <typename Parser>
    bool Parse(uint32_t tag, Parser&& parser) {
        const int index = First(tag);
        return index >= 0 && Run(tag, index, std::forward<Parser>(parser));
    }

private:
    std::span<const uint8_t> image_;
    const std::vector<TTableRecord>& records_;
    std::vector<bool> parsed_;
    std::vector<TLoadProblem>& problems_;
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

// The memory a parsed table holds beyond its fixed fields, charged to the
// font's budget once it is read (the readers themselves keep it bounded).
template <typename Table>
uint64_t HeldBytes(const Table&) {
    return 0;
}
uint64_t HeldBytes(const TFTcmap& cmap) {
    uint64_t bytes = 0;
    for (const TCmapEncoding& e : cmap.Encodings()) {
        bytes +=
            sizeof(TCmapEncoding) + e.Mappings.size() * sizeof(TCmapMapping) + e.RawSubtable.size();
        for (const TUvsSelector& v : e.VariationSelectors)
            bytes += sizeof(TUvsSelector) + v.DefaultRanges.size() * sizeof(TUvsRange) +
                     v.NonDefaultMappings.size() * sizeof(TUvsMapping);
    }
    return bytes;
}
uint64_t HeldBytes(const TFTpost& post) {
    uint64_t bytes = 0;
    for (int g = 1;; ++g) {
        TNameFormat2 name;
        if (!post.GetGlyphName(g, name))
            break;
        bytes += sizeof(TNameFormat2) + name.Text.size();
    }
    return bytes;
}

} // namespace

bool TFTfont::LoadFromFile(const std::string& fileName) {
    // The header and the directory are read and checked first: a file that is
    // no TrueType font, or whose tables lie outside it, is refused before the
    // rest of it is read.
    TInputFile file;
    TReadError error;
    if (!file.Open(fileName, error)) {
        Messages().Information(ReadErrorMessage(fileName, error));
        return false;
    }
    if (file.Size() >= kMaxFontFileSize) {
        Messages().Information(WithName(kFileTooLarge, fileName));
        return false;
    }
    std::vector<uint8_t> image(size_t(std::min<uint64_t>(file.Size(), kOffsetTableSize)));
    if (!file.ReadAt(0, image, error)) {
        Messages().Information(ReadErrorMessage(fileName, error));
        return false;
    }
    const size_t directorySize = DirectorySize(image);
    if (directorySize > image.size() && directorySize <= file.Size()) {
        image.resize(directorySize);
        if (!file.ReadAt(kOffsetTableSize, std::span(image).subspan(kOffsetTableSize), error)) {
            Messages().Information(ReadErrorMessage(fileName, error));
            return false;
        }
    }
    TSfntDirectory dir;
    const TDirectoryStatus status = ReadSfntDirectory(image, file.Size(), dir);
    if (status != TDirectoryStatus::Ok) {
        ShowDirectoryProblem(status, fileName);
        return false;
    }
    const size_t head = image.size();
    image.resize(size_t(file.Size()));
    if (!file.ReadAt(head, std::span(image).subspan(head), error)) {
        Messages().Information(ReadErrorMessage(fileName, error));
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

void TFTfont::ShowDirectoryProblem(TDirectoryStatus status, const std::string& displayName) {
    switch (status) {
    case TDirectoryStatus::Ok:
        break;
    case TDirectoryStatus::Collection:
        Messages().Information(WithName(kCollectionRefused, displayName));
        break;
    case TDirectoryStatus::PostScriptOutlines:
        Messages().Information(WithName(kPostScriptRefused, displayName));
        break;
    case TDirectoryStatus::UnknownVersion:
        Messages().Information(WithName(kNotTrueType, displayName));
        break;
    case TDirectoryStatus::TooShort:
    case TDirectoryStatus::TableOutsideFile:
        Messages().Information(WithName(kCorruptedFile, displayName));
        break;
    }
}

bool TFTfont::LoadImage(std::span<const uint8_t> image, const std::string& displayName) {
    TSfntDirectory dir;
    const TDirectoryStatus status = ReadSfntDirectory(image, dir);
    if (status != TDirectoryStatus::Ok) {
        ShowDirectoryProblem(status, displayName);
        return false;
    }
    SfntVersion = dir.SfntVersion;
    directory_ = std::move(dir.Records);
    TDecodeBudget budget(image.size());
    bool withinBudget = false;
    try {
        withinBudget = ParseTables(image, budget);
    } catch (const std::exception&) {
        // Out of memory while keeping the tables: refuse the font rather than
        // open a part of it.
        Messages().Information(WithName(kCorruptedFile, displayName));
        return false;
    }
    if (!withinBudget) {
        Messages().Information(WithName(kTooCostly, displayName));
        return false;
    }
    if (!HasOS2)
        Messages().Warning(kOldFormatWarning);
    return true;
}

bool TFTfont::ParseTables(std::span<const uint8_t> image, TDecodeBudget& budget) {
    // A font object is meant to be loaded once; a second load starts afresh.
    for (bool* present : {&HasOS2, &HasCmap, &HasGasp, &HasGlyf, &HasHead, &HasHhea, &HasHmtx,
                          &HasKern, &HasMaxp, &HasName, &HasPost})
        *present = false;
    LoadProblems.clear();
    BuildTableInfoLists();
    TableSource source(image, directory_, LoadProblems);

    // Fixed order: OS/2, cmap, gasp, head, hhea, kern, maxp, name, post, glyf with
    // loca, hmtx. post, glyf and hmtx need values from the tables before them.
    const auto parse = [&source, &budget](uint32_t tag, auto& table, auto&&... args) {
        return source.Parse(tag, [&](std::span<const uint8_t> b, std::string& why) {
            using Table = typename std::remove_reference_t<decltype(table)>::element_type;
            table = ParseTable<Table>(b, args...);
            if (table && HoldsNothing(*table)) {
                table = nullptr;
                why = "it holds nothing that could be written back.";
            }
            if (table && !budget.Charge(HeldBytes(*table))) {
                table = nullptr;
                why = "it would take more memory than the size of the file justifies.";
            }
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
    HasName = source.Parse(kTagName, [&](std::span<const uint8_t> b, std::string& why) {
        const uint64_t before = budget.Left();
        auto table = std::make_unique<TFTname>();
        if (!table->LoadFromBuffer(b, budget, why)) {
            budget.Refund(before - budget.Left());
            return false;
        }
        Name = std::move(table);
        return true;
    });
    // Without maxp the names are read as they are; with it, for its glyph count.
    HasPost = parse(kTagPost, Post, HasMaxp ? int(Maxp->NumGlyphs) : -1);
    // glyf and loca are read together, with head's loca format and maxp's glyph
    // count; without either (or without loca) both are kept as read.
    const int glyf = source.First(kTagGlyf), loca = source.First(kTagLoca);
    if (glyf >= 0 && !(HasHead && HasMaxp && loca >= 0))
        LoadProblems.push_back(
            {"glyf", loca < 0 ? "the font has no glyph locations (loca)."
                              : "it needs the font header and the maximum profile, and one of "
                                "them is missing or could not be read."});
    if (HasHead && HasMaxp) {
        if (glyf >= 0 && loca >= 0) {
            HasGlyf = source.Run(kTagGlyf, glyf, [&](std::span<const uint8_t> b, std::string& why) {
                const uint64_t before = budget.Left();
                auto table = std::make_unique<TFTglyf>();
                if (!table->LoadFromBuffer(b, source.Bytes(loca), Head->IndexToLocFormat,
                                           Maxp->NumGlyphs, &budget, &why)) {
                    budget.Refund(before - budget.Left());
                    return false;
                }
                Glyf = std::move(table);
                return true;
            });
            if (HasGlyf)
                source.MarkParsed(loca);
        }
    }
    // Without hhea and maxp there is no count to expand hmtx with: kept as read.
    if (HasHhea && HasMaxp)
        HasHmtx = parse(kTagHmtx, Hmtx, Hhea->NumberOfHMetrics, Maxp->NumGlyphs);
    else if (source.First(kTagHmtx) >= 0)
        LoadProblems.push_back({"hmtx", "it needs the horizontal header and the maximum "
                                        "profile, and one of them is missing or could not be "
                                        "read."});

    // Everything else, and every table that could not be taken apart, is kept
    // byte for byte. A record without bytes carries nothing to keep. Records
    // may share their bytes, so each copy is charged: a few kilobytes of
    // directory must not keep one megabyte thousands of times.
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
        if (!budget.Charge(sizeof(TFTunknown) + directory_[i].Length))
            return false;
        UnknownTables.emplace_back(directory_[i].Tag, source.Bytes(int(i)));
        ++count;
    }
    NumTables = uint16_t(count);
    return true;
}

} // namespace qlr
