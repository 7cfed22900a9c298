// Formats 0, 6, 12 and 13, and the choice of the format an encoding is written in.
#include "font/cmap_subtable.h"

#include <algorithm>

namespace qlr::cmap_subtable {

// Sorting only when the order is broken saves work on input that is already sorted. The sort is
// stable, so equal codes keep their input order and std::unique keeps the first of them. For
// example {5:A, 3:B, 5:C} becomes {3:B, 5:A, 5:C} and then {3:B, 5:A}.
void NormaliseMappings(std::vector<TCmapMapping>& mappings) {
    auto byCode = [](const TCmapMapping& a, const TCmapMapping& b) { return a.Code < b.Code; };
    if (!std::is_sorted(mappings.begin(), mappings.end(), byCode))
        std::stable_sort(mappings.begin(), mappings.end(), byCode);
    auto sameCode = [](const TCmapMapping& a, const TCmapMapping& b) { return a.Code == b.Code; };
    mappings.erase(std::unique(mappings.begin(), mappings.end(), sameCode), mappings.end());
}

// The 6-byte header (format, length, language) comes first, then one glyph byte for each code from
// 0 upwards. The budget is charged one unit per mapping before the vector grows.
bool ReadFormat0(BinaryReader r, TCmapEncoding& enc, size_t& budget) {
    r.U16(); // format
    const uint16_t length = r.U16();
    enc.Language = r.U16();
    if (r.failed() || length < 6)
        return false;
    // A length above 262 still maps only 256 codes. A shorter one, e.g. 100, maps codes 0 to 93.
    const size_t count = std::min<size_t>(256, length - 6);
    const auto glyphs = r.View(count);
    if (r.failed() || count > budget)
        return false;
    budget -= count;
    enc.Mappings.resize(count);
    for (size_t code = 0; code < count; ++code)
        enc.Mappings[code] = {uint32_t(code), glyphs[code]};
    return true;
}

bool ReadFormat6(BinaryReader r, TCmapEncoding& enc, size_t& budget) {
    r.U16(); // format
    // The length field is not checked. The glyph array's extent comes from count alone.
    r.U16(); // length
    enc.Language = r.U16();
    const uint32_t firstCode = r.U16();
    const uint32_t count = r.U16();
    const auto glyphs = r.View(2 * size_t(count));
    // The bound keeps every code within 16 bits: first 0xFFF0 with count 0x20 would reach 0x1000F
    // and is refused. Both operands are widened from 16 bits, so the sum cannot wrap.
    if (r.failed() || firstCode + count > 0x10000 || count > budget)
        return false;
    budget -= count;
    enc.Mappings.resize(count);
    for (uint32_t k = 0; k < count; ++k)
        enc.Mappings[k] = {firstCode + k, ReadU16(&glyphs[2 * k])};
    return true;
}

bool ReadFormat12Or13(BinaryReader r, TCmapEncoding& enc, size_t& budget) {
    const uint16_t format = r.U16();
    r.Skip(2); // reserved
    r.U32();   // length
    enc.Language = r.U32();
    const uint32_t groupCount = r.U32();
    // Need confirms that all 12-byte group records are present, so the reads inside the loop
    // cannot run short. Each group costs one unit here and each code it expands to costs one more
    // below.
    if (r.failed() || groupCount > budget || !r.Need(12 * size_t(groupCount)))
        return false;
    budget -= groupCount;
    std::vector<TCmapMapping>& out = enc.Mappings;
    out.clear();
    for (uint32_t g = 0; g < groupCount; ++g) {
        const uint32_t start = r.U32();
        const uint32_t end = r.U32();
        const uint32_t glyph = r.U32();
        // A reversed group is skipped rather than failing the whole subtable.
        if (end < start)
            continue;
        if (end > kMaxCode)
            return false;
        // Because end is at most 0x10FFFF, this cannot wrap.
        const uint32_t count = end - start + 1;
        // In format 12 the glyph rises with the code, so start 0x41, end 0x43, glyph 10 gives 10,
        // 11, 12. Format 13 gives 10 for all three. The last glyph must still fit 16 bits.
        const uint32_t lastGlyph = format == 12 ? glyph + (count - 1) : glyph;
        if (glyph > 0xFFFF || lastGlyph > 0xFFFF || count > budget)
            return false;
        budget -= count;
        for (uint32_t k = 0; k < count; ++k)
            out.push_back({start + k, uint16_t(format == 12 ? glyph + k : glyph)});
    }
    // Groups may overlap or come out of order. Normalising sorts them and keeps the first glyph
    // seen for each code.
    NormaliseMappings(out);
    return true;
}

// The output is always 262 bytes: the header, then one glyph byte for each code 0 to 255, with 0
// for unmapped codes. Any code, glyph or language that is too wide yields an empty buffer, so
// Write can fall back.
std::vector<uint8_t> WriteFormat0(std::span<const TCmapMapping> m, uint32_t language) {
    if (language > 0xFFFF)
        return {};
    for (const TCmapMapping& map : m)
        if (map.Code > 255 || map.Glyph > 255)
            return {};
    BinaryWriter w(262);
    w.U16(0);
    w.U16(262);
    w.U16(uint16_t(language));
    w.Zeros(256);
    for (const TCmapMapping& map : m)
        w.buffer()[6 + map.Code] = uint8_t(map.Glyph);
    return w.Take();
}

std::vector<uint8_t> WriteFormat6(std::span<const TCmapMapping> m, uint32_t language) {
    // The mappings must be ascending, since the first and last entries bound the range. Gaps are
    // written as glyph 0. For example, codes 0x20 and 0x7E give count 95 and length 10 + 190 =
    // 200.
    const uint32_t first = m.empty() ? 0 : m.front().Code;
    const uint32_t count = m.empty() ? 0 : m.back().Code - first + 1;
    const size_t length = 10 + 2 * size_t(count);
    // The 16-bit length allows at most 32762 entries, because 10 + 2 × 32762 = 65534.
    if (language > 0xFFFF || (!m.empty() && m.back().Code > 0xFFFF) || length > 0xFFFF)
        return {};
    BinaryWriter w(length);
    w.U16(6);
    w.U16(uint16_t(length));
    w.U16(uint16_t(language));
    w.U16(uint16_t(first));
    w.U16(uint16_t(count));
    const size_t glyphsAt = w.size();
    w.Zeros(2 * size_t(count));
    for (const TCmapMapping& map : m)
        w.PatchU16(glyphsAt + 2 * (map.Code - first), map.Glyph);
    return w.Take();
}

namespace {

// A run of codes from Start to End inclusive, with Glyph belonging to Start.
struct Group {
    uint32_t Start, End, Glyph;
};

// Groups of consecutive codes; in format 12 their glyphs go up with the code,
// in format 13 they all share one glyph.
std::vector<uint8_t> WriteGroups(uint16_t format, std::span<const TCmapMapping> m,
                                 uint32_t language) {
    std::vector<Group> groups;
    // A mapping extends the last group when its code follows End and its glyph matches. In format
    // 12, (0x41,10), (0x42,11), (0x44,13) gives two groups: 0x41–0x42 from 10 and 0x44 from 13.
    for (size_t k = 0; k < m.size(); ++k) {
        if (!groups.empty()) {
            Group& g = groups.back();
            const uint32_t expected = format == 12 ? g.Glyph + (m[k].Code - g.Start) : g.Glyph;
            if (m[k].Code == g.End + 1 && m[k].Glyph == expected) {
                g.End = m[k].Code;
                continue;
            }
        }
        groups.push_back({m[k].Code, m[k].Code, m[k].Glyph});
    }
    // The size is a 16-byte header plus 12 bytes per group. Unlike formats 0 and 6, the language
    // is written at the full 32 bits.
    const size_t length = 16 + 12 * groups.size();
    BinaryWriter w(length);
    w.U16(format);
    w.U16(0);
    w.U32(uint32_t(length));
    w.U32(language);
    w.U32(uint32_t(groups.size()));
    for (const Group& g : groups) {
        w.U32(g.Start);
        w.U32(g.End);
        w.U32(g.Glyph);
    }
    return w.Take();
}

} // namespace

std::vector<uint8_t> WriteFormat12(std::span<const TCmapMapping> m, uint32_t language) {
    return WriteGroups(12, m, language);
}

std::vector<uint8_t> WriteFormat13(std::span<const TCmapMapping> m, uint32_t language) {
    return WriteGroups(13, m, language);
}

namespace {

// Where a subtable kept as bytes ends: from its own length field where the
// format has one, else at the next subtable (untilNext bytes on).
bool RawLength(BinaryReader r, uint16_t format, size_t untilNext, size_t& length) {
    // Format 2 keeps a 16-bit length after the format. Formats 8 and 10 keep a 32-bit one after
    // format and reserved. Any length must reach at least 4 bytes and stay inside the reader. An
    // untilNext of 0 therefore fails.
    switch (format) {
    case 2:
        r.Skip(2);
        length = r.U16();
        break;
    case 8:
    case 10:
        r.Skip(4);
        length = r.U32();
        break;
    default:
        length = std::min(untilNext, r.size());
        break;
    }
    return r.ok() && length >= 4 && length <= r.size();
}

// The language follows the length field, at offset 4 for format 2 and offset 8 for formats 8 and
// 10. Other raw formats, or buffers too short, give 0.
uint32_t RawLanguage(std::span<const uint8_t> raw, uint16_t format) {
    if (format == 2 && raw.size() >= 6)
        return ReadU16(&raw[4]);
    if ((format == 8 || format == 10) && raw.size() >= 12)
        return ReadU32(&raw[8]);
    return 0;
}

} // namespace

bool Read(std::span<const uint8_t> table, uint32_t offset, uint32_t rawEnd, TCmapEncoding& enc,
          size_t& budget) {
    const BinaryReader r = BinaryReader(table).SubFrom(offset);
    // The format is read through a copy, so r still starts at the subtable and each reader reads
    // the format itself.
    BinaryReader peek = r;
    enc.Format = peek.U16();
    if (r.failed() || peek.failed())
        return false;
    // Every field is cleared so that nothing from an earlier read survives into the new format.
    enc.Mappings.clear();
    enc.VariationSelectors.clear();
    enc.RawSubtable.clear();
    enc.Language = 0;
    switch (enc.Format) {
    case 0:
        return ReadFormat0(r, enc, budget);
    case 4:
        return ReadFormat4(r, enc, budget);
    case 6:
        return ReadFormat6(r, enc, budget);
    case 12:
    case 13:
        return ReadFormat12Or13(r, enc, budget);
    case 14:
        return ReadFormat14(r, enc, budget);
    default:
        break;
    }
    size_t length = 0;
    if (!RawLength(r, enc.Format, rawEnd > offset ? rawEnd - offset : 0, length))
        return false;
    // Raw bytes cost one unit per 8 bytes plus one, so 100 bytes cost 13 units.
    if (length / 8 + 1 > budget)
        return false;
    budget -= length / 8 + 1;
    const auto bytes = r.span().first(length);
    enc.RawSubtable.assign(bytes.begin(), bytes.end());
    enc.Language = RawLanguage(bytes, enc.Format);
    return true;
}

std::vector<uint8_t> Write(const TCmapEncoding& enc) {
    const auto& m = enc.Mappings;
    // The last mapping holds the highest code only because Mappings is ascending.
    const bool codesUpTo255 = m.empty() || m.back().Code <= 255;
    std::vector<uint8_t> out;
    switch (enc.Format) {
    case 0:
        out = WriteFormat0(m, enc.Language);
        // Format 0 may fail on a glyph or language above its limits even when every code fits. In
        // that case format 6 is tried. Codes above 255 go straight on to format 4.
        if (out.empty() && codesUpTo255)
            out = WriteFormat6(m, enc.Language);
        break;
    case 6:
        out = WriteFormat6(m, enc.Language);
        break;
    case 4:
        break;
    case 12:
        return WriteFormat12(m, enc.Language);
    case 13:
        return WriteFormat13(m, enc.Language);
    case 14:
        return WriteFormat14(enc.VariationSelectors);
    default:
        return enc.RawSubtable;
    }
    // An empty result means that format could not hold the mappings. Format 12 comes last because
    // it always produces at least its 16-byte header.
    if (out.empty())
        out = WriteFormat4(m, enc.Language);
    if (out.empty())
        out = WriteFormat12(m, enc.Language);
    return out;
}

uint16_t WrittenFormat(const TCmapEncoding& enc) {
    if (enc.IsKeptRaw())
        return enc.Format;
    // The only way to learn the format is to serialise and read back the leading 16-bit field. An
    // empty result falls back to the stored format.
    const std::vector<uint8_t> bytes = Write(enc);
    return bytes.size() >= 2 ? ReadU16(bytes.data()) : enc.Format;
}

} // namespace qlr::cmap_subtable
