#pragma once

#include <array>
#include <cstdint>
#include <string>

// The Windows languages the naming dialog names and offers for adding.
struct TheLocaleLanguageRecord {
    uint16_t LCID;
    const char* Name;
};

extern const std::array<TheLocaleLanguageRecord, 50> LocaleLanguages;

// The name of the first row with the LCID, else "Unknown [" LCID "]".
std::string LocaleLanguageName(uint16_t lcid);

// The LCID whose name is exactly `name`; 0 when no row has it.
uint16_t LocaleLanguageID(const std::string& name);
