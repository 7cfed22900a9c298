// Display names of cmap and name platform/encoding pairs.
#include "font/name.h"

namespace qlr {

// Thirteen known platform/encoding pairs with their display names; each name is the same text
// PlatformEncodingName returns for that pair.
const std::array<ThePlatformRecord, 13> PlatformRecords = {{
    {0, 0, "Apple Default"},
    {0, 1, "Apple Version 1.1"},
    {0, 2, "Apple ISO 10646 1993"},
    {0, 3, "Apple Unicode 2.0"},
    {1, 0, "Macintosh"},
    {2, 0, "ISO"},
    {3, 0, "Microsoft Symbol"},
    {3, 1, "Microsoft Unicode"},
    {3, 2, "Microsoft ShiftJIS"},
    {3, 3, "Microsoft Big5"},
    {3, 4, "Microsoft PRC"},
    {3, 5, "Microsoft Wansung"},
    {3, 6, "Microsoft Johab"},
}};

std::string PlatformEncodingName(uint16_t platformID, uint16_t encodingID) {
    static const char* const apple[] = {"Apple Default", "Apple Version 1.1",
                                        "Apple ISO 10646 1993", "Apple Unicode 2.0"};
    static const char* const microsoft[] = {
        "Microsoft Symbol", "Microsoft Unicode", "Microsoft ShiftJIS", "Microsoft Big5",
        "Microsoft PRC",    "Microsoft Wansung", "Microsoft Johab"};
    const std::string n = std::to_string(encodingID);
    switch (platformID) {
    case 0:
        // Apple encodings 0 to 3 index the array directly; a higher one, such as 5, gives "Apple
        // Unicode 5".
        return encodingID < 4 ? apple[encodingID] : "Apple Unicode " + n;
    case 1:
        return encodingID == 0 ? std::string("Macintosh") : "Macintosh " + n;
    case 2:
        return "ISO " + n;
    case 3:
        // Microsoft encodings 0 to 6 come from the array; encoding 10 gives "Microsoft 10".
        return encodingID < 7 ? microsoft[encodingID] : "Microsoft " + n;
    default:
        // An unknown platform such as 7 with encoding 2 reads "Platform: 7,2".
        return "Platform: " + std::to_string(platformID) + "," + n;
    }
}

} // namespace qlr
