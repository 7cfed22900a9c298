/*
 * Turns the data kept by the font's undo entries into little-endian byte blocks and back, with one
 * Encode/Decode pair per kind of data. Each decoder reads the same fields in the same order as its
 * encoder writes them, so a change to one must be made in the other. Blocks of fixed-size records
 * are checked against the block size before anything is read. Blocks with counted lists go through
 * RecordCount before each list is sized and must then be used up exactly. A decoder that returns
 * false may already have written part of its output.
 */
#include "font/glyph_undo_blocks.h"

#include "font/little_endian.h"

namespace qlr {

namespace {

// Bytes per encoded component: the glyph index, two offsets and two points at 2 bytes each (10),
// four doubles (32) and one flag byte, so 10 + 32 + 1 = 43.
constexpr size_t kComponentRecordSize = 43;

// Reads count records of recordSize bytes each, as the block's whole content.
bool RecordCount(TLEReader& r, size_t recordSize, uint32_t& count) {
    // Bounds the count by the bytes still left before any vector is sized, so a damaged count
    // cannot ask for a huge allocation. For example, with 20 bytes left and 8-byte records, at
    // most 2 are accepted. For records that carry their own byte payloads, recordSize covers only
    // the fixed part.
    count = r.U32();
    return r.ok() && recordSize > 0 && count <= r.remaining() / recordSize;
}

} // namespace

std::vector<uint8_t> EncodeInts(std::span<const int32_t> values) {
    TLEWriter w;
    w.Reserve(4 * values.size());
    for (int32_t v : values)
        w.S32(v);
    return w.Take();
}

bool DecodeInts(std::span<const uint8_t> block, std::vector<int32_t>& values) {
    // Only whole 4-byte values are accepted: 12 bytes give 3 values, and an empty block gives
    // none.
    if (block.size() % 4 != 0)
        return false;
    TLEReader r(block);
    values.resize(block.size() / 4);
    for (int32_t& v : values)
        v = r.S32();
    return r.ok();
}

std::vector<uint8_t> EncodeInt(int32_t value) {
    TLEWriter w;
    w.S32(value);
    return w.Take();
}

bool DecodeInt(std::span<const uint8_t> block, int32_t& value) {
    // Exactly one value; any other size, empty included, is rejected.
    if (block.size() != 4)
        return false;
    TLEReader r(block);
    value = r.S32();
    return r.ok();
}

std::vector<uint8_t> EncodeEndPoints(std::span<const uint16_t> endPoints) {
    TLEWriter w;
    w.Reserve(2 * endPoints.size());
    for (uint16_t e : endPoints)
        w.U16(e);
    return w.Take();
}

bool DecodeEndPoints(std::span<const uint8_t> block, std::vector<uint16_t>& endPoints) {
    // Each end point takes two bytes, so an odd size cannot be a list of them.
    if (block.size() % 2 != 0)
        return false;
    TLEReader r(block);
    endPoints.resize(block.size() / 2);
    for (uint16_t& e : endPoints)
        e = r.U16();
    return r.ok();
}

std::vector<uint8_t> EncodeComponents(std::span<const TComponent> components) {
    TLEWriter w;
    w.Reserve(kComponentRecordSize * components.size());
    for (const TComponent& c : components) {
        w.U16(c.GlyphIndex);
        w.S16(c.XOffset);
        w.S16(c.YOffset);
        w.F64(c.XScale);
        w.F64(c.YScale);
        w.F64(c.Scale01);
        w.F64(c.Scale10);
        w.U16(c.ParentPoint);
        w.U16(c.ChildPoint);
        // Each boolean takes one bit of the flag byte, low bit first. DecodeComponents tests the
        // same masks, so the two bit assignments must stay paired.
        w.U8(uint8_t((c.ArgsAreXYValues ? 0x01 : 0) | (c.RoundXYToGrid ? 0x02 : 0) |
                     (c.Flag0010 ? 0x04 : 0) | (c.TwoByTwo ? 0x08 : 0) |
                     (c.UseMyMetrics ? 0x10 : 0) | (c.OverlapCompound ? 0x20 : 0) |
                     (c.ScaledComponentOffset ? 0x40 : 0) |
                     (c.UnscaledComponentOffset ? 0x80 : 0)));
    }
    return w.Take();
}

bool DecodeComponents(std::span<const uint8_t> block, std::vector<TComponent>& components) {
    // The records carry no count, so the block must hold whole 43-byte records; 86 bytes decode to
    // two components.
    if (block.size() % kComponentRecordSize != 0)
        return false;
    TLEReader r(block);
    components.resize(block.size() / kComponentRecordSize);
    for (TComponent& c : components) {
        c.GlyphIndex = r.U16();
        c.XOffset = r.S16();
        c.YOffset = r.S16();
        c.XScale = r.F64();
        c.YScale = r.F64();
        c.Scale01 = r.F64();
        c.Scale10 = r.F64();
        c.ParentPoint = r.U16();
        c.ChildPoint = r.U16();
        const uint8_t flags = r.U8();
        c.ArgsAreXYValues = flags & 0x01;
        c.RoundXYToGrid = flags & 0x02;
        c.Flag0010 = flags & 0x04;
        c.TwoByTwo = flags & 0x08;
        c.UseMyMetrics = flags & 0x10;
        c.OverlapCompound = flags & 0x20;
        c.ScaledComponentOffset = flags & 0x40;
        c.UnscaledComponentOffset = flags & 0x80;
    }
    return r.ok();
}

std::vector<uint8_t> EncodeCompositeRest(const TGlyphCompositeData& data) {
    TLEWriter w;
    w.F64(data.XMin);
    w.F64(data.YMin);
    w.F64(data.XMax);
    w.F64(data.YMax);
    // The instructions are written without a length: they run to the end of the block, which
    // DecodeCompositeRest relies on.
    w.Bytes(data.Instructions);
    return w.Take();
}

bool DecodeCompositeRest(std::span<const uint8_t> block, TGlyphCompositeData& data) {
    TLEReader r(block);
    data.XMin = r.F64();
    data.YMin = r.F64();
    data.XMax = r.F64();
    data.YMax = r.F64();
    // The 32 bytes of the box must be present; whatever follows, possibly nothing, is taken as the
    // instructions.
    if (r.failed())
        return false;
    const auto instructions = r.View(r.remaining());
    data.Instructions.assign(instructions.begin(), instructions.end());
    return true;
}

std::vector<uint8_t> EncodeGlyphName(const TNameFormat2& name) {
    TLEWriter w;
    w.U16(name.NameIndex);
    // The text's bytes follow the index directly and fill the rest of the block, so no length is
    // stored.
    w.Bytes({reinterpret_cast<const uint8_t*>(name.Text.data()), name.Text.size()});
    return w.Take();
}

bool DecodeGlyphName(std::span<const uint8_t> block, TNameFormat2& name) {
    TLEReader r(block);
    name.NameIndex = r.U16();
    if (r.failed())
        return false;
    const auto text = r.View(r.remaining());
    name.Text.assign(text.begin(), text.end());
    return true;
}

std::vector<uint8_t> EncodeMappingRestore(const TMappingRestore& restore) {
    TLEWriter w;
    w.U32(uint32_t(restore.Codes.size()));
    for (const auto& c : restore.Codes) {
        w.U16(c.PlatformID);
        w.U16(c.EncodingID);
        w.U32(c.Code);
    }
    w.U32(uint32_t(restore.Variations.size()));
    for (const auto& v : restore.Variations) {
        w.U16(v.PlatformID);
        w.U16(v.EncodingID);
        w.U32(v.Selector);
        w.U32(v.Position);
        w.U32(v.Unicode);
    }
    return w.Take();
}

bool DecodeMappingRestore(std::span<const uint8_t> block, TMappingRestore& restore) {
    TLEReader r(block);
    uint32_t count = 0;
    // Each code record is 8 bytes: two 16-bit IDs and a 32-bit code.
    if (!RecordCount(r, 8, count))
        return false;
    restore.Codes.resize(count);
    for (auto& c : restore.Codes) {
        c.PlatformID = r.U16();
        c.EncodingID = r.U16();
        c.Code = r.U32();
    }
    // Variation records are 16 bytes: two 16-bit IDs and three 32-bit values. The same count
    // variable is reused for this list.
    if (!RecordCount(r, 16, count))
        return false;
    restore.Variations.resize(count);
    for (auto& v : restore.Variations) {
        v.PlatformID = r.U16();
        v.EncodingID = r.U16();
        v.Selector = r.U32();
        v.Position = r.U32();
        v.Unicode = r.U32();
    }
    // Trailing bytes after the second list make the block invalid.
    return r.ok() && r.remaining() == 0;
}

std::vector<uint8_t> EncodeKernRestore(const TKernRestore& restore) {
    TLEWriter w;
    // The dropped flag and the table version come ahead of both counted lists. The decoder reads
    // them before its first count check.
    w.U8(restore.TableDropped ? 1 : 0);
    w.U16(restore.TableVersion);
    w.U32(uint32_t(restore.Subtables.size()));
    for (const auto& s : restore.Subtables) {
        w.U32(s.Index);
        w.U16(s.Version);
        w.U16(s.Coverage);
    }
    w.U32(uint32_t(restore.Pairs.size()));
    for (const auto& p : restore.Pairs) {
        w.U32(p.Subtable);
        w.U16(p.Pair.Left);
        w.U16(p.Pair.Right);
        w.S16(p.Pair.Value);
    }
    return w.Take();
}

bool DecodeKernRestore(std::span<const uint8_t> block, TKernRestore& restore) {
    TLEReader r(block);
    restore.TableDropped = r.U8() != 0;
    restore.TableVersion = r.U16();
    uint32_t count = 0;
    // Subtable records are 8 bytes: a 32-bit index plus two 16-bit fields.
    if (!RecordCount(r, 8, count))
        return false;
    restore.Subtables.resize(count);
    for (auto& s : restore.Subtables) {
        s.Index = r.U32();
        s.Version = r.U16();
        s.Coverage = r.U16();
    }
    // Pair records are 10 bytes: a 32-bit subtable number plus left, right and value at 2 bytes
    // each.
    if (!RecordCount(r, 10, count))
        return false;
    restore.Pairs.resize(count);
    for (auto& p : restore.Pairs) {
        p.Subtable = r.U32();
        p.Pair.Left = r.U16();
        p.Pair.Right = r.U16();
        p.Pair.Value = r.S16();
    }
    return r.ok() && r.remaining() == 0;
}

std::vector<uint8_t> EncodeLayoutRemoval(const TLayoutRemoval& removal) {
    TLEWriter w;
    w.U32(uint32_t(removal.Tables.size()));
    for (const auto& t : removal.Tables) {
        w.U32(t.Slot);
        w.U32(t.Tag);
    }
    w.U32(uint32_t(removal.Encodings.size()));
    for (const auto& e : removal.Encodings) {
        w.U32(e.Position);
        w.U16(e.Encoding.PlatformID);
        w.U16(e.Encoding.EncodingID);
        w.U16(e.Encoding.Format);
        w.U32(e.Encoding.Language);
        // The raw subtable bytes carry a length prefix because more records follow them, unlike
        // the open-ended tails of the composite and name blocks.
        w.U32(uint32_t(e.Encoding.RawSubtable.size()));
        w.Bytes(e.Encoding.RawSubtable);
    }
    w.U32(uint32_t(removal.KernSubtables.size()));
    for (const auto& k : removal.KernSubtables) {
        w.U32(k.Index);
        w.U16(k.Version);
        w.U16(k.Coverage);
        w.U32(uint32_t(k.Bytes.size()));
        w.Bytes(k.Bytes);
    }
    return w.Take();
}

bool DecodeLayoutRemoval(std::span<const uint8_t> block, TLayoutRemoval& removal) {
    TLEReader r(block);
    uint32_t count = 0;
    // Table records are 8 bytes: slot and tag at 4 bytes each.
    if (!RecordCount(r, 8, count))
        return false;
    removal.Tables.resize(count);
    for (auto& t : removal.Tables) {
        t.Slot = r.U32();
        t.Tag = r.U32();
    }
    // 18 is the fixed part of an encoding record: 4 + 2 + 2 + 2 + 4 + 4 for the length. The raw
    // bytes after it are not part of this bound.
    if (!RecordCount(r, 18, count))
        return false;
    removal.Encodings.resize(count);
    for (auto& e : removal.Encodings) {
        e.Position = r.U32();
        e.Encoding.PlatformID = r.U16();
        e.Encoding.EncodingID = r.U16();
        e.Encoding.Format = r.U16();
        e.Encoding.Language = r.U32();
        const auto bytes = r.View(r.U32());
        e.Encoding.RawSubtable.assign(bytes.begin(), bytes.end());
    }
    // Kern subtable records have 12 fixed bytes (4 + 2 + 2 + 4 for the length) ahead of their own
    // bytes.
    if (!RecordCount(r, 12, count))
        return false;
    removal.KernSubtables.resize(count);
    for (auto& k : removal.KernSubtables) {
        k.Index = r.U32();
        k.Version = r.U16();
        k.Coverage = r.U16();
        const auto bytes = r.View(r.U32());
        k.Bytes.assign(bytes.begin(), bytes.end());
    }
    return r.ok() && r.remaining() == 0;
}

} // namespace qlr
