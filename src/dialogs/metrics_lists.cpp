/*
 * Supplies the item lists of the metrics dialog's combo boxes, each item pairing a shown text with
 * the OS/2 value it stands for, and the vendor table used to name a vendor code. Most lists are
 * built once, on first call, into function-local statics, so the returned references stay valid
 * for the rest of the program. Numbered assigns values to text lists. FamilySubclassItems builds a
 * fresh list per call from the chosen class. MatchVendor and VendorLabel compare codes after
 * Padded normalizes both sides. BitString renders a range word for the range labels.
 */
#include "dialogs/metrics_lists.h"

#include <QStringList>

namespace {

// Item i gets first + i * step: with first 100 and step 100, the nine weight texts map to 100
// through 900.
TValueList Numbered(const QStringList& texts, int first, int step = 1) {
    TValueList items;
    for (int i = 0; i < texts.size(); ++i)
        items.push_back({texts[i], first + i * step});
    return items;
}

// One text list per panose byte, in byte order. PanoseItems prepends "Any" and "No Fit", so these
// texts start at value 2.
const QStringList kPanoseLists[kPanoseBytes] = {
    {"Text and Display", "Script", "Decorative", "Pictorial"},
    {"Cove", "Obtuse Cove", "Square Cove", "Obtuse Square Cove", "Square", "Thin", "Bone",
     "Exaggerated", "Triangle", "Normal Sans", "Obtuse Sans", "Perp Sans", "Flared", "Rounded"},
    {"Very Light", "Light", "Thin", "Book", "Medium", "Demi", "Bold", "Heavy", "Black", "Nord"},
    {"Old Style", "Modern", "Even Width", "Expanded", "Condensed", "Very Expanded",
     "Very Condensed", "Monospaced"},
    {"None", "Very Low", "Low", "Medium Low", "Medium", "Medium High", "High", "Very High"},
    {"Gradual/Diagonal", "Gradual/Transitional", "Gradual/Vertical", "Gradual/Horizontal",
     "Rapid/Vertical", "Rapid/Horizontal", "Instant/Vertical"},
    {"Straight Arms/Horizontal", "Straight Arms/Wedge", "Straight Arms/Vertical",
     "Straight Arms/Single Serif", "Straight Arms/Double Serif", "Non-Straight Arms/Horizontal",
     "Non-Straight Arms/Wedge", "Non-Straight Arms/Vertical", "Non-Straight Arms/Single Serif",
     "Non-Straight Arms/Double Serif"},
    {"Normal/Contact", "Normal/Weighted", "Normal/Boxed", "Normal/Flattened", "Normal/Rounded",
     "Normal/Off Center", "Normal/Square", "Oblique/Contact", "Oblique/Weighted", "Oblique/Boxed",
     "Oblique/Flattened", "Oblique/Rounded", "Oblique/Off Center", "Oblique/Square"},
    {"Standard/Trimmed", "Standard/Pointed", "Standard/Serifed", "High/Trimmed", "High/Pointed",
     "High/Serifed", "Constant/Trimmed", "Constant/Pointed", "Constant/Serifed", "Low/Trimmed",
     "Low/Pointed", "Low/Serifed"},
    {"Constant/Small", "Constant/Standard", "Constant/Large", "Ducking/Small", "Ducking/Standard",
     "Ducking/Large"},
};

const char* const kPanoseLabels[kPanoseBytes] = {
    "Family kind",      "Serif Style", "Weight",     "Proportion", "Contrast",
    "Stroke Variation", "Arm Style",   "Letterform", "Midline",    "X-height"};

// Texts of the subclasses, numbered 1 onward by FamilySubclassItems. Classes with no case (0, 6,
// 11 and above) get an empty list, leaving only "No Classification".
QStringList SubclassTexts(int familyClass) {
    switch (familyClass) {
    case 1:
        return {"IBM Rounded Legibility", "Garalde",      "Venetian",
                "Modified Venetian",      "Dutch Modern", "Dutch Traditional",
                "Contemporary",           "Calligraphic", "Miscellaneous"};
    case 2:
        return {"Direct Line", "Script", "Miscellaneous"};
    case 3:
        return {"Italian", "Script", "Miscellaneous"};
    case 4:
        return {"Clarendon",  "Modern",   "Traditional", "Newspaper",
                "Stub Serif", "Monotone", "Typewriter",  "Miscellaneous"};
    case 5:
        return {"Monotone", "Humanist", "Geometric", "Swiss", "Typewriter", "Miscellaneous"};
    case 7:
        return {"Modern", "Miscellaneous"};
    case 8:
        return {"IBM Neo-grotesque Gothic",
                "Humanist",
                "Low-x Round Geometric",
                "High-x Round Geometric",
                "Neo-grotesque Gothic",
                "Modified Neo-grotesque Gothic",
                "(reserved for future use)",
                "(reserved for future use)",
                "Typwriter Gothic",
                "Matrix",
                "Miscellaneous"};
    case 9:
        return {"Engraver", "Black Letter", "Decorative", "Three Dimensional", "Miscellaneous"};
    case 10:
        return {"Unical",          "Brush Joined",      "Formal Joined",
                "Monotone Joined", "Calligraphic",      "Brush Unjoined",
                "Formal Unjoined", "Monotone Unjoined", "Miscellaneous"};
    case 12:
        return {"(reserved for future use)",
                "(reserved for future use)",
                "Mixed Serif",
                "(reserved for future use)",
                "(reserved for future use)",
                "Oldstyle Serif",
                "Neo-grotesque Sans Serif",
                "Miscellaneous"};
    default:
        return {};
    }
}

// Appends four blanks, keeps four characters and upper-cases them: "b&h" gives "B&H " and "ms"
// gives "MS  ", so codes of differing length and case compare equal.
QString Padded(const QString& text) {
    return (text + QStringLiteral("    ")).left(4).toUpper();
}

} // namespace

const TValueList& WeightClassItems() {
    static const TValueList items =
        Numbered({"Thin", "Extra-light (Ultra-light)", "Light", "Normal (Regular)", "Medium",
                  "Semi-bold (Demi-bold)", "Bold", "Extra-Bold (Ultra-bold)", "Black (Heavy)"},
                 100, 100);
    return items;
}

const TValueList& WidthClassItems() {
    static const TValueList items = Numbered({"Ultra-condensed", "Extra-condensed", "Condensed",
                                              "Semi-condensed", "Medium (normal)", "Semi-expanded",
                                              "Expanded", "Extra-expanded", "Ultra-expanded"},
                                             1);
    return items;
}

const TValueList& EmbeddingItems() {
    // Values are the fsType embedding bits themselves, so an item's value can go straight to
    // TMetricsFields::SetEmbedding.
    static const TValueList items = {{"Installable", 0},
                                     {"Restricted License", 2},
                                     {"Preview & Print", 4},
                                     {"Editable", 8},
                                     {"Preview & Print and Editable", 12}};
    return items;
}

const TValueList& PanoseItems(int byte) {
    // Built once by an immediately invoked lambda; Numbered with first 0 gives "Any" 0, "No Fit"
    // 1, then byte 1's "Text and Display" 2.
    static const std::vector<TValueList> lists = [] {
        std::vector<TValueList> all;
        for (const QStringList& texts : kPanoseLists)
            all.push_back(Numbered(QStringList{"Any", "No Fit"} + texts, 0));
        return all;
    }();
    // Out-of-range bytes are clamped, not rejected: byte 0 returns byte 1's list and byte 11
    // returns byte 10's list.
    return lists[size_t(std::clamp(byte, 1, kPanoseBytes) - 1)];
}

QString PanoseLabel(int byte) {
    return QString::fromLatin1(kPanoseLabels[std::clamp(byte, 1, kPanoseBytes) - 1]);
}

const TValueList& FamilyClassItems() {
    static const TValueList items =
        Numbered({"No Classification", "OldStyle Serifs", "Transitional Serifs", "Modern Serifs",
                  "Clarendon Serifs", "Slab Serifs", "(reserved for future use)", "Freedom Serifs",
                  "Sans Serif", "Ornamentals", "Scripts", "(reserved for future use)", "Symbolic",
                  "Reserved", "Reserved"},
                 0);
    return items;
}

// The last text always maps to 15, whatever its position. For class 2 the items are "No
// Classification" 0, "Direct Line" 1, "Script" 2, "Miscellaneous" 15.
TValueList FamilySubclassItems(int familyClass) {
    const QStringList texts = SubclassTexts(familyClass);
    // Returned by value, since the list depends on familyClass and is rebuilt on each call.
    TValueList items = {{QStringLiteral("No Classification"), 0}};
    for (int i = 0; i < texts.size(); ++i)
        items.push_back({texts[i], i + 1 == texts.size() ? 15 : i + 1});
    return items;
}

const std::vector<TVendor>& Vendors() {
    static const std::vector<TVendor> vendors = {
        {"AGFA", "AGFA Compugraphic"},
        {"ADBE", "Adobe"},
        {"APPL", "Apple"},
        {"ALTS", "Altsys"},
        {"B&H", "Bigelow & Holmes"},
        {"BERT", "Berthold"},
        {"BITS", "Bitstream"},
        {"CANO", "Canon"},
        {"CTDL", "China Type Design Ltd."},
        {"DTC", "Digital Typeface Corp."},
        {"ELSE", "Elseware"},
        {"EPSN", "Epson"},
        {"GLYF", "Glyph Systems"},
        {"GPI", "Gamma Productions, Inc."},
        {"QZ", "Tarnwick"},
        {"HP", "Hewlett-Packard"},
        {"HY", "HanYang System"},
        {"IBM", "IBM"},
        {"IMPR", "Impress"},
        {"KATF", "Kingsley/ATF"},
        {"LANS", "Lanston Type Co., Ltd."},
        {"LEAF", "Interleaf, Inc"},
        {"LETR", "Letraset"},
        {"LINO", "Linotype"},
        {"LTRX", "Lighttracks"},
        {"MACR", "Macromedia"},
        {"MONO", "Monotype"},
        {"MLGC", "Micrologic Software"},
        {"MS ", "Microsoft"},
        {"NEC", "NEC"},
        {"PARA", "ParaGraph Intl."},
        {"PRFS", "Production First Software"},
        {"QMSI", "QMS/Imagen"},
        {"SFUN", "Soft Union"},
        {"SWFT", "Swfte International"},
        {"TILD", "SIA Tilde"},
        {"URW", "URW"},
        {"ZSFT", "ZSoft"},
    };
    return vendors;
}

// The loop does not stop at a match, so when two codes pad to the same key, the later entry wins.
int MatchVendor(const QString& text) {
    const QString key = Padded(text);
    int found = -1;
    const auto& vendors = Vendors();
    for (size_t i = 0; i < vendors.size(); ++i)
        if (Padded(QString::fromLatin1(vendors[i].Code)) == key)
            found = int(i);
    return found;
}

QString VendorLabel(const QString& text) {
    const int index = MatchVendor(text);
    // Text without a matching code is shown unchanged.
    return index < 0 ? text : QString::fromLatin1(Vendors()[size_t(index)].Name);
}

// Character i shows bit i, so the lowest bit comes first: 5 gives "X-X" followed by 29 dashes.
QString BitString(uint32_t word) {
    QString bits(32, QLatin1Char('-'));
    for (int i = 0; i < 32; ++i)
        if ((word >> i) & 1)
            bits[i] = QLatin1Char('X');
    return bits;
}
