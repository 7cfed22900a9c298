/*
 * Holds a fixed table of fifty Windows language records, each an LCID with a display name, and
 * looks them up in both directions. Both lookups scan the table in order and return the first
 * match, so an LCID or a name listed twice resolves to its earliest row. A failed lookup gives 0
 * for a name and a text naming the number for an LCID.
 */
#include "dialogs/locale_languages.h"

const std::array<TheLocaleLanguageRecord, 50> LocaleLanguages = {{
    {1052, "Albanian"},
    {1069, "Basque"},
    {1059, "Byelorussian"},
    {1026, "Bulgarian"},
    {1027, "Catalan"},
    {1050, "Croatian"},
    {1029, "Czech"},
    {1030, "Danish"},
    {1043, "Dutch, Dutch (Standard)"},
    {2067, "Dutch, Belgian (Flemish)"},
    {1033, "English, American"},
    {2057, "English, Britsh"},
    {3081, "English, Australian"},
    {4105, "English, Canadian"},
    {5129, "English, New Zealand"},
    {6153, "English, Ireland"},
    {1061, "Estonian"},
    {1035, "Finnish"},
    {1036, "French, French (Standard)"},
    {2060, "French, Belgian"},
    {3084, "French, Canadian"},
    {4108, "French, Swiss"},
    {5132, "French, Luxembourg"},
    {1031, "German, German (Standard)"},
    {2055, "German, Swiss"},
    {3079, "German, Austrian"},
    {4103, "German, Luxembourg"},
    {5127, "German, Liechtenstein"},
    {1032, "Greek"},
    {1038, "Hungarian"},
    {1039, "Icelandic"},
    {1040, "Italian, Italian (Standard)"},
    {2064, "Italian, Swiss"},
    {1062, "Latvian"},
    {1063, "Lithuanian"},
    {1044, "Norwegian, Norwegian (Bokmal)"},
    {2068, "Norwegian, Norwegian (Nynorsk)"},
    {1045, "Polish"},
    {1046, "Portuguese, Portuguese (Brazilian)"},
    {2070, "Portuguese, Portuguese (Standard)"},
    {1048, "Romanian"},
    {1049, "Russian"},
    {1051, "Slovak"},
    {1060, "Slovenian"},
    {1034, "Spanish, Spanish (Traditional Sort)"},
    {2058, "Spanish, Mexican"},
    {3082, "Spanish, Spanish (Modern Sort)"},
    {1053, "Swedish"},
    {1055, "Turkish"},
    {1058, "Ukrainian"},
}};

std::string LocaleLanguageName(uint16_t lcid) {
    for (const TheLocaleLanguageRecord& row : LocaleLanguages)
        if (row.LCID == lcid)
            return row.Name;
    // Example: an LCID of 9999, which no row has, gives "Unknown [9999]".
    return "Unknown [" + std::to_string(lcid) + "]";
}

// The name must match exactly, including the part after the comma; "Dutch" alone returns 0.
uint16_t LocaleLanguageID(const std::string& name) {
    for (const TheLocaleLanguageRecord& row : LocaleLanguages)
        if (name == row.Name)
            return row.LCID;
    return 0;
}
