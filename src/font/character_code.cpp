/*
 * Parses and formats the character codes that the mapping fields show. ParseCharacterCode trims
 * the text and lets a "u+" or "0x" prefix switch to hexadecimal. It then checks every digit
 * against the base before it compares the value with the caller's limit. FormatCharacterCode
 * writes a code back in either base, and MaxCodeOfCmapFormat supplies the limit for a subtable
 * format.
 */
#include "font/character_code.h"

#include <cctype>
#include <cstdio>

namespace qlr {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Only the text is lowered, so the prefix must be given in lower case; a text shorter than the
// prefix never matches.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

TParsedCode ParseCharacterCode(std::string_view text, bool hexadecimal, uint32_t maxCode) {
    text = Trimmed(text);
    if (StartsWithNoCase(text, "u+") || StartsWithNoCase(text, "0x")) {
        text.remove_prefix(2);
        hexadecimal = true;
    }
    if (text.empty())
        return {TCodeParse::Empty, 0};
    const uint64_t base = hexadecimal ? 16 : 10;
    uint64_t value = 0;
    bool tooLarge = false;
    for (char c : text) {
        const int digit = DigitValue(c);
        if (digit < 0 || uint64_t(digit) >= base)
            return {TCodeParse::NotANumber, 0};
        // Keep reading after the limit so a stray letter is still reported.
        if (!tooLarge) {
            value = value * base + uint64_t(digit);
            // Accumulation stops once the value passes maxCode, which is at most 32 bits, so the
            // 64-bit value cannot overflow. With maxCode 0xFFFF and the hexadecimal text "123456",
            // it stops at 0x12345, and the "6" is still checked as a digit.
            tooLarge = value > maxCode;
        }
    }
    if (tooLarge)
        return {TCodeParse::TooLarge, 0};
    return {TCodeParse::Ok, uint32_t(value)};
}

std::string FormatCharacterCode(uint32_t code, bool hexadecimal) {
    char text[16];
    std::snprintf(text, sizeof text, hexadecimal ? "%04X" : "%u", unsigned(code));
    return text;
}

uint32_t MaxCodeOfCmapFormat(uint16_t format) {
    switch (format) {
    case 0:
        return 0xFF;
    case 2:
    case 4:
    case 6:
        return 0xFFFF;
    default:
        return 0x10FFFF;
    }
}

} // namespace qlr
