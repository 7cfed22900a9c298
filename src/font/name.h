#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

class TDecodeBudget;

// A name record as the operations hand it out and take it in; Text is UTF-8.
struct TOneRec {
    uint16_t PlatformID = 0;
    uint16_t EncodingID = 0;
    uint16_t LanguageID = 0;
    uint16_t NameID = 0;
    std::string Text;
};

// A name record as stored: the text's bytes exactly as in the file (UTF-16BE
// for the Unicode and Windows platforms), so a record nobody edits is written
// back unchanged.
struct TNameRecord {
    uint16_t PlatformID = 0;
    uint16_t EncodingID = 0;
    uint16_t LanguageID = 0;
    uint16_t NameID = 0;
    std::vector<uint8_t> Bytes;

    friend bool operator==(const TNameRecord&, const TNameRecord&) = default;
};

// The naming table. Format 1 tables keep their language-tag strings (UTF-16BE
// bytes as stored), which records with a language ID of 0x8000 + n refer to.
class TFTname {
public:
    uint16_t Format = 0;

    bool LoadFromBuffer(std::span<const uint8_t> table);
    // The same, charging the copied strings to the font's budget. A table that
    // would cost more than the budget holds, or whose strings could not be laid
    // out again within its 16-bit offsets (records that overlap in the file),
    // is refused with the reason in `why`: the font then keeps it as read.
    bool LoadFromBuffer(std::span<const uint8_t> table, TDecodeBudget& budget, std::string& why);
    // Empty when the strings no longer fit the table's 16-bit offsets, which
    // loading and the editing operations prevent.
    std::vector<uint8_t> SaveToBuffer() const;

    // 6 + 12 x count (+ the language-tag block of format 1): where the strings start.
    uint16_t StringOffset() const;

    int GetRecordCount() const { return int(Records_.size()); }
    // Index 1..count; otherwise all IDs 0 and the text "no such name record".
    TOneRec GetRecord(int index) const;
    // Replaces the text of the record with the same four IDs or inserts a new
    // record at its sorted place. Refused, with a message, when the table
    // could no longer be written (too many records or more string bytes than
    // its 16-bit offsets reach).
    bool SetRecord(const TOneRec& record);
    // Index 1..count; other indices change nothing.
    void DeleteRecord(int index);
    // Text of the last Windows-platform record with this name and language ID.
    bool GetMicrosoftName(uint16_t nameID, uint16_t languageID, std::string& text) const;
    // Replaces the text of every Windows-platform record with this name and
    // language ID; adds none. False when a text did not fit (see SetRecord).
    bool SetMicrosoftName(uint16_t nameID, uint16_t languageID, const std::string& text);

    // Gives every record of (platformID, fromEncoding) the encoding toEncoding,
    // keeping its bytes, each inserted again at its sorted place. False,
    // changing nothing, when a record of (platformID, toEncoding) exists.
    bool ChangeEncoding(uint16_t platformID, uint16_t fromEncoding, uint16_t toEncoding);

    int GetLangTagCount() const { return int(LangTags_.size()); }
    // 0-based; empty for other indices.
    std::string GetLangTag(int index) const;

    const std::vector<TNameRecord>& Records() const { return Records_; }

    // Record text <-> stored bytes for a platform and encoding.
    static std::string DecodeText(uint16_t platformID, uint16_t encodingID,
                                  std::span<const uint8_t> bytes);
    static std::vector<uint8_t> EncodeText(uint16_t platformID, uint16_t encodingID,
                                           const std::string& text);
    // True when EncodeText stores the text without loss: always for the
    // Unicode and Windows platforms, for Macintosh Roman when every character
    // has a Mac OS Roman code, never for other encodings (whose texts pass as
    // bytes).
    static bool CanEncodeText(uint16_t platformID, uint16_t encodingID, const std::string& text);

private:
    struct Placement {
        uint16_t offset = 0;
        uint16_t length = 0;
    };
    struct Layout {
        std::vector<Placement> records;
        std::vector<Placement> langTags;
        size_t storageSize = 0;
    };
    // Places every string in the storage; false when an offset or a length
    // does not fit 16 bits.
    bool ComputeLayout(const std::vector<TNameRecord>& records, Layout& layout) const;
    bool Fits(const std::vector<TNameRecord>& records) const;

    std::vector<TNameRecord> Records_;
    std::vector<std::vector<uint8_t>> LangTags_;
};

// Display text of a platform/encoding pair ("Microsoft Unicode", "Apple Unicode 5" ...).
std::string PlatformEncodingName(uint16_t platformID, uint16_t encodingID);

struct ThePlatformRecord {
    int32_t PlatformID;
    int32_t EncodingID;
    const char* Name;
};
// The encodings the platform dialog offers for adding, in the order shown.
extern const std::array<ThePlatformRecord, 13> PlatformRecords;

} // namespace qlr
