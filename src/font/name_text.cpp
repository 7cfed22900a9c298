/*
 * Converts name-record text between UTF-8 and the two stored encodings, UTF-16BE and Mac OS Roman.
 * DecodeUtf8 and AppendUtf8 underlie the rest. Conversions from UTF-8 first split the text into
 * code points, and conversions to UTF-8 build it one code point at a time. Malformed input and
 * surrogates are therefore turned into U+FFFD in those two places.
 */
#include "font/name_text.h"

#include <algorithm>
#include <array>

namespace qlr {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Unicode values of the Mac OS Roman bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Continuation bytes have the form 10xxxxxx.
bool IsContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

// Example: U+00E9 takes the two-byte branch, giving 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. Values
// past U+10FFFF and surrogates are written as U+FFFD, in three bytes.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t b = p[i];
        size_t len = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        // The lead byte fixes the length and the payload bits. Bytes matching no lead pattern,
        // such as stray continuations or 0xF8 to 0xFF, each give one U+FFFD.
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2, cp = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t k = 1;
        while (k < len && i + k < n && IsContinuation(p[i + k])) {
            cp = (cp << 6) | (p[i + k] & 0x3F);
            ++k;
        }
        // minimum rejects overlong forms: C0 80 decodes to 0, below 0x80, and gives U+FFFD. A
        // sequence cut short by the end of text or by a non-continuation byte also lands here.
        if (k < len || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            i += k; // resume at the byte that broke the sequence
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string Utf16BeToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    const size_t units = bytes.size() / 2;
    for (size_t k = 0; k < units; ++k) {
        const char32_t u = char32_t((bytes[2 * k] << 8) | bytes[2 * k + 1]);
        // A high surrogate joins only with a directly following low one. Example: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t low = char32_t((bytes[2 * k + 2] << 8) | bytes[2 * k + 3]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        AppendUtf8(out, u); // a lone surrogate turns into U+FFFD there
    }
    return out;
}

std::vector<uint8_t> Utf8ToUtf16Be(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(2 * text.size());
    auto unit = [&out](char32_t u) {
        out.push_back(uint8_t(u >> 8));
        out.push_back(uint8_t(u));
    };
    for (char32_t cp : DecodeUtf8(text)) {
        // DecodeUtf8 never yields surrogates, so every value below 0x10000 is one unit. Example:
        // 0x1F600 splits into 0xD800 + 0x3D and 0xDC00 + 0x200.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::string MacRomanToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (uint8_t b : bytes)
        AppendUtf8(out, b < 0x80 ? char32_t(b) : char32_t(kMacRomanHigh[b - 0x80]));
    return out;
}

bool FitsMacRoman(std::string_view text) {
    // A linear search of the 128 entries per character. It accepts exactly the texts
    // Utf8ToMacRoman stores without substituting '?'.
    for (char32_t cp : DecodeUtf8(text))
        if (cp >= 0x80 &&
            std::find(kMacRomanHigh.begin(), kMacRomanHigh.end(), cp) == kMacRomanHigh.end())
            return false;
    return true;
}

std::vector<uint8_t> Utf8ToMacRoman(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size());
    for (char32_t cp : DecodeUtf8(text)) {
        if (cp < 0x80) {
            out.push_back(uint8_t(cp));
            continue;
        }
        const auto it = std::find(kMacRomanHigh.begin(), kMacRomanHigh.end(), cp);
        // The table index plus 0x80 is the Mac OS Roman byte, the inverse of MacRomanToUtf8.
        out.push_back(it != kMacRomanHigh.end() ? uint8_t(0x80 + (it - kMacRomanHigh.begin()))
                                                : uint8_t('?'));
    }
    return out;
}

} // namespace qlr
