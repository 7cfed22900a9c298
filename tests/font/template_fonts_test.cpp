// The built-in template fonts: built by the model, committed and embedded
// unchanged, valid for the sanitizer, and with the structure the program
// expects of them.
#include "font/font.h"
#include "font/name_text.h"
#include "font/template_fonts.h"
#include "platform/user_messages.h"
#include "support/glyph_ops_support.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace {

using namespace qlr;

// The three templates that the loops below walk through.
constexpr TTemplateFont kAll[] = {TTemplateFont::Unicode, TTemplateFont::Symbol,
                                  TTemplateFont::Samples};

// The committed template file under resources/builtin, found relative to the test data directory.
std::string CommittedPath(TTemplateFont which) {
    return qlrtest::DataPath("../../resources/builtin/" + TemplateFontFileName(which));
}

// Three copies must agree byte for byte: the image the model builds now, the file committed in the
// tree, and the copy embedded in the program. The built image must also pass the sanitizer, with
// its log printed on failure.
TEST(TemplateFonts, CommittedAndEmbeddedFontsAreWhatTheModelBuilds) {
    for (TTemplateFont which : kAll) {
        const std::vector<uint8_t> built = BuildTemplateFontImage(which);
        EXPECT_TRUE(built == qlrtest::ReadFile(CommittedPath(which)))
            << TemplateFontFileName(which) << " is out of date: run make-templates";
        std::vector<uint8_t> embedded;
        // ReadResourceInline unpacks the embedded copy. The framing it checks is tested at the end
        // of this file.
        EXPECT_TRUE(ReadResourceInline(StoredTemplateFont(which), embedded));
        EXPECT_TRUE(embedded == built) << TemplateFontFileName(which);
        std::string log;
        EXPECT_TRUE(qlrtest::OtsAccepts(built, log)) << TemplateFontFileName(which) << log;
    }
}

TEST(TemplateFonts, EachHasTheStructureTheProgramExpects) {
    struct Expect {
        TTemplateFont which;
        int glyphs;
        uint16_t unitsPerEm;
        uint16_t os2Version;
        bool gasp;
        int outlines;
    };
    // The table count is 11 with a gasp table and 10 without. The outlines column counts simple
    // glyphs only, so in the first two templates all but one glyph have another glyph type.
    const Expect expected[] = {{TTemplateFont::Unicode, 247, 2048, 0, true, 1},
                               {TTemplateFont::Symbol, 226, 2048, 1, true, 1},
                               {TTemplateFont::Samples, 10, 1204, 0, false, 10}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(TemplateFontFileName(e.which));
        // The messages are recorded only within each iteration's scope, so a load that warns fails
        // the empty check for that template alone.
        RecordingMessages messages;
        ScopedMessages scope(messages);
        TFTfont font;
        ASSERT_TRUE(LoadTemplateFont(font, e.which));
        EXPECT_TRUE(messages.entries.empty());
        EXPECT_EQ(font.NumTables, e.gasp ? 11 : 10);
        EXPECT_EQ(font.GetNumGlyphs(), e.glyphs);
        EXPECT_EQ(font.Head->UnitsPerEm, e.unitsPerEm);
        EXPECT_EQ(font.Head->IndexToLocFormat, 1);
        EXPECT_EQ(font.OS2->Version, e.os2Version);
        EXPECT_EQ(font.HasGasp, e.gasp);
        EXPECT_EQ(font.Post->Version, TFTpost::kFormat2);
        int outlines = 0;
        // Glyph numbers here run from 1 through GetGlyphCount inclusive.
        for (int g = 1; g <= font.Glyf->GetGlyphCount(); ++g)
            outlines += font.Glyf->GetGlyphType(g) == kGlyphSimple ? 1 : 0;
        EXPECT_EQ(outlines, e.outlines);
    }
}

TEST(TemplateFonts, TheUnicodeAndSymbolTemplatesMapTheirCodes) {
    TFTfont unicode;
    ASSERT_TRUE(LoadTemplateFont(unicode, TTemplateFont::Unicode));
    // Entry 1, the first glyph, has two contours with eight points between them.
    const TGlyphEntry& notdef = *unicode.Glyf->Entry(1);
    EXPECT_EQ(notdef.Simple->EndPoints.size(), 2u);
    EXPECT_EQ(notdef.Simple->Points.size(), 8u);
    // Encodings are numbered from 1. The third, held as u31, is format 4; the first repeats its
    // mappings exactly; the second is format 0.
    ASSERT_EQ(unicode.Cmap->GetEncodingCount(), 3);
    const TCmapEncoding& u31 = *unicode.Cmap->GetEncoding(3);
    EXPECT_EQ(u31.Format, 4);
    EXPECT_EQ(u31.Mappings.size(), 252u);
    EXPECT_EQ(u31.Mappings.front().Code, 0x20u);
    EXPECT_EQ(u31.Mappings.back().Code, 0xFB02u); // fl
    EXPECT_EQ(unicode.Cmap->GetEncoding(1)->Mappings, u31.Mappings);
    EXPECT_EQ(unicode.Cmap->GetEncoding(2)->Format, 0);
    ASSERT_EQ(unicode.Gasp->GetRangeCount(), 1);
    EXPECT_EQ(unicode.Gasp->GetRange(0), (TqlrGaspRange{0xFFFF, 2}));

    TFTfont symbol;
    ASSERT_TRUE(LoadTemplateFont(symbol, TTemplateFont::Symbol));
    ASSERT_EQ(symbol.Cmap->GetEncodingCount(), 2);
    // In the symbol template the second encoding is platform 3, encoding 1, and covers codes 0x20
    // to 0xFF.
    const TCmapEncoding& s31 = *symbol.Cmap->GetEncoding(2);
    EXPECT_EQ(s31.PlatformID, 3);
    EXPECT_EQ(s31.EncodingID, 1);
    EXPECT_EQ(s31.Mappings.size(), 223u);
    EXPECT_EQ(s31.Mappings.front().Code, 0x20u);
    EXPECT_EQ(s31.Mappings.back().Code, 0xFFu);
    EXPECT_EQ(symbol.Cmap->GetEncoding(1)->Format, 0);
}

// The Macintosh subtable and the Unicode subtables agree through the one Mac
// Roman mapping the name table uses too: every byte's glyph is the glyph of
// its character, the ligatures included, and the euro glyph has the euro's name.
TEST(TemplateFonts, TheUnicodeTemplatesMacCodesAreItsUnicodeCodes) {
    TFTfont unicode;
    ASSERT_TRUE(LoadTemplateFont(unicode, TTemplateFont::Unicode));
    const TCmapEncoding& mac = *unicode.Cmap->GetEncoding(2);
    const TCmapEncoding& u31 = *unicode.Cmap->GetEncoding(3);
    ASSERT_EQ(mac.PlatformID, 1);
    // A linear search for the code. It returns -1 when the code is not mapped at all, which is
    // distinct from a mapping to glyph 0.
    const auto glyphOf = [](const TCmapEncoding& e, uint32_t code) {
        for (const TCmapMapping& m : e.Mappings)
            if (m.Code == code)
                return int(m.Glyph);
        return -1;
    };
    int checked = 0;
    for (const TCmapMapping& m : mac.Mappings) {
        // The control codes of the .null and return glyphs, and the bytes
        // format 0 gives to .notdef (DEL, the Apple logo).
        if (m.Code < 0x20 || m.Glyph == 0)
            continue;
        // MacRomanCharacter turns the byte into its Unicode character, and the Unicode subtable
        // must give that character the same glyph.
        EXPECT_EQ(glyphOf(u31, MacRomanCharacter(uint8_t(m.Code))), int(m.Glyph))
            << "Mac Roman byte " << m.Code;
        ++checked;
    }
    // Bytes 0x20 through 0xFF make 224. Taking away the two that map to glyph 0 leaves 222.
    EXPECT_EQ(checked, 0xFF - 0x20 + 1 - 1 - 1); // no DEL, no Apple logo
    for (const uint32_t code : {0xDBu, 0xDEu, 0xDFu})
        EXPECT_NE(glyphOf(mac, code), -1) << code;
    // Byte 0xF0 is mapped, but to glyph 0, while the Unicode subtable has no entry for 0xF001 at
    // all.
    EXPECT_EQ(glyphOf(mac, 0xF0), 0);
    EXPECT_EQ(glyphOf(u31, 0xF001), -1);
    TNameFormat2 name;
    // The glyph name is looked up at the cmap glyph index plus one. The euro comes back as its own
    // text, while fi comes back as an index into the standard names.
    ASSERT_TRUE(unicode.Post->GetGlyphName(glyphOf(u31, 0x20AC) + 1, name));
    EXPECT_EQ(name.Text, "Euro");
    ASSERT_TRUE(unicode.Post->GetGlyphName(glyphOf(u31, 0xFB01) + 1, name));
    EXPECT_EQ(TFTpost::StandardName(name.NameIndex), "fi");
}

// MakeResourceInline stores a length byte of 63, then 63 marker bytes, then the data, giving 1 +
// 63 + 3 bytes here. A wrong length, one flipped bit inside the marker, or a cut to 40 bytes each
// fails. In every case the output vector is overwritten with the corruption message text.
TEST(TemplateFonts, StoredDataWithoutTheMarkerIsCorrupt) {
    const std::vector<uint8_t> font = {1, 2, 3};
    std::vector<uint8_t> data;
    std::vector<uint8_t> stored = MakeResourceInline(font);
    ASSERT_EQ(stored.size(), 1u + 63 + 3);
    EXPECT_EQ(stored[0], 63);
    ASSERT_TRUE(ReadResourceInline(stored, data));
    EXPECT_EQ(data, font);

    const std::string corrupt = "Corrupt resource data.";
    std::vector<uint8_t> wrongLength = stored;
    wrongLength[0] = 62;
    std::vector<uint8_t> noMarker = stored;
    noMarker[60] ^= 0x20;
    for (const auto& bad :
         {wrongLength, noMarker, std::vector<uint8_t>(stored.begin(), stored.begin() + 40)}) {
        EXPECT_FALSE(ReadResourceInline(bad, data));
        EXPECT_EQ(std::string(data.begin(), data.end()), corrupt);
    }
}

} // namespace
