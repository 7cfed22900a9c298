/*
 * Turns bit numbers of the OS/2 Unicode and code page range fields into display names, and reads
 * and sets single bits in arrays of 32-bit words. Unicode names come from a 123-entry table. Five
 * bits listed in kVersion4Names get a name that depends on the table version. Code page names come
 * from a 64-entry table in which nullptr marks an unnamed bit. A bit outside a table, or one
 * marked unnamed, is shown by BitNumber as "Bit n".
 */
#include "dialogs/range_names.h"

#include <array>

namespace {

// Names of the bits 0 to 122; nullptr for a bit with no name of its own.
constexpr std::array<const char*, 123> kUnicodeRanges = {
    "Basic Latin",
    "Latin-1 Supplement",
    "Latin Extended-A",
    "Latin Extended-B",
    "IPA Extensions",
    "Spacing Modifier Letters",
    "Combining Diacritical Marks",
    "Basic Greek",
    "Greek Symbols And Coptic",
    "Cyrillic",
    "Armenian", // 10
    "Basic Hebrew",
    "Hebrew Extended (A and B blocks combined)",
    "Basic Arabic",
    "Arabic Extended",
    "Devanagari",
    "Bengali",
    "Gurmukhi",
    "Gujarati",
    "Oriya",
    "Tamil", // 20
    "Telugu",
    "Kannada",
    "Malayalam",
    "Thai",
    "Lao",
    "Basic Georgian",
    "Georgian Extended",
    "Hangul Jamo",
    "Latin Extended Additional",
    "Greek Extended", // 30
    "General Punctuation",
    "Superscripts And Subscripts",
    "Currency Symbols",
    "Combining Diacritical Marks For Symbols",
    "Letterlike Symbols",
    "Number Forms",
    "Arrows",
    "Mathematical Operators",
    "Miscellaneous Technical",
    "Control Pictures", // 40
    "Optical Character Recognition",
    "Enclosed Alphanumerics",
    "Box Drawing",
    "Block Elements",
    "Geometric Shapes",
    "Miscellaneous Symbols",
    "Dingbats",
    "CJK Symbols And Punctuation",
    "Hiragana",
    "Katakana", // 50
    "Bopomofo",
    "Hangul Compatibility Jamo",
    "CJK Miscellaneous",
    "Enclosed CJK Letters And Months",
    "CJK Compatibility",
    "Hangul",
    "Non-Plane 0",
    "Phoenician",
    "CJK Unified Ideographs",
    "Private Use Area", // 60
    "CJK Compatibility Ideographs",
    "Alphabetic Presentation Forms",
    "Arabic Presentation Forms-A",
    "Combining Half Marks",
    "CJK Compatibility Forms",
    "Small Form Variants",
    "Arabic Presentation Forms-B",
    "Halfwidth And Fullwidth Forms",
    "Specials",
    "Tibetan", // 70
    "Syriac",
    "Thaana",
    "Sinhala",
    "Myanmar",
    "Ethiopic",
    "Cherokee",
    "Unified Canadian Aboriginal Syllabics",
    "Ogham",
    "Runic",
    "Khmer", // 80
    "Mongolian",
    "Braille Patterns",
    "Yi Syllables",
    "Tagalog",
    "Old Italic",
    "Gothic",
    "Deseret",
    "Musical Symbols",
    "Mathematical Alphanumeric Symbols",
    "Private Use (plane 15)", // 90
    "Variation Selectors",
    "Tags",
    "Limbu",
    "Tai Le",
    "New Tai Lue",
    "Buginese",
    "Glagolitic",
    "Tifinagh",
    "Yijing Hexagram Symbols",
    "Syloti Nagri", // 100
    "Linear B Syllabary",
    "Ancient Greek Numbers",
    "Ugaritic",
    "Old Persian",
    "Shavian",
    "Osmanya",
    "Cypriot Syllabary",
    "Kharoshthi",
    "Tai Xuan Jing Symbols",
    "Cuneiform", // 110
    "Counting Rod Numerals",
    "Sundanese",
    "Lepcha",
    "Ol Chiki",
    "Saurashtra",
    "Kayah Li",
    "Rejang",
    "Cham",
    "Ancient Symbols",
    "Phaistos Disc", // 120
    "Carian",
    "Domino Tiles",
};

// Bits whose meaning version 4 changed (reserved in versions 2 and 3).
struct TRedefined {
    int Bit;
    const char* Name;
};
// Each entry takes the place of its bit's kUnicodeRanges name in the way UnicodeRangeName decides.
constexpr TRedefined kVersion4Names[] = {
    {8, "Coptic"}, {12, "Vai"}, {14, "NKo"}, {27, "Balinese"}, {53, "Phags-pa"}};

constexpr std::array<const char*, 64> kCodePages = {
    "Latin 1 (1252)",
    "Latin 2: Eastern Europe (1250)",
    "Cyrillic (1251)",
    "Greek (1253)",
    "Turkish (1254)",
    "Hebrew (1255)",
    "Arabic (1256)",
    "Windows Baltic (1257)",
    "Vietnamese (1258)",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // 9 - 15
    "Thai (874)",
    "JIS/Japan (932)",
    "Chinese: Simplified chars--PRC and Singapore (936)",
    "Korean Wansung (949)",
    "Chinese: Traditional chars--Taiwan and Hong Kong (950)",
    "Korean Johab",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // 22 - 28
    "Macintosh Character Set (US Roman)",
    "OEM Character Set",
    "Symbol Character Set",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // 32 - 39
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr, // 40 - 47
    "IBM Greek (869)",
    "MS-DOS Russian (866)",
    "MS-DOS Nordic (865)",
    "Arabic (864)",
    "MS-DOS Canadian French (863)",
    "Hebrew (862)",
    "MS-DOS Icelandic (861)",
    "MS-DOS Portuguese (860)",
    "IBM Turkish (857)",
    "IBM Cyrillic; primarily Russian (855)",
    "Latin 2 (852)",
    "MS-DOS Baltic (775)",
    "Greek; former 437 G (737)",
    "Arabic; ASMO 708 (708)",
    "WE/Latin 1 (850)",
    "US (437)",
};

// The fallback label for any bit that has no name.
QString BitNumber(int bit) {
    return QStringLiteral("Bit %1").arg(bit);
}

} // namespace

QString UnicodeRangeName(int bit, uint16_t os2Version) {
    // Negative bits and bits 123 to 127 have no table entry and always show as numbers.
    if (bit < 0 || bit >= int(kUnicodeRanges.size()))
        return BitNumber(bit);
    for (const TRedefined& r : kVersion4Names) {
        // Before version 2 a redefined bit keeps its table name. Bit 8 gives "Greek Symbols And
        // Coptic" in version 1, "Bit 8" in versions 2 and 3, and "Coptic" from version 4 on.
        if (r.Bit != bit || os2Version < 2)
            continue;
        return os2Version >= 4 ? QString::fromLatin1(r.Name) : BitNumber(bit);
    }
    return QString::fromLatin1(kUnicodeRanges[size_t(bit)]);
}

QString CodePageName(int bit) {
    // Covers both ends of the table and its nullptr gaps, so bit 9 gives "Bit 9".
    if (bit < 0 || bit >= int(kCodePages.size()) || !kCodePages[size_t(bit)])
        return BitNumber(bit);
    return QString::fromLatin1(kCodePages[size_t(bit)]);
}

bool RangeBit(const uint32_t* words, int bit) {
    // Example: bit 40 reads word 1 shifted right by 8. The caller must supply at least bit / 32 +
    // 1 words, and bit must not be negative.
    return (words[bit / 32] >> (bit % 32)) & 1;
}

void SetRangeBit(uint32_t* words, int bit, bool on) {
    const uint32_t mask = uint32_t(1) << (bit % 32);
    // Only the masked bit changes and the rest of the word is kept; turning on bit 33 sets 0x2 in
    // word 1.
    words[bit / 32] = on ? words[bit / 32] | mask : words[bit / 32] & ~mask;
}
