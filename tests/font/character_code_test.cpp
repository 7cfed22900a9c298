/*
 * Checks ParseCharacterCode and FormatCharacterCode: parsing in either base against the largest
 * code a cmap format allows, the status given for empty, non-numeric and too large text, and that
 * every formatted code parses back to itself.
 */
#include "font/character_code.h"

#include <gtest/gtest.h>

namespace {

using qlr::TCodeParse;

struct ParseCase {
    const char* text;
    bool hexadecimal;
    uint32_t maxCode;
    TCodeParse status;
    uint32_t code;
};

TEST(CharacterCodeTest, ParsesBothBasesAndRefusesWhatIsNotACode) {
    // A U+ or 0x prefix makes the text hexadecimal whatever the flag says, and spaces around it
    // are ignored. Digits that overflow 32 bits still give TooLarge, while a bad character
    // anywhere gives NotANumber, as the twenty F's and the twelve F's followed by G show; a bare
    // U+ counts as Empty.
    const ParseCase cases[] = {
        {"41", true, 0xFFFF, TCodeParse::Ok, 0x41},
        {"41", false, 0xFFFF, TCodeParse::Ok, 41},
        {"U+1F600", false, 0x10FFFF, TCodeParse::Ok, 0x1F600},
        {"u+1f600", true, 0x10FFFF, TCodeParse::Ok, 0x1F600},
        {" 0x41 ", false, 0xFF, TCodeParse::Ok, 0x41},
        {"10FFFF", true, 0x10FFFF, TCodeParse::Ok, 0x10FFFF},
        {"110000", true, 0x10FFFF, TCodeParse::TooLarge, 0},
        {"1F600", true, 0xFFFF, TCodeParse::TooLarge, 0},
        {"256", false, 0xFF, TCodeParse::TooLarge, 0},
        {"FFFFFFFFFFFFFFFFFFFF", true, 0x10FFFF, TCodeParse::TooLarge, 0},
        {"4G", true, 0xFFFF, TCodeParse::NotANumber, 0},
        {"FFFFFFFFFFFFG", true, 0x10FFFF, TCodeParse::NotANumber, 0},
        {"1A", false, 0xFFFF, TCodeParse::NotANumber, 0},
        {"-5", false, 0xFFFF, TCodeParse::NotANumber, 0},
        {"", true, 0xFFFF, TCodeParse::Empty, 0},
        {"U+", true, 0xFFFF, TCodeParse::Empty, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const qlr::TParsedCode parsed = qlr::ParseCharacterCode(c.text, c.hexadecimal, c.maxCode);
        EXPECT_EQ(parsed.status, c.status);
        EXPECT_EQ(parsed.code, c.code);
    }
}

TEST(CharacterCodeTest, FormatReadsBack) {
    EXPECT_EQ(qlr::FormatCharacterCode(0x41, true), "0041");
    EXPECT_EQ(qlr::FormatCharacterCode(0x1F600, true), "1F600");
    EXPECT_EQ(qlr::FormatCharacterCode(65, false), "65");
    for (uint32_t code : {0u, 0xFFu, 0xFFFFu, 0x10FFFFu})
        for (bool hex : {true, false})
            EXPECT_EQ(
                qlr::ParseCharacterCode(qlr::FormatCharacterCode(code, hex), hex, 0x10FFFF).code,
                code);
    // The largest code each format holds: 8-bit for format 0, 16-bit for format 4 and the Unicode
    // maximum for format 12.
    EXPECT_EQ(qlr::MaxCodeOfCmapFormat(0), 0xFFu);
    EXPECT_EQ(qlr::MaxCodeOfCmapFormat(4), 0xFFFFu);
    EXPECT_EQ(qlr::MaxCodeOfCmapFormat(12), 0x10FFFFu);
}

} // namespace
