/*
 * Looks up a tag in a GPOS table's feature list. It reads the header's version and feature-list
 * offset, then scans the list's 6-byte records until a tag matches.
 */
#include "font/gpos_features.h"

#include "font/byte_order.h"

namespace qlr {

bool GposHasFeature(std::span<const uint8_t> gpos, uint32_t featureTag) {
    BinaryReader header(gpos);
    const uint16_t major = header.U16();
    header.Skip(2); // minor version
    header.Skip(2); // script list
    const uint16_t featureList = header.U16();
    if (header.failed() || major != 1 || featureList == 0)
        return false;
    BinaryReader list = header.SubFrom(featureList);
    const uint16_t count = list.U16();
    // Each record is a 4-byte tag and a 2-byte offset, so the whole list's length is checked
    // before the scan.
    if (list.failed() || !list.Need(6 * size_t(count)))
        return false;
    for (uint16_t k = 0; k < count; ++k) {
        const uint32_t tag = list.U32();
        list.Skip(2); // feature offset
        if (tag == featureTag)
            return true;
    }
    return false;
}

} // namespace qlr
