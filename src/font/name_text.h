#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qlr {

// Text conversions of name records. The model's text is UTF-8; a record keeps
// its bytes as stored, so these conversions only serve display and editing.

// Big-endian UTF-16 to UTF-8. Surrogate pairs join; a lone surrogate becomes
// U+FFFD; an odd trailing byte is ignored.
std::string Utf16BeToUtf8(std::span<const uint8_t> bytes);
// UTF-8 to big-endian UTF-16; a malformed UTF-8 sequence becomes U+FFFD.
std::vector<uint8_t> Utf8ToUtf16Be(std::string_view text);

// Mac OS Roman (Macintosh platform, encoding 0) to UTF-8 and back; characters
// Mac OS Roman lacks become "?".
std::string MacRomanToUtf8(std::span<const uint8_t> bytes);
std::vector<uint8_t> Utf8ToMacRoman(std::string_view text);
// True when every character of the text has a Mac OS Roman code.
bool FitsMacRoman(std::string_view text);

// Decodes UTF-8 into code points; malformed sequences give U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

} // namespace qlr
