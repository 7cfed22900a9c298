#include "font/sfnt_directory.h"

#include "font/byte_order.h"

namespace qlr {

TDirectoryStatus ReadSfntDirectory(std::span<const uint8_t> image, TSfntDirectory& out) {
    out = {};
    BinaryReader r(image);
    const uint32_t version = r.U32();
    if (r.failed())
        return TDirectoryStatus::TooShort;
    if (version == kSfntCollectionTag)
        return TDirectoryStatus::Collection;
    if (version == kSfntVersionPostScript)
        return TDirectoryStatus::PostScriptOutlines;
    const uint16_t numTables = r.U16();
    r.Skip(6); // searchRange, entrySelector, rangeShift: rebuilt when writing
    if (r.failed() || !r.Need(size_t(numTables) * kTableRecordSize))
        return TDirectoryStatus::TooShort;
    out.SfntVersion = version;
    out.Records.resize(numTables);
    for (TTableRecord& rec : out.Records) {
        rec.Tag = r.U32();
        rec.Checksum = r.U32();
        rec.Offset = r.U32();
        rec.Length = r.U32();
    }
    const uint64_t size = image.size();
    for (const TTableRecord& rec : out.Records)
        if (rec.Offset > size)
            return TDirectoryStatus::TableOutsideFile;
    for (const TTableRecord& rec : out.Records)
        if (uint64_t(rec.Offset) + rec.Length > size)
            return TDirectoryStatus::TableOutsideFile;
    return TDirectoryStatus::Ok;
}

} // namespace qlr
