#pragma once

#include <cstdint>
#include <string>

namespace qlr {
class TFTfont;
}

// The fields of the header dialog: what the font's head and hhea hold, in
// the form the controls show it. Bits without a check box, a direction hint
// the list lacks and dates nobody changed stay as read.
struct THeaderFields {
    // fontRevision div 65536 and mod 65536 (signed, truncating).
    int64_t RevisionMajor = 0, RevisionMinor = 0;
    // Every bit; the five boxes stand for bits 0 to 4.
    uint16_t Flags = 0;
    int64_t UnitsPerEm = 0, LowestRecPPEM = 0;
    bool HasHhea = false;
    int64_t Ascender = 0, Descender = 0, LineGap = 0;
    // Every bit; the boxes stand for bit 0 (bold) and bit 1 (italic).
    uint16_t MacStyle = 0;
    // Item of the direction hint list; -1 when the value has none.
    int DirectionItem = -1;
    int16_t DirectionHint = 0; // the value as read
    // Seconds since 1 January 1904, 00:00.
    int64_t CreatedSeconds = 0, ModifiedSeconds = 0;

    static constexpr int kFlagBoxes = 5;
    bool FlagBit(int bit) const { return (Flags >> bit) & 1; }
    void SetFlagBit(int bit, bool on);
    bool MacStyleBit(int bit) const { return (MacStyle >> bit) & 1; }
    void SetMacStyleBit(int bit, bool on);

    friend bool operator==(const THeaderFields&, const THeaderFields&) = default;
};

// The direction hint of each item of the list, in order.
inline constexpr int16_t kDirectionHints[5] = {0, 1, 2, -1, -2};
int DirectionItemOf(int16_t hint);

// The fields as the font holds them; the font must have a head table.
THeaderFields ReadHeaderFields(const qlr::TFTfont& font);
// Empty when every field fits the table; otherwise a message that names the
// first field that does not. original is what ReadHeaderFields gave: a units
// per em outside 16 to 16384 passes only when it is the font's own value.
std::string CheckHeaderFields(const THeaderFields& fields, const THeaderFields& original);
// Writes the fields that differ from original into head and hhea. True when
// units per em changed (the caller drops the device caches that depend on it).
bool ApplyHeaderFields(const THeaderFields& fields, const THeaderFields& original,
                       qlr::TFTfont& font);

// Seconds since 1904 of a date on head's day scale, and back; the reverse
// of each other for whole seconds.
int64_t SecondsOfDate(double date);
double DateOfSeconds(int64_t seconds);
