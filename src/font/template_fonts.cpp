// The built-in template fonts, made with the font model: every table object
// filled through its own operations, then saved as any font is.
#include "font/template_fonts.h"

#include "font/font.h"
#include "font/name_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qlr {

namespace {

// A fixed creation date (1 January 2024) keeps the built fonts identical.
constexpr double kTemplateDate = 45292.0;

// The standard Macintosh glyphs 98 to 225 are the Macintosh Roman characters
// 0x80 to 0xFF in this order (name_text.h holds the mapping).
constexpr uint16_t kMacFirstHigh = 98;
// Macintosh Roman 0xDB is the euro sign now; its standard glyph name is the
// older "currency", so the glyph takes the euro's own name.
constexpr uint16_t kMacEuro = 189;

// Unicode of the standard Macintosh glyphs 226 to 247 (Lslash to franc).
constexpr std::array<uint16_t, 22> kMacExtra = {
    0x0141, 0x0142, 0x0160, 0x0161, 0x017D, 0x017E, 0x00A6, 0x00D0, 0x00F0, 0x00DD, 0x00FD,
    0x00DE, 0x00FE, 0x2212, 0x00D7, 0x00B9, 0x00B2, 0x00B3, 0x00BD, 0x00BC, 0x00BE, 0x20A3};

constexpr uint16_t kMacApple = 210;    // a private-use character of Apple's own; left out
constexpr uint16_t kMacLastKept = 247; // franc; Gbreve to dcroat are left out

// Second codes of some glyphs, (Macintosh glyph, code): Unicode's other
// spellings of the same character.
constexpr std::array<std::pair<uint16_t, uint16_t>, 8> kSecondCodes = {{
    {16, 0x00AD},  // hyphen: soft hyphen
    {16, 0x2010},  // hyphen: hyphen
    {151, 0x03BC}, // mu: Greek mu
    {159, 0x2126}, // Omega: ohm sign
    {168, 0x0394}, // Delta: Greek Delta
    {188, 0x2215}, // fraction: division slash
    {195, 0x2219}, // periodcentered: bullet operator
    {218, 0x02C9}, // macron: modifier macron
}};

// Unicode value of a standard Macintosh glyph, or 0 for glyphs 0 to 2 and for glyphs past 247.
// Glyphs 3 to 97 are printable ASCII offset by 29: 3 gives 0x20 and 36 gives 0x41. Glyphs 98 to
// 225 go through the Macintosh Roman byte 0x80 + mac - 98, so 98 gives byte 0x80 and 225 gives
// 0xFF. Glyphs 226 to 247 index kMacExtra from 0 to 21.
uint16_t MacGlyphUnicode(uint16_t mac) {
    if (mac >= 3 && mac <= 97)
        return uint16_t(mac + 29);
    if (mac >= kMacFirstHigh && mac <= 225)
        return uint16_t(MacRomanCharacter(uint8_t(0x80 + mac - kMacFirstHigh)));
    if (mac >= 226 && mac <= kMacLastKept)
        return kMacExtra[mac - 226];
    return 0;
}

// The standard Macintosh glyph of a Macintosh Roman byte, or 0.
uint16_t MacGlyphOfByte(uint8_t byte) {
    // Inverse of the numbering in MacGlyphUnicode: 0x20 to 0x7E lose 29 (0x41 gives 36) and 0x80
    // to 0xFF lose 30 (0x80 gives 98, 0xFF gives 225). Control bytes and 0x7F give 0.
    if (byte >= 0x20 && byte <= 0x7E)
        return uint16_t(byte - 29);
    if (byte >= 0x80)
        return uint16_t(byte - 30);
    return 0;
}

using TContour = std::vector<TGlyphPoint>;

// Shoelace formula over the closed contour, with the last point wrapping to the first; in y-up
// coordinates a counterclockwise contour comes out positive. The square (0,0), (0,1), (1,1), (1,0)
// sums to -2, so its area is -1 and it runs clockwise.
double SignedArea(const TContour& c) {
    double area = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const TGlyphPoint& a = c[i];
        const TGlyphPoint& b = c[(i + 1) % c.size()];
        area += a.X * b.Y - b.X * a.Y;
    }
    return area / 2;
}

// Outer contours run clockwise, holes counterclockwise.
TContour Oriented(TContour c, bool outer) {
    // Reverses a counterclockwise outer contour or a clockwise hole. A contour of zero area counts
    // as clockwise, so it is kept as an outer contour and reversed as a hole.
    if ((SignedArea(c) > 0) == outer)
        std::reverse(c.begin(), c.end());
    return c;
}

// Each point becomes an on-curve point (flag 1) and the list is then turned to the wanted
// direction, so callers may list the corners either way round.
TContour Polygon(std::initializer_list<std::pair<double, double>> points, bool outer = true) {
    TContour c;
    for (auto [x, y] : points)
        c.push_back({1, x, y});
    return Oriented(std::move(c), outer);
}

// A circle of eight off-curve points on the octagon around it.
TContour Circle(double cx, double cy, double r, bool outer = true) {
    // All eight points are off-curve, so the implied on-curve points fall midway between
    // neighbours, on the midpoints of the octagon's sides. Putting the vertices at r / cos(pi/8)
    // puts those midpoints at distance r; for r = 400, R is about 433.
    const double R = r / std::cos(std::numbers::pi / 8);
    TContour c;
    for (int k = 0; k < 8; ++k) {
        const double a = std::numbers::pi / 2 - k * std::numbers::pi / 4;
        // Starts at the top and steps 45 degrees clockwise, rounding each coordinate to whole font
        // units.
        c.push_back({0, std::round(cx + R * std::cos(a)), std::round(cy + R * std::sin(a))});
    }
    return Oriented(std::move(c), outer);
}

// One glyph to build. With no contours it becomes an empty glyph; Advance is the advance width in
// font units; Name is the post entry, either a standard name index or kFirstCustomIndex with its
// own text.
struct TGlyphPlan {
    std::vector<TContour> Contours;
    uint16_t Advance = 0;
    TNameFormat2 Name;
};

// Everything BuildFont needs for one template. Line, OS/2 and underline metrics are designed at
// 2048 units per em and scaled through Units, while glyph coordinates and advances are used as
// given. Symbol switches the Unicode range and code page bits, and Gasp decides whether a gasp
// table is made.
struct TFontPlan {
    uint16_t UnitsPerEm = 2048;
    uint16_t OS2Version = 0;
    bool Gasp = true;
    bool Symbol = false;
    std::string Family;
    std::vector<TGlyphPlan> Glyphs;
    // (platform, encoding, format) and the mappings each holds.
    struct Encoding {
        uint16_t PlatformID, EncodingID, Format;
        std::vector<std::pair<uint32_t, uint16_t>> Mappings;
    };
    std::vector<Encoding> Encodings;
};

// Scales a value designed at 2048 units per em to the plan's units, rounding to nearest. At 2048
// the value is unchanged; at 1204 the ascender 1638 becomes 963 (1638 * 1204 / 2048 = 962.96).
int16_t Units(const TFontPlan& plan, double at2048) {
    return int16_t(std::lround(at2048 * plan.UnitsPerEm / 2048.0));
}

void AddNames(TFTname& name, const TFontPlan& plan) {
    const std::string version = "Version 1.00";
    // Name IDs 1 to 6 are family, subfamily, unique ID, full name, version and PostScript name. ID
    // 6 keeps the family up to its first space: Quillara Samples gives Quillara-Regular, and a
    // family without a space, such as Noname, is used whole.
    const std::vector<std::pair<uint16_t, std::string>> texts = {
        {1, plan.Family},
        {2, "Regular"},
        {3, "Quillara: " + plan.Family + " Regular"},
        {4, plan.Family + " Regular"},
        {5, version},
        {6, plan.Family.substr(0, plan.Family.find(' ')) + "-Regular"}};
    for (const auto& [id, text] : texts) {
        // Every text is stored twice: as a Macintosh record (platform 1, English) and as a Windows
        // Unicode record (platform 3, encoding 1, US English).
        name.SetRecord({1, 0, 0, id, text});
        name.SetRecord({3, 1, 0x0409, id, text});
    }
}

std::vector<uint8_t> BuildFont(const TFontPlan& plan) {
    TFTfont font;
    font.SfntVersion = kSfntVersionTrueType;
    // Glyph count of the plan; maxp receives it, and the glyph loop below runs this many times.
    const uint16_t n = uint16_t(plan.Glyphs.size());

    font.Head = std::make_unique<TFThead>();
    TFThead& head = *font.Head;
    head.FontRevision = 0x00010000;
    head.Flags = 0x000B; // baseline and left side bearing at 0, integer scaling
    head.UnitsPerEm = plan.UnitsPerEm;
    head.CreatedDate = head.ModifiedDate = kTemplateDate;
    head.LowestRecPPEM = 9;
    head.FontDirectionHint = 2;
    // Long loca offsets.
    head.IndexToLocFormat = 1;

    font.Hhea = std::make_unique<TFThhea>();
    font.Hhea->Ascender = Units(plan, 1638);
    font.Hhea->Descender = Units(plan, -410);
    font.Hhea->LineGap = Units(plan, 67);

    font.Maxp = std::make_unique<TFTmaxp>();
    font.Maxp->NumGlyphs = n;
    font.Maxp->MaxZones = 2;

    font.OS2 = std::make_unique<TFTos_2>();
    TFTos_2& os2 = *font.OS2;
    os2.Version = plan.OS2Version;
    os2.XAvgCharWidth = Units(plan, 1152);
    os2.UsWeightClass = 400;
    os2.UsWidthClass = 5;
    os2.YSubscriptXSize = os2.YSuperscriptXSize = Units(plan, 1331);
    os2.YSubscriptYSize = os2.YSuperscriptYSize = Units(plan, 1433);
    os2.YSubscriptYOffset = Units(plan, 286);
    os2.YSuperscriptYOffset = Units(plan, 983);
    os2.YStrikeoutSize = Units(plan, 102);
    os2.YStrikeoutPosition = Units(plan, 530);
    os2.UlUnicodeRange1 = plan.Symbol ? 0 : 0x00000003; // Basic Latin, Latin-1 Supplement
    os2.AchVendID = "QLR ";
    os2.FsSelection = 0x0040; // regular
    os2.STypoAscender = Units(plan, 1638);
    os2.STypoDescender = Units(plan, -410);
    os2.STypoLineGap = Units(plan, 67);
    os2.UsWinAscent = uint16_t(Units(plan, 1638));
    // The Windows descent is positive: it is the magnitude of the typographic descender -410.
    os2.UsWinDescent = uint16_t(Units(plan, 410));
    // ulCodePageRange1 exists from OS/2 version 1 on, so only the symbol plan, the only one with
    // version 1, sets it.
    if (plan.OS2Version >= 1)
        os2.UlCodePageRange1 = plan.Symbol ? 0x80000000u : 0x00000001u;

    font.Name = std::make_unique<TFTname>();
    AddNames(*font.Name, plan);

    font.Post = std::make_unique<TFTpost>();
    font.Post->Version = TFTpost::kFormat2;
    font.Post->UnderlinePosition = Units(plan, -217);
    font.Post->UnderlineThickness = Units(plan, 150);

    font.Glyf = std::make_unique<TFTglyf>();
    font.Hmtx = std::make_unique<TFThmtx>();
    // g starts at 1 and reads plan glyph g - 1. The same g is the position given to glyf, hmtx and
    // post, so the three tables take the glyphs in plan order.
    for (int g = 1; g <= n; ++g) {
        const TGlyphPlan& glyph = plan.Glyphs[size_t(g - 1)];
        font.Glyf->InsertGlyph(g, glyph.Contours.empty() ? kGlyphEmpty : kGlyphSimple);
        if (!glyph.Contours.empty()) {
            TGlyphOutline outline;
            for (const TContour& c : glyph.Contours) {
                outline.Points.insert(outline.Points.end(), c.begin(), c.end());
                // EndPoints holds each contour's last point index within the joined list; the
                // .notdef's two four-point contours give 3 and 7.
                outline.EndPoints.push_back(uint16_t(outline.Points.size() - 1));
            }
            font.Glyf->SetGlyphOutline(g, std::move(outline));
        }
        font.Glyf->RecomputeGlyphBounds(g);
        const TIntBox box = font.Glyf->GetGlyphBounds(g);
        // The left side bearing is read from the recomputed bounds, so this must follow
        // RecomputeGlyphBounds; the advance comes from the plan unchanged.
        font.Hmtx->InsertMetric(size_t(g), MakeMetric(glyph.Advance, int16_t(box.XMin)));
        font.Post->InsertGlyphName(g, glyph.Name);
    }
    font.Glyf->SetSelection({});

    font.Cmap = std::make_unique<TFTcmap>();
    for (const auto& enc : plan.Encodings) {
        font.Cmap->AddEncoding(enc.PlatformID, enc.EncodingID, enc.Format, 0);
        for (const auto& [code, glyph] : enc.Mappings)
            font.Cmap->AddMapping(enc.PlatformID, enc.EncodingID, code, glyph);
    }

    if (plan.Gasp) {
        font.Gasp = std::make_unique<TFTGasp>();
        font.Gasp->AddRange({0xFFFF, 2}); // grayscale at every size
    }
    // Marks every table made above as present; gasp is marked only when it was built.
    font.HasHead = font.HasHhea = font.HasMaxp = font.HasOS2 = font.HasName = font.HasPost =
        font.HasGlyf = font.HasHmtx = font.HasCmap = true;
    font.HasGasp = plan.Gasp;
    // UpdateBeforeSave runs on the filled tables before BuildFontImage writes them out.
    font.UpdateBeforeSave();
    return font.BuildFontImage();
}

// .notdef: a box with a box cut out, two contours of four points.
TContour NotdefOuter(const TFontPlan& plan) {
    // The outer box is 896 units wide and 1638 high at 2048 units per em. The inner box is inset
    // by 128 on every side, so the outline is a frame 128 units thick.
    return Polygon({{double(Units(plan, 128)), 0.0},
                    {double(Units(plan, 128)), double(Units(plan, 1638))},
                    {double(Units(plan, 1024)), double(Units(plan, 1638))},
                    {double(Units(plan, 1024)), 0.0}});
}

// Passed false, so Polygon turns this contour counterclockwise as a hole in the outer box.
TContour NotdefInner(const TFontPlan& plan) {
    return Polygon({{double(Units(plan, 256)), double(Units(plan, 128))},
                    {double(Units(plan, 896)), double(Units(plan, 128))},
                    {double(Units(plan, 896)), double(Units(plan, 1510))},
                    {double(Units(plan, 256)), double(Units(plan, 1510))}},
                   false);
}

// .notdef, .null and the carriage return the classic glyph order starts with.
void AddLeadingGlyphs(TFontPlan& plan) {
    // Glyphs 0, 1 and 2 carry post name indices 0, 1 and 2, their standard names. Only .notdef has
    // an outline, and .null has no advance.
    plan.Glyphs.push_back({{NotdefOuter(plan), NotdefInner(plan)}, 1152, {0, {}}});
    plan.Glyphs.push_back({{}, 0, {1, {}}});
    plan.Glyphs.push_back({{}, 682, {2, {}}});
}

// Control codes of the Macintosh encoding that name the .null and return glyphs.
void AddMacControls(std::vector<std::pair<uint32_t, uint16_t>>& mappings) {
    // These go in before any byte mapping, at the front of the format 0 list. 0x00, 0x08 and 0x1D
    // map to glyph 1; tab and return (0x09, 0x0D) map to glyph 2.
    for (uint32_t code : {0x00, 0x08, 0x1D})
        mappings.push_back({code, 1});
    for (uint32_t code : {0x09, 0x0D})
        mappings.push_back({code, 2});
}

TFontPlan UnicodePlan() {
    TFontPlan plan;
    plan.Family = "Noname";
    AddLeadingGlyphs(plan);
    // The standard Macintosh glyphs from the space on, without the Apple logo.
    std::array<uint16_t, 258> glyphOfMac{};
    std::vector<std::pair<uint32_t, uint16_t>> unicode;
    // Macintosh glyphs 3 to 209 keep their number, and those after the skipped 210 move down one,
    // so 211 becomes glyph 210. glyphOfMac records this mapping and stays 0 for 0 to 2 and for
    // 210.
    for (uint16_t mac = 3; mac <= kMacLastKept; ++mac) {
        if (mac == kMacApple)
            continue;
        const uint16_t glyph = uint16_t(plan.Glyphs.size());
        glyphOfMac[mac] = glyph;
        // Glyph 3, the space (U+0020), and glyph 172 get half the usual advance.
        const uint16_t advance = mac == 3 || mac == 172 ? 512 : 1152;
        const TNameFormat2 name = mac == kMacEuro ? TNameFormat2{TFTpost::kFirstCustomIndex, "Euro"}
                                                  : TNameFormat2{mac, {}};
        plan.Glyphs.push_back({{}, advance, name});
        unicode.push_back({MacGlyphUnicode(mac), glyph});
    }
    // None of the second-code glyphs is the skipped one, so glyphOfMac gives each a real glyph;
    // the hyphen (16) gains two codes.
    for (const auto& [mac, code] : kSecondCodes)
        unicode.push_back({code, glyphOfMac[mac]});
    std::vector<std::pair<uint32_t, uint16_t>> macRoman;
    AddMacControls(macRoman);
    // Each byte maps to its standard glyph when one is kept. 0x7F gives 0 from MacGlyphOfByte and
    // is skipped. Byte 0xF0 lands on glyph 210 and is left out because glyphOfMac holds 0 there.
    for (uint32_t byte = 0x20; byte <= 0xFF; ++byte)
        if (const uint16_t mac = MacGlyphOfByte(uint8_t(byte)); mac != 0 && glyphOfMac[mac] != 0)
            macRoman.push_back({byte, glyphOfMac[mac]});
    // The same Unicode list serves platform 0 and the Windows format 4 subtable; the Macintosh
    // subtable is format 0, indexed by byte.
    plan.Encodings = {{0, 0, 4, unicode}, {1, 0, 0, macRoman}, {3, 1, 4, unicode}};
    return plan;
}

TFontPlan SymbolPlan() {
    TFontPlan plan;
    plan.Family = "Noname Symbol";
    plan.OS2Version = 1;
    plan.Symbol = true;
    AddLeadingGlyphs(plan);
    std::vector<std::pair<uint32_t, uint16_t>> codes;
    // One glyph per code from 0x20 to 0xFF except 0x7F, 223 in all, numbered from 3 after the
    // leading glyphs.
    for (uint32_t code = 0x20; code <= 0xFF; ++code) {
        if (code == 0x7F)
            continue;
        const uint16_t glyph = uint16_t(plan.Glyphs.size());
        TNameFormat2 name;
        if (code < 0x7F) {
            // Below 0x7F the standard Macintosh name index is code - 29, as in MacGlyphOfByte
            // (0x41 gives 36). Higher codes get custom names of the form uni00 plus two hex
            // digits, so 0xA9 gives uni00A9.
            name.NameIndex = uint16_t(code - 29);
        } else {
            static const char hex[] = "0123456789ABCDEF";
            name.NameIndex = TFTpost::kFirstCustomIndex;
            name.Text = std::string("uni00") + hex[code >> 4] + hex[code & 15];
        }
        plan.Glyphs.push_back(
            {{}, code == 0x20 || code == 0xA0 ? uint16_t(512) : uint16_t(1152), name});
        codes.push_back({code, glyph});
    }
    std::vector<std::pair<uint32_t, uint16_t>> macRoman;
    AddMacControls(macRoman);
    macRoman.insert(macRoman.end(), codes.begin(), codes.end());
    // The Macintosh subtable holds the control mappings followed by every code; the Windows
    // subtable holds the codes alone.
    plan.Encodings = {{1, 0, 0, macRoman}, {3, 1, 4, codes}};
    return plan;
}

TFontPlan SamplesPlan() {
    TFontPlan plan;
    // The glyph coordinates below are written directly in these units; only the line, OS/2 and
    // underline metrics go through Units.
    plan.UnitsPerEm = 1204;
    plan.Gasp = false;
    plan.Family = "Quillara Samples";
    // Builds a name outside the standard set: index kFirstCustomIndex with the given text.
    const auto custom = [](const char* text) {
        return TNameFormat2{TFTpost::kFirstCustomIndex, text};
    };
    const uint16_t advance = 1000;
    std::vector<TGlyphPlan>& g = plan.Glyphs;
    // Glyph 0 is a plain square under the standard .notdef name; nine named shapes follow it.
    g.push_back({{Polygon({{100, 0}, {100, 800}, {900, 800}, {900, 0}})}, advance, {0, {}}});
    g.push_back({{Circle(500, 400, 400)}, advance, custom("circle")});
    g.push_back({{Polygon({{100, 0}, {500, 800}, {900, 0}})}, advance, custom("triangle")});
    g.push_back(
        {{Polygon({{500, 0}, {100, 400}, {500, 800}, {900, 400}})}, advance, custom("diamond")});
    // The inner circle is made as a hole, so the ring is a band 160 units wide.
    g.push_back({{Circle(500, 400, 400), Circle(500, 400, 240, false)}, advance, custom("ring")});
    TContour star;
    // Ten on-curve points alternate between radius 420 and 170, starting at the top and stepping
    // 36 degrees clockwise around (500, 380).
    for (int k = 0; k < 10; ++k) {
        const double a = std::numbers::pi / 2 - k * std::numbers::pi / 5;
        const double r = k % 2 == 0 ? 420 : 170;
        star.push_back({1, std::round(500 + r * std::cos(a)), std::round(380 + r * std::sin(a))});
    }
    g.push_back({{Oriented(star, true)}, advance, custom("star")});
    g.push_back(
        {{Polygon(
             {{100, 300}, {550, 300}, {550, 100}, {900, 400}, {550, 700}, {550, 500}, {100, 500}})},
         advance,
         custom("arrow")});
    g.push_back({{Polygon({{400, 0},
                           {400, 300},
                           {100, 300},
                           {100, 500},
                           {400, 500},
                           {400, 800},
                           {600, 800},
                           {600, 500},
                           {900, 500},
                           {900, 300},
                           {600, 300},
                           {600, 0}})},
                 advance,
                 custom("cross")});
    g.push_back({{Polygon({{100, 0}, {100, 800}, {900, 800}, {900, 0}}),
                  Polygon({{250, 150}, {250, 650}, {750, 650}, {750, 150}}, false)},
                 advance,
                 custom("frame")});
    // A half disc: the diameter on the baseline; the arc's off-curve points
    // sit where the tangents at 0, 45, 90, 135 and 180 degrees meet.
    TContour half = {{1, 100, 0}};
    const double R = 400 / std::cos(std::numbers::pi / 8);
    for (int k = 0; k < 4; ++k) {
        // k from 0 to 3 gives 157.5, 112.5, 67.5 and 22.5 degrees, the octagon corners between
        // those tangents, so the path runs from (100, 0) over the top to (900, 0).
        const double a = std::numbers::pi * (7 - 2 * k) / 8;
        half.push_back({0, std::round(500 + R * std::cos(a)), std::round(R * std::sin(a))});
    }
    half.push_back({1, 900, 0});
    g.push_back({{Oriented(half, true)}, advance, custom("halfdisc")});
    std::vector<std::pair<uint32_t, uint16_t>> codes;
    // Glyphs 1 to 9 map to codes 0x31 to 0x39, the digits 1 to 9; glyph 0 stays unmapped.
    for (uint16_t glyph = 1; glyph < g.size(); ++glyph)
        codes.push_back({0x30 + glyph, glyph});
    plan.Encodings = {{3, 1, 4, codes}};
    return plan;
}

} // namespace

std::vector<uint8_t> BuildTemplateFontImage(TTemplateFont which) {
    switch (which) {
    case TTemplateFont::Unicode:
        return BuildFont(UnicodePlan());
    case TTemplateFont::Symbol:
        return BuildFont(SymbolPlan());
    case TTemplateFont::Samples:
        return BuildFont(SamplesPlan());
    }
    // Reached only for a value outside the three enumerators; the image is then empty.
    return {};
}

std::string TemplateFontFileName(TTemplateFont which) {
    switch (which) {
    case TTemplateFont::Unicode:
        return "unicode.ttf";
    case TTemplateFont::Symbol:
        return "symbol.ttf";
    case TTemplateFont::Samples:
        return "samples.ttf";
    }
    // Reached only for a value outside the three enumerators; the name is then empty.
    return {};
}

} // namespace qlr
