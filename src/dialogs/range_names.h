#pragma once

#include <QString>
#include <cstdint>

// The names of the OS/2 range bits. Bits no version defines show as their
// numbers ("Bit 123").

// Unicode range bit 0 to 127 for a table of the given OS/2 version: bits
// 8, 12, 14, 27 and 53 changed their meaning in version 4 and were reserved
// in versions 2 and 3.
QString UnicodeRangeName(int bit, uint16_t os2Version);
// Code page bit 0 to 63 (bit 32 is bit 0 of ulCodePageRange2).
QString CodePageName(int bit);

// Bit i of a run of 32-bit words: bit i mod 32 of word i div 32.
bool RangeBit(const uint32_t* words, int bit);
void SetRangeBit(uint32_t* words, int bit, bool on);
