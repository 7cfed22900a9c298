#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>

namespace qlr {
class TFTfont;
class TFTos_2;
} // namespace qlr

// The whole-number fields of the metrics dialog, in the order of the pages.
enum class TOs2Number {
    XAvgCharWidth,
    SubscriptXSize,
    SubscriptYSize,
    SubscriptXOffset,
    SubscriptYOffset,
    SuperscriptXSize,
    SuperscriptYSize,
    SuperscriptXOffset,
    SuperscriptYOffset,
    StrikeoutSize,
    StrikeoutPosition,
    TypoAscender,
    TypoDescender,
    TypoLineGap,
    WinAscent,
    WinDescent,
};
inline constexpr int kOs2NumberCount = 16;

struct TOs2NumberInfo {
    const char* Control; // the control's object name
    const char* Label;   // the label the dialog shows, which messages name
    int Minimum;
    int Maximum;
};
const TOs2NumberInfo& NumberInfo(TOs2Number field);

// The fields of the metrics dialog: what the font's OS/2 table holds. Values
// that no control can show (a weight of 450, fsType bit 8, fsSelection bits
// 7 to 15, panose bytes beyond their lists, the fields of later versions)
// stay as read unless the user picks another item.
struct TMetricsFields {
    uint16_t Version = 0; // as read
    // "Available": the code page ranges are written. Versions 2 to 5 always
    // have them; only a version 0 or 1 table switches.
    bool CodePagesAvailable = false;
    std::array<int64_t, kOs2NumberCount> Numbers{};
    uint16_t WeightClass = 0, WidthClass = 0;
    uint16_t FsType = 0;
    std::array<uint8_t, 10> Panose{};
    uint16_t FamilyClass = 0; // sFamilyClass as an unsigned word
    QString Vendor;           // the vendor code as the combo box shows it
    uint16_t FsSelection = 0; // every bit; the boxes stand for bits 0 to 6
    std::array<uint32_t, 4> UnicodeRanges{};
    std::array<uint32_t, 2> CodePageRanges{};

    int64_t& Number(TOs2Number f) { return Numbers[size_t(f)]; }
    int64_t Number(TOs2Number f) const { return Numbers[size_t(f)]; }
    bool CodePagesLocked() const { return Version >= 2; }
    // fsType bits 1 to 3 choose the embedding item; the other bits stay.
    int Embedding() const { return FsType & 0x000E; }
    void SetEmbedding(int value);
    int FamilyClassItem() const { return FamilyClass >> 8; }
    int FamilySubclassItem() const { return FamilyClass & 0xFF; }
    static constexpr int kSelectionBoxes = 7;
    bool SelectionBit(int bit) const { return (FsSelection >> bit) & 1; }
    void SetSelectionBit(int bit, bool on);

    friend bool operator==(const TMetricsFields&, const TMetricsFields&) = default;
};

// The vendor identification as the combo box shows it: the four bytes,
// with characters that are not printable left out.
QString VendorText(const std::string& achVendID);

TMetricsFields ReadMetricsFields(const qlr::TFTos_2& os2);
// Empty when every field fits the table; otherwise a message naming the
// first field that does not.
std::string CheckMetricsFields(const TMetricsFields& fields, const TMetricsFields& original);
// Writes the fields into the table. The vendor code is written only when its
// text changed: four characters, padded with blanks.
void ApplyMetricsFields(const TMetricsFields& fields, const TMetricsFields& original,
                        qlr::TFTos_2& os2);

// Why General > Metrics cannot open the dialog for this font; empty when it can.
std::string MetricsUnavailableReason(const qlr::TFTfont& font);
