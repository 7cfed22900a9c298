// The update server's information file: whatever it holds, the reader stays
// inside the file and inside each text field, and the installer name it
// yields reduces to a plain file name that cannot leave its folder.
#include "update/new_version_info.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qlr;
    const std::span<const uint8_t> bytes(data, size);
    // Either side of any expiry the file may carry.
    for (const double now : {-1.0e9, 45000.5, 1.0e9}) {
        const TNewVersionFile file = ParseNewVersionFile(bytes, now);
        if (file.status != TNewVersionStatus::Usable)
            continue;
        if (file.info.versionSuffix.size() > 31 || file.info.webPage.size() > 80 ||
            file.info.installerName.size() > 80 || file.info.downloadAddress.size() > 86)
            std::abort();
        if (file.news && file.news->size() > size)
            std::abort();
        (void)DownloadHint(file.info);
        const std::string plain = PlainFileName(file.info.installerName);
        if (plain.size() > kMaxInstallerNameBytes || plain.find('/') != std::string::npos ||
            plain.find('\\') != std::string::npos || plain.starts_with('.'))
            std::abort();
        for (const char c : plain)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                std::abort();
    }
    // The name reduction on its own, over the whole input.
    const std::string plain =
        PlainFileName(std::string_view(reinterpret_cast<const char*>(data), size));
    if (plain.size() > kMaxInstallerNameBytes || plain.find('/') != std::string::npos ||
        plain.starts_with('.'))
        std::abort();
    return 0;
}
