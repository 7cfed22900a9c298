#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qlr {

// Well-known sfnt versions and tags.
constexpr uint32_t kSfntVersionTrueType = 0x00010000;
constexpr uint32_t kSfntVersionApple = 0x74727565;      // 'true'
constexpr uint32_t kSfntVersionPostScript = 0x4F54544F; // 'OTTO'
constexpr uint32_t kSfntCollectionTag = 0x74746366;     // 'ttcf'

constexpr size_t kOffsetTableSize = 12;
constexpr size_t kTableRecordSize = 16;

// One record of the table directory, as read.
struct TTableRecord {
    uint32_t Tag = 0;
    uint32_t Checksum = 0;
    uint32_t Offset = 0;
    uint32_t Length = 0;
};

struct TSfntDirectory {
    uint32_t SfntVersion = 0;
    std::vector<TTableRecord> Records; // in file order
};

enum class TDirectoryStatus {
    Ok,
    TooShort,           // shorter than the offset table or its directory
    TableOutsideFile,   // a record's offset or end lies past the end of the image
    Collection,         // a font collection ('ttcf')
    PostScriptOutlines, // sfnt version 'OTTO'
    UnknownVersion,     // any other version than 0x00010000 or 'true'
};

// Reads and validates the offset table and the directory of a font image:
// a TrueType version, the directory inside the image, then every offset, then
// every table end (all computed without overflow).
TDirectoryStatus ReadSfntDirectory(std::span<const uint8_t> image, TSfntDirectory& out);
// The same over the first bytes of a file of fileSize bytes, so a file is
// checked before the rest of it is read. TooShort also when `head` holds less
// than the directory (DirectorySize says how much that is).
TDirectoryStatus ReadSfntDirectory(std::span<const uint8_t> head, uint64_t fileSize,
                                   TSfntDirectory& out);
// Bytes of the offset table and the directory that the first 12 bytes announce;
// 0 when fewer than 6 bytes are given.
size_t DirectorySize(std::span<const uint8_t> head);

} // namespace qlr
