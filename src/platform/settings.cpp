/*
 * One Settings object, built with its defaults on first call, shared program-wide.
 */
#include "platform/settings.h"

namespace qlr {

Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}

} // namespace qlr
