/*
 * Reads, edits and writes the PostScript table. LoadFromBuffer parses the shared header and, for
 * format 2.0, the index array and the length-prefixed string pool into one entry per glyph, each
 * holding its own text. The edit methods then set, insert, delete or replace entries by 1-based
 * glyph number. SaveToBuffer rebuilds the index array and string pool from the entries. Names over
 * 255 bytes are refused with a warning when edited and shortened when saved.
 */
#include "font/post.h"

#include "font/byte_order.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <map>

namespace qlr {

namespace {

// Custom indices 258..65535 leave room for this many distinct strings.
constexpr size_t kMaxCustomStrings = 0x10000 - TFTpost::kFirstCustomIndex;

const char* const kNameTooLong = "A glyph name can be at most 255 bytes long.";

// Cuts a UTF-8 text to at most max bytes without splitting a character.
std::string ClampUtf8(const std::string& text, size_t max) {
    if (text.size() <= max)
        return text;
    size_t end = max;
    // Backs up over UTF-8 continuation bytes (10xxxxxx) so a character that would be split is
    // dropped whole. With max 255 and a two-byte character at bytes 254 and 255, text[255] is a
    // continuation byte, end stops at 254 and 254 bytes are kept.
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

bool TFTpost::AcceptsText(const std::string& text) {
    if (text.size() <= kMaxNameLength)
        return true;
    Messages().Warning(kNameTooLong);
    return false;
}

bool TFTpost::LoadFromBuffer(std::span<const uint8_t> table, int numGlyphs) {
    BinaryReader r(table);
    // Parses into a temporary, so a load that fails leaves this table as it was; *this is replaced
    // only at the end.
    TFTpost t;
    t.Version = r.U32();
    t.ItalicAngle = r.U32();
    t.UnderlinePosition = r.S16();
    t.UnderlineThickness = r.S16();
    t.IsFixedPitch = r.U32();
    t.MinMemType42 = r.U32();
    t.MaxMemType42 = r.U32();
    t.MinMemType1 = r.U32();
    t.MaxMemType1 = r.U32();
    if (r.failed())
        return false;
    if (t.Version != kFormat1 && t.Version != kFormat2 && t.Version != kFormat3)
        return false;
    if (t.Version == kFormat2) {
        const uint16_t count = r.U16();
        const auto indices = r.View(2 * size_t(count));
        if (r.failed())
            return false;
        // The strings run to the end of the table; a cut-off last string ends them.
        std::vector<std::span<const uint8_t>> strings;
        while (r.remaining() > 0) {
            const uint8_t length = r.U8();
            // A length byte with fewer bytes behind it than it announces ends the pool, and that
            // string is not kept.
            if (r.remaining() < length)
                break;
            strings.push_back(r.View(length));
        }
        // Entries past the font's glyph count name no glyph; they are not read.
        const size_t kept = numGlyphs >= 0 ? std::min<size_t>(count, size_t(numGlyphs)) : count;
        t.Entries_.resize(kept);
        for (size_t k = 0; k < kept; ++k) {
            TNameFormat2& entry = t.Entries_[k];
            entry.NameIndex = ReadU16(&indices[2 * k]);
            // Indices below 258 carry no text here; GetGlyphName supplies their standard text when
            // asked.
            if (entry.NameIndex < kFirstCustomIndex)
                continue;
            const size_t s = entry.NameIndex - kFirstCustomIndex;
            // An index past the last string fails the whole load: index 300 with only 40 strings
            // gives s = 42.
            if (s >= strings.size())
                return false;
            entry.Text.assign(strings[s].begin(), strings[s].end());
        }
        // When maxp counts more glyphs than there are entries, the extra glyphs get fresh indices
        // counting up from GetNextNameIndex, with empty text. The counter stops at 0xFFFF, so any
        // glyphs after that share it.
        if (numGlyphs >= 0 && size_t(numGlyphs) != t.Entries_.size()) {
            const size_t before = t.Entries_.size();
            uint16_t next = t.GetNextNameIndex();
            t.Entries_.resize(size_t(numGlyphs));
            for (size_t k = before; k < t.Entries_.size(); ++k) {
                t.Entries_[k].NameIndex = next;
                if (next < 0xFFFF)
                    ++next;
            }
        }
    }
    *this = std::move(t);
    return true;
}

std::vector<uint8_t> TFTpost::SaveToBuffer() const {
    BinaryWriter w;
    w.U32(Version);
    w.U32(ItalicAngle);
    w.S16(UnderlinePosition);
    w.S16(UnderlineThickness);
    w.U32(IsFixedPitch);
    w.U32(MinMemType42);
    w.U32(MaxMemType42);
    w.U32(MinMemType1);
    w.U32(MaxMemType1);
    if (Version != kFormat2)
        return w.Take();

    // The entry count is written as 16 bits, so at most 65535 entries are saved.
    const size_t count = std::min<size_t>(Entries_.size(), 0xFFFF);
    size_t customCount = 0;
    for (size_t k = 0; k < count; ++k)
        if (Entries_[k].NameIndex >= kFirstCustomIndex)
            ++customCount;
    // Every custom name gets its own string, in entry order. Only a font with
    // more custom names than indices exist for shares the strings of equal
    // names; what still does not fit is written as .notdef.
    const bool share = customCount > kMaxCustomStrings;
    std::map<std::string, uint16_t> shared;
    std::vector<std::string> strings;
    bool cut = false;
    bool dropped = false;
    w.U16(uint16_t(count));
    for (size_t k = 0; k < count; ++k) {
        const TNameFormat2& entry = Entries_[k];
        if (entry.NameIndex < kFirstCustomIndex) {
            w.U16(entry.NameIndex);
            continue;
        }
        std::string text = ClampUtf8(entry.Text, kMaxNameLength);
        cut = cut || text.size() != entry.Text.size();
        if (share) {
            const auto it = shared.find(text);
            if (it != shared.end()) {
                w.U16(it->second);
                continue;
            }
        }
        // Once every custom index is taken, a further new name is written as index 0, which the
        // warning below calls .notdef.
        if (strings.size() >= kMaxCustomStrings) {
            dropped = true;
            w.U16(0);
            continue;
        }
        // Strings are numbered in the order they are written: the first is 258, the next 259.
        const uint16_t index = uint16_t(kFirstCustomIndex + strings.size());
        if (share)
            shared.emplace(text, index);
        strings.push_back(std::move(text));
        w.U16(index);
    }
    for (const std::string& s : strings) {
        // Each string is a length byte followed by its bytes; ClampUtf8 keeps every length at most
        // 255, so the cast cannot wrap.
        w.U8(uint8_t(s.size()));
        w.Bytes(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
    }
    if (cut)
        Messages().Warning(std::string(kNameTooLong) + " Longer glyph names were shortened.");
    if (dropped)
        Messages().Warning("The font has more distinct glyph names than the post table can "
                           "store; the names beyond the limit were saved as .notdef.");
    return w.Take();
}

bool TFTpost::GetGlyphName(int glyph, TNameFormat2& name) const {
    name = {};
    // Glyph numbers are 1-based, so glyph g reads entry g-1. Any other format, or a glyph out of
    // range, leaves name cleared and returns false.
    if (Version != kFormat2 || glyph < 1 || glyph > GetGlyphCount())
        return false;
    const TNameFormat2& entry = Entries_[size_t(glyph - 1)];
    name.NameIndex = entry.NameIndex;
    name.Text = entry.NameIndex < kFirstCustomIndex ? StandardName(entry.NameIndex) : entry.Text;
    return true;
}

bool TFTpost::SetGlyphName(int glyph, const TNameFormat2& name) {
    if (Version != kFormat2 || glyph < 1 || glyph > GetGlyphCount())
        return false;
    const bool custom = name.NameIndex >= kFirstCustomIndex;
    if (custom && !AcceptsText(name.Text))
        return false;
    TNameFormat2& entry = Entries_[size_t(glyph - 1)];
    entry.NameIndex = name.NameIndex;
    // An entry with a standard index never keeps text, even when some is passed in.
    entry.Text = custom ? name.Text : std::string();
    return true;
}

bool TFTpost::InsertGlyphName(int glyph, const TNameFormat2& name) {
    // Position count+1 appends. Insertion is refused once 65535 entries exist, since the count is
    // saved in 16 bits.
    if (Version != kFormat2 || glyph < 1 || glyph > GetGlyphCount() + 1 ||
        Entries_.size() >= 0xFFFF)
        return false;
    const bool custom = name.NameIndex >= kFirstCustomIndex;
    if (custom && !AcceptsText(name.Text))
        return false;
    Entries_.insert(Entries_.begin() + (glyph - 1),
                    TNameFormat2{name.NameIndex, custom ? name.Text : std::string()});
    return true;
}

bool TFTpost::DeleteGlyphName(int glyph) {
    if (Version != kFormat2 || glyph < 1 || glyph > GetGlyphCount())
        return false;
    Entries_.erase(Entries_.begin() + (glyph - 1));
    return true;
}

bool TFTpost::ReplaceEntries(std::vector<TNameFormat2> entries) {
    if (Version != kFormat2 || entries.size() > 0xFFFF)
        return false;
    Entries_ = std::move(entries);
    return true;
}

bool TFTpost::ConvertToFormat2(size_t glyphCount) {
    if (Version != kFormat1 || glyphCount > 0xFFFF)
        return false;
    std::vector<TNameFormat2> entries(glyphCount);
    uint16_t next = kFirstCustomIndex;
    for (size_t k = 0; k < glyphCount; ++k)
        entries[k].NameIndex = k < kFirstCustomIndex ? uint16_t(k) : next++;
    Version = kFormat2;
    Entries_ = std::move(entries);
    return true;
}

bool TFTpost::ConvertToFormat1() {
    if (Version != kFormat2)
        return false;
    Version = kFormat1;
    Entries_.clear();
    return true;
}

std::vector<uint8_t> TFTpost::NamelessCopy(std::span<const uint8_t> table) {
    std::vector<uint8_t> header(kHeaderSize, 0);
    // Copies up to 32 header bytes, zero-filling whatever a short table lacks, then overwrites the
    // version with format 3.0.
    std::copy_n(table.begin(), std::min(table.size(), kHeaderSize), header.begin());
    WriteU32(header.data(), kFormat3);
    return header;
}

bool TFTpost::IsNameless(std::span<const uint8_t> table) {
    return table.size() == kHeaderSize && ReadU32(table.data()) == kFormat3;
}

uint16_t TFTpost::GetNextNameIndex() const {
    uint32_t highest = 0;
    for (const TNameFormat2& entry : Entries_)
        highest = std::max<uint32_t>(highest, entry.NameIndex);
    if (Entries_.empty())
        return kFirstCustomIndex;
    // One above the highest index in use, kept between 258 and 0xFFFF. A highest index of 300
    // gives 301; if every index is standard, say at most 100, the result is 258.
    return uint16_t(std::clamp<uint32_t>(highest + 1, kFirstCustomIndex, 0xFFFF));
}

} // namespace qlr
