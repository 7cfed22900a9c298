/*
 * Loads raw sfnt table bytes into the font library's class for a tag and gets two results from
 * that one load: a text of the decoded content and the bytes the class saves again. LoadAndSave
 * picks the class by tag and hands a loading lambda to Run. Run loads into a fresh table object
 * and, on success, pairs Describe's text with SaveToBuffer's bytes. DescribeTable and ResaveTable
 * each return one half of that pair. Unknown tags and refused bytes give nullopt. Only post needs
 * a glyph count, which NumGlyphsOf reads from maxp.
 */
#include "support/table_models.h"

#include "font/byte_order.h"
#include "font/cmap.h"
#include "font/gasp.h"
#include "font/kern.h"
#include "font/name.h"
#include "font/os2.h"
#include "font/post.h"

#include <algorithm>
#include <sstream>
#include <tuple>

namespace qlrtest {

namespace {

// Two lowercase digits per byte, high nibble first: 0x3A gives "3a" and {0x01, 0xff} gives "01ff".
// An empty span gives an empty string.
std::string Hex(std::span<const uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// For each encoding, in the order the class lists them, writes the header, the raw subtable in
// hex, every code>glyph mapping and then each variation selector with its default ranges and
// non-default mappings.
std::string Describe(const qlr::TFTcmap& t) {
    std::ostringstream s;
    s << "version " << t.Version << "\n";
    for (const qlr::TCmapEncoding& e : t.Encodings()) {
        s << "encoding " << e.PlatformID << " " << e.EncodingID << " format " << e.Format
          << " language " << e.Language << " raw " << Hex(e.RawSubtable) << "\n";
        for (const qlr::TCmapMapping& m : e.Mappings)
            s << m.Code << ">" << m.Glyph << " ";
        for (const qlr::TUvsSelector& v : e.VariationSelectors) {
            s << "\nselector " << v.VarSelector << ":";
            for (const qlr::TUvsRange& r : v.DefaultRanges)
                s << " d" << r.StartUnicode << "+" << int(r.AdditionalCount);
            for (const qlr::TUvsMapping& m : v.NonDefaultMappings)
                s << " " << m.Unicode << ">" << m.Glyph;
        }
        s << "\n";
    }
    return s.str();
}

std::string Describe(const qlr::TFTname& t) {
    std::ostringstream s;
    s << "format " << t.Format << "\n";
    for (const qlr::TNameRecord& r : t.Records())
        s << r.PlatformID << " " << r.EncodingID << " " << r.LanguageID << " " << r.NameID << " "
          << Hex(r.Bytes) << "\n";
    // Language tags follow the records, in index order.
    for (int k = 0; k < t.GetLangTagCount(); ++k)
        s << "tag " << t.GetLangTag(k) << "\n";
    return s.str();
}

std::string Describe(const qlr::TFTpost& t) {
    std::ostringstream s;
    // std::hex applies only to Version and ItalicAngle; std::dec switches back before the
    // remaining fields.
    s << std::hex << t.Version << " " << t.ItalicAngle << std::dec << " " << t.UnderlinePosition
      << " " << t.UnderlineThickness << " " << t.IsFixedPitch << " " << t.MinMemType42 << " "
      << t.MaxMemType42 << " " << t.MinMemType1 << " " << t.MaxMemType1 << "\n";
    // Custom indices are renumbered on writing; what names a glyph is its text.
    for (const qlr::TNameFormat2& e : t.Entries())
        s << (e.NameIndex < qlr::TFTpost::kFirstCustomIndex ? std::to_string(e.NameIndex)
                                                            : "custom")
          << ":" << e.Text << "\n";
    return s.str();
}

// Format-0 pairs from all subtables are merged and sorted before printing, so the text is the same
// however the pairs are divided among subtables. Subtables of any other format are printed as raw
// hex, in subtable order.
std::string Describe(const qlr::TFTkern& t) {
    std::vector<std::tuple<uint16_t, uint16_t, uint16_t, int16_t>> pairs;
    std::ostringstream s;
    s << "version " << t.Version << "\n";
    for (int k = 0; k < t.GetSubTableCount(); ++k) {
        const qlr::TKerningSubTable& sub = *t.GetSubTable(k);
        if (sub.SubtableFormat != 0) {
            s << "raw " << Hex(sub.RawBytes) << "\n";
            continue;
        }
        for (const qlr::TqlrKerningPair& p : sub.Pairs())
            pairs.emplace_back(sub.Coverage(), p.Left, p.Right, p.Value);
    }
    // Tuples sort lexicographically: by coverage, then left glyph, then right glyph, then value.
    // For example, (1,5,2,-40) comes before (1,5,9,10).
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [coverage, left, right, value] : pairs)
        s << coverage << ":" << left << "," << right << "=" << value << "\n";
    return s.str();
}

// One MaxPPEM:Behavior line per range, in table order.
std::string Describe(const qlr::TFTGasp& t) {
    std::ostringstream s;
    s << "version " << t.Version << "\n";
    for (int k = 0; k < t.GetRangeCount(); ++k)
        s << t.GetRange(k).MaxPPEM << ":" << t.GetRange(k).Behavior << "\n";
    return s.str();
}

std::string Describe(const qlr::TFTos_2& t) {
    // Every field is written at its version's length, so the bytes describe it.
    return Hex(t.SaveToBuffer());
}

// Table must be default-constructible and offer SaveToBuffer, and a Describe overload must exist
// for it. The load callable returns false to refuse the bytes, and Run then returns nullopt
// without saving.
template <typename Table, typename Load>
std::optional<std::pair<std::string, std::vector<uint8_t>>> Run(Load load) {
    Table table;
    if (!load(table))
        return std::nullopt;
    return std::make_pair(Describe(table), table.SaveToBuffer());
}

// Tags are matched exactly and case-sensitively, so "OS/2" needs its slash and capitals. Any other
// tag gives nullopt.
std::optional<std::pair<std::string, std::vector<uint8_t>>>
LoadAndSave(const std::string& tag, std::span<const uint8_t> bytes, int numGlyphs) {
    if (tag == "cmap")
        return Run<qlr::TFTcmap>([&](auto& t) { return t.LoadFromBuffer(bytes); });
    if (tag == "name")
        return Run<qlr::TFTname>([&](auto& t) { return t.LoadFromBuffer(bytes); });
    if (tag == "OS/2")
        return Run<qlr::TFTos_2>([&](auto& t) { return t.LoadFromBuffer(bytes); });
    if (tag == "post")
        return Run<qlr::TFTpost>([&](auto& t) { return t.LoadFromBuffer(bytes, numGlyphs); });
    if (tag == "kern")
        return Run<qlr::TFTkern>([&](auto& t) { return t.LoadFromBuffer(bytes); });
    if (tag == "gasp")
        return Run<qlr::TFTGasp>([&](auto& t) { return t.LoadFromBuffer(bytes); });
    return std::nullopt;
}

} // namespace

// These are the same six tags LoadAndSave handles. The fixed order here also sets the order in
// which callers visit and report tables.
const std::vector<std::string>& ModelTableTags() {
    static const std::vector<std::string> tags = {"cmap", "name", "OS/2", "post", "kern", "gasp"};
    return tags;
}

// numGlyphs is the 16-bit field at byte offset 4, after maxp's 4-byte version. A table shorter
// than 6 bytes cannot hold it, so -1 is returned.
int NumGlyphsOf(const SfntTables& tables) {
    const auto it = tables.find("maxp");
    if (it == tables.end() || it->second.size() < 6)
        return -1;
    return qlr::ReadU16(&it->second[4]);
}

std::optional<std::string> DescribeTable(const std::string& tag, std::span<const uint8_t> bytes,
                                         int numGlyphs) {
    // Each call does its own full load and save, so DescribeTable and ResaveTable can be used on
    // different byte sets independently.
    const auto result = LoadAndSave(tag, bytes, numGlyphs);
    if (!result)
        return std::nullopt;
    return result->first;
}

std::optional<std::vector<uint8_t>> ResaveTable(const std::string& tag,
                                                std::span<const uint8_t> bytes, int numGlyphs) {
    const auto result = LoadAndSave(tag, bytes, numGlyphs);
    if (!result)
        return std::nullopt;
    return result->second;
}

} // namespace qlrtest
