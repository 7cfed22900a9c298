/*
 * Fills the per-table lists shown for the font's directory: tag, length, a description from a
 * fixed lookup table, and a supported flag. BuildTableInfoLists adds one entry per directory
 * record in directory order, so index i of each list matches record i. The supported flag starts
 * as False and is set per record once the tables are parsed.
 */
#include "font/byte_order.h"
#include "font/font.h"

#include <array>
#include <utility>

namespace qlr {

namespace {

// Tags compare case-sensitively and include trailing spaces, as in "cvt ". A tag not listed gets
// an empty description.
constexpr std::array<std::pair<const char*, const char*>, 24> kDescriptions = {{
    {"cmap", "character to glyph mapping"},
    {"glyf", "glyph data"},
    {"head", "font header"},
    {"hhea", "horizontal header"},
    {"hmtx", "horizontal metrics"},
    {"loca", "index to location"},
    {"maxp", "maximum profile"},
    {"name", "naming table"},
    {"post", "PostScript information"},
    {"OS/2", "OS/2 and Windows specific metrics"},
    {"cvt ", "Control Value Table"},
    {"EBDT", "Embedded bitmap data"},
    {"EBLC", "Embedded bitmap location data"},
    {"EBSC", "Embedded bitmap scaling data"},
    {"fpgm", "font program"},
    {"gasp", "grid-fitting and scan conversion procedure (grayscale)"},
    {"hdmx", "horizontal device metrics"},
    {"kern", "kerning"},
    {"LTSH", "Linear threshold table"},
    {"prep", "CVT Program"},
    {"PCLT", "PCL5"},
    {"VDMX", "Vertical Device Metrics Table"},
    {"vhea", "Vertical Metrics header"},
    {"vmtx", "Vertical Metrics"},
}};

// The tables the font parses itself. loca is listed because it is read together with glyf.
constexpr std::array<const char*, 12> kSupported = {"cmap", "gasp", "glyf", "head", "hhea", "hmtx",
                                                    "kern", "loca", "maxp", "name", "post", "OS/2"};

} // namespace

std::string TFTfont::GetTableDescription(const std::string& tag) {
    for (const auto& [t, description] : kDescriptions)
        if (tag == t)
            return description;
    return {};
}

bool TFTfont::IsSupportedTable(const std::string& tag) {
    for (const char* t : kSupported)
        if (tag == t)
            return true;
    return false;
}

void TFTfont::BuildTableInfoLists() {
    TableTags.clear();
    TableDescriptions.clear();
    TableLengths.clear();
    TableSupported.clear();
    // Duplicate records each get their own entries, so lengths and flags stay per record.
    for (const TTableRecord& rec : directory_) {
        const std::string tag = TagToString(rec.Tag);
        TableTags.push_back(tag);
        TableLengths.push_back(std::to_string(rec.Length));
        TableDescriptions.push_back(GetTableDescription(tag));
        // Settled per record once the tables are parsed.
        TableSupported.push_back("False");
    }
}

} // namespace qlr
