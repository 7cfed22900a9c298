/*
 * Converts between the font's OS/2 table and the TMetricsFields record that the metrics dialog
 * edits. ReadMetricsFields copies the table into the record. CheckMetricsFields tests the edited
 * record against the ranges in kNumbers and the vendor rules. ApplyMetricsFields writes the record
 * back, and callers run the check first because Set truncates every number to 16 bits. The numeric
 * fields pass through the Get and Set switches keyed by TOs2Number, so the enum, kNumbers and both
 * switches must name the same fields. MetricsUnavailableReason decides, before any of this,
 * whether the dialog can open.
 */
#include "dialogs/metrics_fields.h"

#include "font/font.h"
#include "font/layout_tables.h"
#include "font/table_tags.h"

namespace {

constexpr int kS16Min = -32768, kS16Max = 32767;

// Indexed by TOs2Number, so the entries must keep the enum's order and count. Control is the spin
// box's object name; Label and the bounds feed the message from CheckMetricsFields.
const TOs2NumberInfo kNumbers[kOs2NumberCount] = {
    {"seintxAvgCharWidth", "Average weighted escapement", kS16Min, kS16Max},
    {"spintySubscriptXSize", "Subscript, horizontal", kS16Min, kS16Max},
    {"spintySubscriptYSize", "Subscript, vertical", kS16Min, kS16Max},
    {"spintySubscriptXOffset", "Subscript x offset", kS16Min, kS16Max},
    {"spintySubscriptYOffset", "Subscript y offset", kS16Min, kS16Max},
    {"spintySuperscriptXSize", "Superscript, horizontal", kS16Min, kS16Max},
    {"spintySuperscriptYSize", "Superscript, vertical", kS16Min, kS16Max},
    {"spintySuperscriptXOffset", "Superscript x offset", kS16Min, kS16Max},
    {"spintySuperscriptYOffset", "Superscript y offset", kS16Min, kS16Max},
    {"seStrikeOutSize", "Strikeout size", kS16Min, kS16Max},
    {"seStrikeOutPosition", "Strikeout position", kS16Min, kS16Max},
    {"seintsTypoAscender", "TypoAscender", kS16Min, kS16Max},
    {"seintsTypoDescender", "TypoDescender", kS16Min, kS16Max},
    {"seintsTypoLineGap", "TypoLineGap", kS16Min, kS16Max},
    // Unsigned in the table: a win ascent above 32767 is a valid value.
    {"seintusWinAscent", "WinAscent", 0, 65535},
    {"seintusWinDecent", "WinDecent", 0, 65535},
};

// Widens each table field to int64_t so signed and unsigned words share one Numbers array; the
// final return 0 is reached only for a value outside the enum.
int64_t Get(const qlr::TFTos_2& t, TOs2Number f) {
    switch (f) {
    case TOs2Number::XAvgCharWidth:
        return t.XAvgCharWidth;
    case TOs2Number::SubscriptXSize:
        return t.YSubscriptXSize;
    case TOs2Number::SubscriptYSize:
        return t.YSubscriptYSize;
    case TOs2Number::SubscriptXOffset:
        return t.YSubscriptXOffset;
    case TOs2Number::SubscriptYOffset:
        return t.YSubscriptYOffset;
    case TOs2Number::SuperscriptXSize:
        return t.YSuperscriptXSize;
    case TOs2Number::SuperscriptYSize:
        return t.YSuperscriptYSize;
    case TOs2Number::SuperscriptXOffset:
        return t.YSuperscriptXOffset;
    case TOs2Number::SuperscriptYOffset:
        return t.YSuperscriptYOffset;
    case TOs2Number::StrikeoutSize:
        return t.YStrikeoutSize;
    case TOs2Number::StrikeoutPosition:
        return t.YStrikeoutPosition;
    case TOs2Number::TypoAscender:
        return t.STypoAscender;
    case TOs2Number::TypoDescender:
        return t.STypoDescender;
    case TOs2Number::TypoLineGap:
        return t.STypoLineGap;
    case TOs2Number::WinAscent:
        return t.UsWinAscent;
    case TOs2Number::WinDescent:
        return t.UsWinDescent;
    }
    return 0;
}

// Both casts are computed up front, and each case uses the one matching its field's signedness.
// Out-of-range input wraps modulo 2^16: 40000 becomes -25536 as int16_t, so callers check the
// ranges first.
void Set(qlr::TFTos_2& t, TOs2Number f, int64_t v) {
    const auto s16 = int16_t(v);
    const auto u16 = uint16_t(v);
    switch (f) {
    case TOs2Number::XAvgCharWidth:
        t.XAvgCharWidth = s16;
        break;
    case TOs2Number::SubscriptXSize:
        t.YSubscriptXSize = s16;
        break;
    case TOs2Number::SubscriptYSize:
        t.YSubscriptYSize = s16;
        break;
    case TOs2Number::SubscriptXOffset:
        t.YSubscriptXOffset = s16;
        break;
    case TOs2Number::SubscriptYOffset:
        t.YSubscriptYOffset = s16;
        break;
    case TOs2Number::SuperscriptXSize:
        t.YSuperscriptXSize = s16;
        break;
    case TOs2Number::SuperscriptYSize:
        t.YSuperscriptYSize = s16;
        break;
    case TOs2Number::SuperscriptXOffset:
        t.YSuperscriptXOffset = s16;
        break;
    case TOs2Number::SuperscriptYOffset:
        t.YSuperscriptYOffset = s16;
        break;
    case TOs2Number::StrikeoutSize:
        t.YStrikeoutSize = s16;
        break;
    case TOs2Number::StrikeoutPosition:
        t.YStrikeoutPosition = s16;
        break;
    case TOs2Number::TypoAscender:
        t.STypoAscender = s16;
        break;
    case TOs2Number::TypoDescender:
        t.STypoDescender = s16;
        break;
    case TOs2Number::TypoLineGap:
        t.STypoLineGap = s16;
        break;
    case TOs2Number::WinAscent:
        t.UsWinAscent = u16;
        break;
    case TOs2Number::WinDescent:
        t.UsWinDescent = u16;
        break;
    }
}

// Space (0x20) through tilde (0x7E): the printable ASCII characters, and the only ones allowed in
// a vendor code.
bool Printable(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

} // namespace

// No bounds check: field must be one of the enum's values.
const TOs2NumberInfo& NumberInfo(TOs2Number field) {
    return kNumbers[size_t(field)];
}

// Clears bits 1 to 3, then ORs in only those bits of value. FsType 0x0106 with value 8 gives
// 0x0108; value 1 contributes nothing.
void TMetricsFields::SetEmbedding(int value) {
    FsType = uint16_t((FsType & ~0x000E) | (value & 0x000E));
}

// bit must be below 16, since the result is cut to a uint16_t; bit 5 on sets 0x0020.
void TMetricsFields::SetSelectionBit(int bit, bool on) {
    FsSelection = uint16_t(on ? FsSelection | (1u << bit) : FsSelection & ~(1u << bit));
}

// Reads at most the first four bytes; a shorter string yields fewer. Blanks count as printable, so
// padding survives, while other bytes are dropped: "AB" followed by two zero bytes shows as "AB".
QString VendorText(const std::string& achVendID) {
    QString text;
    for (char c : achVendID.substr(0, 4))
        if (Printable(QChar(uchar(c))))
            text += QChar(uchar(c));
    return text;
}

// Code page availability comes from the table itself, because the record's Version alone does not
// say whether a version 0 or 1 table carries the ranges.
TMetricsFields ReadMetricsFields(const qlr::TFTos_2& os2) {
    TMetricsFields f;
    f.Version = os2.Version;
    f.CodePagesAvailable = os2.CodePageRangesAvailable();
    for (int i = 0; i < kOs2NumberCount; ++i)
        f.Numbers[size_t(i)] = Get(os2, TOs2Number(i));
    f.WeightClass = os2.UsWeightClass;
    f.WidthClass = os2.UsWidthClass;
    f.FsType = os2.FsType;
    f.Panose = os2.Panose;
    // Stored as an unsigned word so the high byte (class) and low byte (subclass) split cleanly:
    // 0x0805 is class 8, subclass 5.
    f.FamilyClass = uint16_t(os2.SFamilyClass);
    f.Vendor = VendorText(os2.AchVendID);
    f.FsSelection = os2.FsSelection;
    f.UnicodeRanges = {os2.UlUnicodeRange1, os2.UlUnicodeRange2, os2.UlUnicodeRange3,
                       os2.UlUnicodeRange4};
    f.CodePageRanges = {os2.UlCodePageRange1, os2.UlCodePageRange2};
    return f;
}

// Numbers are checked in enum order, and the first failure wins. WinAscent 70000 yields
// "\"WinAscent\" must be a whole number from 0 to 65535."
std::string CheckMetricsFields(const TMetricsFields& f, const TMetricsFields& original) {
    for (int i = 0; i < kOs2NumberCount; ++i) {
        const TOs2NumberInfo& info = kNumbers[i];
        const int64_t v = f.Numbers[size_t(i)];
        if (v < info.Minimum || v > info.Maximum)
            return "\"" + std::string(info.Label) + "\" must be a whole number from " +
                   std::to_string(info.Minimum) + " to " + std::to_string(info.Maximum) + ".";
    }
    // The vendor is checked only when edited, so a code read from the table, already filtered by
    // VendorText, is never rejected. This comparison is the only use of original.
    if (f.Vendor != original.Vendor) {
        if (f.Vendor.size() > 4)
            return "The vendor identification has at most four characters.";
        for (QChar c : f.Vendor)
            if (!Printable(c))
                return "The vendor identification may hold only letters, digits, blanks and "
                       "the signs of ASCII.";
    }
    return {};
}

// Precondition: CheckMetricsFields returned empty for the same fields; otherwise Set wraps the
// numbers.
void ApplyMetricsFields(const TMetricsFields& f, const TMetricsFields& original,
                        qlr::TFTos_2& os2) {
    // Versions 2 to 5 keep their version and every later field.
    if (!f.CodePagesLocked())
        os2.SetCodePageRangesAvailable(f.CodePagesAvailable);
    for (int i = 0; i < kOs2NumberCount; ++i)
        Set(os2, TOs2Number(i), f.Numbers[size_t(i)]);
    os2.UsWeightClass = f.WeightClass;
    os2.UsWidthClass = f.WidthClass;
    os2.FsType = f.FsType;
    os2.Panose = f.Panose;
    // Casts back to the signed field: 0xFFFF becomes -1, the inverse of the cast in
    // ReadMetricsFields.
    os2.SFamilyClass = int16_t(f.FamilyClass);
    // An unchanged vendor leaves the table's four bytes as they were, including any non-printable
    // ones VendorText hid. An edited "AB" is written as "AB" plus two blanks.
    if (f.Vendor != original.Vendor)
        os2.AchVendID = (f.Vendor.toStdString() + "    ").substr(0, 4);
    os2.FsSelection = f.FsSelection;
    os2.UlUnicodeRange1 = f.UnicodeRanges[0];
    os2.UlUnicodeRange2 = f.UnicodeRanges[1];
    os2.UlUnicodeRange3 = f.UnicodeRanges[2];
    os2.UlUnicodeRange4 = f.UnicodeRanges[3];
    os2.UlCodePageRange1 = f.CodePageRanges[0];
    os2.UlCodePageRange2 = f.CodePageRanges[1];
}

// Three outcomes: a loaded OS/2 table gives an empty string; a table held raw gives the first
// message; no usable table at all gives the second.
std::string MetricsUnavailableReason(const qlr::TFTfont& font) {
    if (font.HasOS2 && font.OS2)
        return {};
    // A non-negative result means the table is present but held unparsed.
    if (qlr::FindKeptTable(font, qlr::kTagOS2) >= 0)
        return "The OS/2 table of this font is of a version or length Quillara cannot read; it is "
               "kept as it is and cannot be edited.";
    return "The Quillara does not support this old TrueType font format.\n"
           "But you are allowed to perform certain operations.";
}
