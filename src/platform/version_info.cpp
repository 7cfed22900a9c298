#include "platform/version_info.h"

namespace qlr {

const VersionInfo& ProgramVersionInfo() {
    static const VersionInfo info{
        "Tarnwick",          QLR_PRODUCT_NAME,     QLR_FILE_VERSION,
        QLR_PRODUCT_VERSION, "Copyright \xC2\xA9", "TrueType font editor",
    };
    return info;
}

} // namespace qlr
