/*
 * Works out the name each glyph goes by and can turn those names into a stored post format 2.0
 * table. A name comes from the stored post entries, from the standard set under format 1.0, or is
 * made from the glyph's lowest code in the first usable Unicode cmap encoding, else from its
 * number. GiveOwnGlyphNames finds every glyph's lowest code in one pass and then numbers the
 * custom name indices in entry order. GlyphNameProblem checks a typed name.
 */
#include "font/glyph_names.h"

#include "font/font.h"
#include "font/layout_tables.h"
#include "font/table_tags.h"

#include <array>
#include <cstdio>
#include <vector>

namespace qlr {

namespace {

// The Unicode encoding names are made from: the first that exists of these,
// full repertoire before BMP only, Microsoft before Apple.
const TCmapEncoding* UnicodeEncoding(const TFTfont& font) {
    if (!font.HasCmap || !font.Cmap)
        return nullptr;
    static constexpr std::array<std::pair<uint16_t, uint16_t>, 6> kOrder = {
        {{3, 10}, {0, 6}, {0, 4}, {3, 1}, {0, 3}, {0, 0}}};
    for (const auto& [platform, encoding] : kOrder) {
        for (const TCmapEncoding& enc : font.Cmap->Encodings())
            if (enc.PlatformID == platform && enc.EncodingID == encoding && enc.HoldsMappings())
                return &enc;
    }
    // If none of the listed pairs has mappings, any Unicode-platform encoding that holds mappings
    // will do.
    for (const TCmapEncoding& enc : font.Cmap->Encodings())
        if (enc.PlatformID == 0 && enc.HoldsMappings())
            return &enc;
    return nullptr;
}

std::string CodeName(uint32_t code) {
    // 16 bytes hold "u", the at most eight hex digits of any 32-bit code, and the terminator.
    char text[16];
    if (code <= 0xFFFF)
        std::snprintf(text, sizeof text, "uni%04X", unsigned(code));
    else
        std::snprintf(text, sizeof text, "u%05X", unsigned(code));
    return text;
}

// The made-up name of a glyph (1-based) whose lowest Unicode code is code
// (or none).
TNameFormat2 MadeName(int glyph, const uint32_t* code) {
    // Glyph 1 is always .notdef by standard index 0, whatever code it maps from.
    if (glyph == 1)
        return {0, TFTpost::StandardName(0)};
    TNameFormat2 name;
    name.NameIndex = TFTpost::kFirstCustomIndex;
    // Made names count from 0: glyph 5 without a code is "glyph4".
    name.Text = code ? CodeName(*code) : "glyph" + std::to_string(glyph - 1);
    return name;
}

int GlyphCount(const TFTfont& font) {
    // The glyf table's own count is preferred when one is loaded, and the font's glyph count is
    // used otherwise.
    if (font.HasGlyf && font.Glyf)
        return font.Glyf->GetGlyphCount();
    return font.GetNumGlyphs();
}

} // namespace

bool StoresGlyphNames(const TFTfont& font) {
    return font.HasPost && font.Post && font.Post->Version == TFTpost::kFormat2;
}

bool HasKeptPostTable(const TFTfont& font) {
    return FindKeptTable(font, kTagPost) >= 0;
}

TNameFormat2 ShownGlyphName(const TFTfont& font, int glyph) {
    TNameFormat2 name;
    if (StoresGlyphNames(font)) {
        font.Post->GetGlyphName(glyph, name);
        return name;
    }
    const bool standard = font.HasPost && font.Post && font.Post->Version == TFTpost::kFormat1;
    // Under format 1.0, glyph g up to kFirstCustomIndex takes standard index g - 1, so glyph 3
    // gets index 2.
    if (standard && glyph >= 1 && glyph <= int(TFTpost::kFirstCustomIndex))
        return {uint16_t(glyph - 1), TFTpost::StandardName(uint16_t(glyph - 1))};
    if (const TCmapEncoding* enc = UnicodeEncoding(font)) {
        // A linear search: the first mapping met for the glyph is taken as its code.
        for (const TCmapMapping& m : enc->Mappings)
            if (int(m.Glyph) + 1 == glyph)
                return MadeName(glyph, &m.Code);
    }
    return MadeName(glyph, nullptr);
}

bool GiveOwnGlyphNames(TFTfont& font) {
    const int count = GlyphCount(font);
    if (StoresGlyphNames(font) || HasKeptPostTable(font) || count <= 0 || count > 0xFFFF)
        return false;
    // The lowest code of every glyph at once: mappings come in ascending code order.
    std::vector<const uint32_t*> lowest(size_t(count) + 1, nullptr);
    if (const TCmapEncoding* enc = UnicodeEncoding(font)) {
        for (const TCmapMapping& m : enc->Mappings) {
            const size_t glyph = size_t(m.Glyph) + 1;
            // Slot 0 stays unused so the 1-based glyph number indexes directly. Only the first
            // mapping per glyph is kept, and mappings to glyphs past the count are ignored.
            if (glyph <= size_t(count) && !lowest[glyph])
                lowest[glyph] = &m.Code;
        }
    }
    const bool standard = font.HasPost && font.Post && font.Post->Version == TFTpost::kFormat1;
    std::vector<TNameFormat2> entries(static_cast<size_t>(count));
    for (int glyph = 1; glyph <= count; ++glyph) {
        TNameFormat2& entry = entries[size_t(glyph - 1)];
        // Standard entries carry no text; glyphs past the standard set fall through to made names.
        if (standard && glyph <= int(TFTpost::kFirstCustomIndex))
            entry = {uint16_t(glyph - 1), {}};
        else
            entry = MadeName(glyph, lowest[size_t(glyph)]);
        // Drops the text of any entry with a standard index, such as glyph 1's .notdef.
        if (entry.NameIndex < TFTpost::kFirstCustomIndex)
            entry.Text.clear();
    }
    // Own names are numbered in entry order when the table is written.
    uint16_t next = TFTpost::kFirstCustomIndex;
    for (TNameFormat2& entry : entries)
        if (entry.NameIndex >= TFTpost::kFirstCustomIndex)
            entry.NameIndex = next < 0xFFFF ? next++ : next;
    // An existing table is reused, so only its version and entries change.
    if (!font.HasPost || !font.Post) {
        font.Post = std::make_unique<TFTpost>();
        font.HasPost = true;
    }
    font.Post->Version = TFTpost::kFormat2;
    font.Post->ReplaceEntries(std::move(entries));
    return true;
}

std::string GlyphNameProblem(std::string_view text) {
    if (text.empty())
        return "A glyph name cannot be empty.";
    if (text.size() > kMaxGlyphNameLength)
        return "A glyph name can be at most " + std::to_string(kMaxGlyphNameLength) +
               " characters long.";
    for (char c : text) {
        const auto u = uint8_t(c);
        // Bytes outside 0x21 to 0x7E include the space, control characters and every byte of a
        // non-ASCII UTF-8 character.
        if (u < 0x21 || u > 0x7E)
            return "A glyph name can only hold the printable ASCII characters ! to ~ "
                   "(no spaces, no accented letters).";
        if (std::string_view("()[]{}<>/%").find(c) != std::string_view::npos)
            return "A glyph name cannot hold any of the characters ( ) [ ] { } < > / %.";
    }
    return {};
}

} // namespace qlr
