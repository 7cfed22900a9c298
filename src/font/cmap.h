#pragma once

#include "font/cmap_types.h"
#include "font/glyph_index_map.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

// The character-to-glyph mapping table: one encoding per encoding record,
// kept in the order the file format requires (platform, encoding, language).
// Positions handed out by the operations are 1-based; glyph numbers given to
// RemoveGlyph and InsertGlyph are 1-based, the glyphs inside mappings 0-based.
class TFTcmap {
public:
    uint16_t Version = 0;

    bool LoadFromBuffer(std::span<const uint8_t> table);
    std::vector<uint8_t> SaveToBuffer() const;

    int GetEncodingCount() const { return int(Encodings_.size()); }
    // Position 1..count; false (and a zeroed info) otherwise.
    bool GetEncodingInfo(int position, TCmapEncodingInfo& info) const;
    // The encoding at a 1-based position; nullptr outside 1..count.
    const TCmapEncoding* GetEncoding(int position) const;
    // Position of the first encoding with these IDs, or 0.
    int FindEncoding(uint16_t platformID, uint16_t encodingID) const;
    // Mappings of the first encoding with these IDs; 0 when there is none.
    uint32_t GetMappingCount(uint16_t platformID, uint16_t encodingID) const;
    // Mapping at a 1-based position of the encoding at a 1-based position;
    // a zero mapping when either is out of range.
    TCmapMapping GetMapping(int encodingPosition, uint32_t mappingPosition) const;
    // 1-based position of the code's mapping, or -1 (also without the encoding).
    int64_t FindCharacter(uint16_t platformID, uint16_t encodingID, uint32_t code) const;

    // Adds or replaces the mapping of a code. Refused for Macintosh codes or
    // glyphs above 255, codes above 0x10FFFF, encodings that hold no mappings
    // (format 14 or kept as read), and a new code when an encoding of a 16-bit
    // format (0, 4, 6) holds 65530 mappings already.
    bool AddMapping(uint16_t platformID, uint16_t encodingID, uint32_t code, uint16_t glyph);
    bool DeleteMapping(uint16_t platformID, uint16_t encodingID, uint32_t code);
    // The same for the encoding at a 1-based position: a font may hold several
    // encodings with the same IDs (Macintosh ones differing in language).
    bool AddMappingAt(int position, uint32_t code, uint16_t glyph);
    bool DeleteMappingAt(int position, uint32_t code);
    // Inserts an empty encoding at its sorted place. Refused when an encoding
    // with these IDs exists, for formats other than 0, 4, 6, 12 and 13, and for
    // a language that does not fit a 16-bit format.
    bool AddEncoding(uint16_t platformID, uint16_t encodingID, uint16_t format, uint32_t language);
    bool DeleteEncoding(int position);
    // Gives an encoding new IDs, moving symbol codes (0xF000 area) in or out as
    // the old IDs require. Refused when the old encoding is missing, when the
    // new IDs belong to another encoding, or when the moved codes would collide
    // or leave the 16-bit range.
    bool ChangeEncoding(uint16_t oldPlatformID, uint16_t oldEncodingID, uint16_t newPlatformID,
                        uint16_t newEncodingID);

    // Glyph renumbering for glyph deletion and insertion (1-based glyph);
    // covers the mappings of every parsed format and format 14's glyphs.
    uint32_t RemoveGlyph(int glyph);
    void InsertGlyph(int glyph);
    // Removes every mapping to a glyph index >= glyphCount; returns how many.
    uint32_t RemoveInvalidMappings(uint32_t glyphCount);
    // Many glyphs at once: removes the mappings (and variation sequences) of
    // the removed glyphs and renumbers the rest in one pass; returns how many
    // were removed.
    uint32_t RenumberGlyphs(const TGlyphIndexMap& map);
    // Puts mappings back after an undone deletion: each goes to its place in
    // code order; a code that is mapped already keeps its mapping. False
    // without such an encoding or when it holds no mappings.
    bool RestoreMappings(uint16_t platformID, uint16_t encodingID,
                         std::vector<TCmapMapping> mappings);
    // Puts a variation sequence back at its 0-based position in the list of a
    // format 14 selector (0-based); a position beyond the list appends.
    bool RestoreVariationMapping(uint16_t platformID, uint16_t encodingID, size_t selector,
                                 size_t position, const TUvsMapping& mapping);
    // Puts an encoding back at a 1-based position (1 .. count + 1), where it
    // was before it was deleted.
    bool RestoreEncoding(int position, TCmapEncoding encoding);

    // usFirstCharIndex and usLastCharIndex for OS/2: the lowest and highest code
    // of the Microsoft Symbol encoding when there is one, else of every Unicode
    // encoding together, each clamped to 0xFFFF; codes mapped to glyph 0 do not count. 0 and 0
    // without such an encoding, 0xFFFF and 0 when it holds no mappings. An
    // encoding the file will not hold (format 12 or 13 without mappings) does
    // not count.
    void GetFirstLastChar(uint16_t& first, uint16_t& last) const;
    // Codes mapped to a 0-based glyph in the first encoding of a platform,
    // lower-case hexadecimal or decimal, joined by "-".
    std::string GetCharacterText(uint16_t glyph, uint16_t platformID, bool hex) const;

    const std::vector<TCmapEncoding>& Encodings() const { return Encodings_; }

private:
    TCmapEncoding* FindMutable(uint16_t platformID, uint16_t encodingID);
    const TCmapEncoding* Find(uint16_t platformID, uint16_t encodingID) const;
    void SortEncodings();

    std::vector<TCmapEncoding> Encodings_;
};

} // namespace qlr
