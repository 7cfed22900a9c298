/*
 * Parses and bounds-checks the offset table and table directory at the start of a font file,
 * reporting problems as a status value. The overload that takes a file size works on the leading
 * bytes alone. A caller can therefore read DirectorySize bytes first and reject a file before
 * reading the rest of it.
 */
#include "font/sfnt_directory.h"

#include "font/byte_order.h"

namespace qlr {

size_t DirectorySize(std::span<const uint8_t> head) {
    if (head.size() < 6)
        return 0;
    // numTables sits at byte 4; 10 tables give 12 + 160 = 172 bytes.
    return kOffsetTableSize + kTableRecordSize * ReadU16(head.data() + 4);
}

TDirectoryStatus ReadSfntDirectory(std::span<const uint8_t> head, uint64_t fileSize,
                                   TSfntDirectory& out) {
    out = {};
    BinaryReader r(head);
    const uint32_t version = r.U32();
    // A file under 12 bytes is TooShort even when head holds the four version bytes.
    if (r.failed() || fileSize < kOffsetTableSize)
        return TDirectoryStatus::TooShort;
    if (version == kSfntCollectionTag)
        return TDirectoryStatus::Collection;
    if (version == kSfntVersionPostScript)
        return TDirectoryStatus::PostScriptOutlines;
    // Anything else is not a TrueType font; twelve zero bytes are no empty font.
    if (version != kSfntVersionTrueType && version != kSfntVersionApple)
        return TDirectoryStatus::UnknownVersion;
    const uint16_t numTables = r.U16();
    r.Skip(6); // searchRange, entrySelector, rangeShift: rebuilt when writing
    // Computed in 64 bits, then checked against both the file size and the bytes actually given in
    // head.
    const uint64_t directoryEnd = kOffsetTableSize + uint64_t(numTables) * kTableRecordSize;
    if (r.failed() || directoryEnd > fileSize || !r.Need(size_t(numTables) * kTableRecordSize))
        return TDirectoryStatus::TooShort;
    out.SfntVersion = version;
    out.Records.resize(numTables);
    for (TTableRecord& rec : out.Records) {
        rec.Tag = r.U32();
        rec.Checksum = r.U32();
        rec.Offset = r.U32();
        rec.Length = r.U32();
    }
    for (const TTableRecord& rec : out.Records)
        if (rec.Offset > fileSize)
            return TDirectoryStatus::TableOutsideFile;
    // Offset plus length is summed in 64 bits, so an end past 4 GiB is caught rather than
    // wrapping.
    for (const TTableRecord& rec : out.Records)
        if (uint64_t(rec.Offset) + rec.Length > fileSize)
            return TDirectoryStatus::TableOutsideFile;
    return TDirectoryStatus::Ok;
}

TDirectoryStatus ReadSfntDirectory(std::span<const uint8_t> image, TSfntDirectory& out) {
    return ReadSfntDirectory(image, image.size(), out);
}

} // namespace qlr
