/*
 * Reads and writes the OS/2 table in its versioned layouts. LengthOfVersion gives the size each
 * version needs. Loading checks that size once, then reads the fields in file order into a
 * temporary. Saving writes the same order, stopping after the fields the current Version includes.
 * Version therefore decides both which fields are read and how many bytes a save produces.
 */
#include "font/os2.h"

#include "font/byte_order.h"

#include <algorithm>

namespace qlr {

size_t TFTos_2::LengthOfVersion(uint16_t version) {
    // Each step adds the fields of the next version. The base is 78 bytes; two 32-bit code page
    // ranges make 86, five 16-bit fields make 96, and two optical sizes make 100. Unknown versions
    // give 0, which refuses both load and save.
    switch (version) {
    case 0:
        return 78;
    case 1:
        return 86;
    case 2:
    case 3:
    case 4:
        return 96;
    case 5:
        return 100;
    default:
        return 0;
    }
}

void TFTos_2::SetCodePageRangesAvailable(bool available) {
    // Turning the ranges off drops to version 0, whose save also leaves out every field added
    // after it. Turning them on raises only version 0 and keeps any higher version.
    if (!available)
        Version = 0;
    else if (Version == 0)
        Version = 1;
}

bool TFTos_2::LoadFromBuffer(std::span<const uint8_t> table) {
    BinaryReader r(table);
    const uint16_t version = r.U16();
    const size_t needed = LengthOfVersion(version);
    // The whole length is checked up front. Bytes beyond the version's length are ignored and not
    // kept.
    if (r.failed() || needed == 0 || table.size() < needed)
        return false;
    // Filled in a temporary so a failed read leaves this table as it was.
    TFTos_2 t;
    t.Version = version;
    t.XAvgCharWidth = r.S16();
    t.UsWeightClass = r.U16();
    t.UsWidthClass = r.U16();
    t.FsType = r.U16();
    t.YSubscriptXSize = r.S16();
    t.YSubscriptYSize = r.S16();
    t.YSubscriptXOffset = r.S16();
    t.YSubscriptYOffset = r.S16();
    t.YSuperscriptXSize = r.S16();
    t.YSuperscriptYSize = r.S16();
    t.YSuperscriptXOffset = r.S16();
    t.YSuperscriptYOffset = r.S16();
    t.YStrikeoutSize = r.S16();
    t.YStrikeoutPosition = r.S16();
    t.SFamilyClass = r.S16();
    // On a failed read the view is empty and nothing is copied; the failure is caught at the end.
    const auto panose = r.View(10);
    std::copy(panose.begin(), panose.end(), t.Panose.begin());
    t.UlUnicodeRange1 = r.U32();
    t.UlUnicodeRange2 = r.U32();
    t.UlUnicodeRange3 = r.U32();
    t.UlUnicodeRange4 = r.U32();
    const auto vendor = r.View(4);
    t.AchVendID.assign(vendor.begin(), vendor.end());
    t.FsSelection = r.U16();
    t.UsFirstCharIndex = r.U16();
    t.UsLastCharIndex = r.U16();
    t.STypoAscender = r.S16();
    t.STypoDescender = r.S16();
    t.STypoLineGap = r.S16();
    t.UsWinAscent = r.U16();
    t.UsWinDescent = r.U16();
    if (version >= 1) {
        t.UlCodePageRange1 = r.U32();
        t.UlCodePageRange2 = r.U32();
    }
    if (version >= 2) {
        t.SxHeight = r.S16();
        t.SCapHeight = r.S16();
        t.UsDefaultChar = r.U16();
        t.UsBreakChar = r.U16();
        t.UsMaxContext = r.U16();
    }
    if (version >= 5) {
        t.UsLowerOpticalPointSize = r.U16();
        t.UsUpperOpticalPointSize = r.U16();
    }
    if (r.failed())
        return false;
    *this = std::move(t);
    return true;
}

std::vector<uint8_t> TFTos_2::SaveToBuffer() const {
    const size_t length = LengthOfVersion(Version);
    if (length == 0)
        return {};
    BinaryWriter w(length);
    w.U16(Version);
    w.S16(XAvgCharWidth);
    w.U16(UsWeightClass);
    w.U16(UsWidthClass);
    w.U16(FsType);
    w.S16(YSubscriptXSize);
    w.S16(YSubscriptYSize);
    w.S16(YSubscriptXOffset);
    w.S16(YSubscriptYOffset);
    w.S16(YSuperscriptXSize);
    w.S16(YSuperscriptYSize);
    w.S16(YSuperscriptXOffset);
    w.S16(YSuperscriptYOffset);
    w.S16(YStrikeoutSize);
    w.S16(YStrikeoutPosition);
    w.S16(SFamilyClass);
    w.Bytes(Panose);
    w.U32(UlUnicodeRange1);
    w.U32(UlUnicodeRange2);
    w.U32(UlUnicodeRange3);
    w.U32(UlUnicodeRange4);
    // The vendor tag is always written as 4 bytes: shorter IDs are padded with spaces and longer
    // ones cut.
    for (size_t k = 0; k < 4; ++k)
        w.U8(k < AchVendID.size() ? uint8_t(AchVendID[k]) : uint8_t(' '));
    w.U16(FsSelection);
    w.U16(UsFirstCharIndex);
    w.U16(UsLastCharIndex);
    w.S16(STypoAscender);
    w.S16(STypoDescender);
    w.S16(STypoLineGap);
    w.U16(UsWinAscent);
    w.U16(UsWinDescent);
    if (Version >= 1) {
        w.U32(UlCodePageRange1);
        w.U32(UlCodePageRange2);
    }
    if (Version >= 2) {
        w.S16(SxHeight);
        w.S16(SCapHeight);
        w.U16(UsDefaultChar);
        w.U16(UsBreakChar);
        w.U16(UsMaxContext);
    }
    if (Version >= 5) {
        w.U16(UsLowerOpticalPointSize);
        w.U16(UsUpperOpticalPointSize);
    }
    return w.Take();
}

} // namespace qlr
