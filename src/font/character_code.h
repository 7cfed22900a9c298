#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qlr {

// Character codes as the mapping fields show and read them: hexadecimal or
// decimal as the field is set, and "U+1F600" or "0x41" in either.
enum class TCodeParse { Ok, Empty, NotANumber, TooLarge };

struct TParsedCode {
    TCodeParse status = TCodeParse::Empty;
    uint32_t code = 0;
};

// Reads a code; a digit that does not belong to the base is NotANumber, never
// read as 0. A code above maxCode is TooLarge.
TParsedCode ParseCharacterCode(std::string_view text, bool hexadecimal, uint32_t maxCode);

// Hexadecimal with at least four upper-case digits ("0041", "1F600"), or decimal.
std::string FormatCharacterCode(uint32_t code, bool hexadecimal);

// The largest code a cmap subtable of this format can hold: 0xFF for format 0,
// 0xFFFF for 2, 4 and 6, 0x10FFFF for the 32-bit formats.
uint32_t MaxCodeOfCmapFormat(uint16_t format);

} // namespace qlr
