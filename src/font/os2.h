#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

// The OS/2 and Windows metrics table, versions 0 to 5. Every version keeps and
// writes the fields it has: version 0 ends after usWinDescent (78 bytes),
// version 1 adds the code page ranges (86), versions 2 to 4 add sxHeight to
// usMaxContext (96) and version 5 the optical point sizes (100).
class TFTos_2 {
public:
    uint16_t Version = 0;
    int16_t XAvgCharWidth = 0;
    uint16_t UsWeightClass = 0;
    uint16_t UsWidthClass = 0;
    uint16_t FsType = 0;
    int16_t YSubscriptXSize = 0;
    int16_t YSubscriptYSize = 0;
    int16_t YSubscriptXOffset = 0;
    int16_t YSubscriptYOffset = 0;
    int16_t YSuperscriptXSize = 0;
    int16_t YSuperscriptYSize = 0;
    int16_t YSuperscriptXOffset = 0;
    int16_t YSuperscriptYOffset = 0;
    int16_t YStrikeoutSize = 0;
    int16_t YStrikeoutPosition = 0;
    int16_t SFamilyClass = 0;
    std::array<uint8_t, 10> Panose{};
    uint32_t UlUnicodeRange1 = 0;
    uint32_t UlUnicodeRange2 = 0;
    uint32_t UlUnicodeRange3 = 0;
    uint32_t UlUnicodeRange4 = 0;
    // The four vendor bytes as read; a shorter text is padded with blanks when written.
    std::string AchVendID;
    uint16_t FsSelection = 0;
    uint16_t UsFirstCharIndex = 0;
    uint16_t UsLastCharIndex = 0;
    int16_t STypoAscender = 0;
    int16_t STypoDescender = 0;
    int16_t STypoLineGap = 0;
    uint16_t UsWinAscent = 0;
    uint16_t UsWinDescent = 0;
    // Version 1 and later.
    uint32_t UlCodePageRange1 = 0;
    uint32_t UlCodePageRange2 = 0;
    // Versions 2 to 5.
    int16_t SxHeight = 0;
    int16_t SCapHeight = 0;
    uint16_t UsDefaultChar = 0;
    uint16_t UsBreakChar = 0;
    uint16_t UsMaxContext = 0;
    // Version 5.
    uint16_t UsLowerOpticalPointSize = 0;
    uint16_t UsUpperOpticalPointSize = 0;

    static constexpr uint16_t kHighestVersion = 5;
    // Bytes a version needs; 0 for versions this program does not know.
    static size_t LengthOfVersion(uint16_t version);

    // False for a version above 5 or a table shorter than its version needs.
    bool LoadFromBuffer(std::span<const uint8_t> table);
    std::vector<uint8_t> SaveToBuffer() const;

    void SetCharIndexRange(uint16_t first, uint16_t last) {
        UsFirstCharIndex = first;
        UsLastCharIndex = last;
    }
    // For the metrics dialog's "Available" box: off gives version 0 (no code
    // page ranges); on gives version 1 to a version 0 table and keeps any
    // later version, so its further fields are not dropped.
    void SetCodePageRangesAvailable(bool available);
    bool CodePageRangesAvailable() const { return Version != 0; }
};

} // namespace qlr
