// The freedesktop.org files the program reads and edits, from arbitrary text:
// byte 0 chooses where the text splits into a mimeapps.list and a desktop
// entry, byte 1 the MIME type. Setting a default application gives a file that
// names exactly that application; removing it leaves none; values read from a
// desktop entry stay on their line.
#include "platform/desktop_association.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    constexpr std::array<std::string_view, 3> kTypes = {"font/ttf", "application/x-font-ttf",
                                                        "font/otf"};
    const std::string_view type = kTypes[data[1] % kTypes.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const size_t split = text.size() * data[0] / 255;
    const std::string_view mimeapps = text.substr(0, split);
    const std::string_view desktop = text.substr(split);

    (void)qlr::MimeDefaultApplications(mimeapps, type);
    const std::string_view id = "quillara.desktop";
    const std::string set = qlr::WithMimeDefaultApplication(mimeapps, type, id);
    const auto ids = qlr::MimeDefaultApplications(set, type);
    if (ids.size() != 1 || ids.front() != id)
        std::abort();
    const std::string removed = qlr::WithMimeDefaultApplication(set, type, "");
    if (!qlr::MimeDefaultApplications(removed, type).empty())
        std::abort();

    for (const std::string_view key : {"Exec", "Icon", "MimeType", "Name"}) {
        const auto value = qlr::DesktopEntryValue(desktop, key);
        if (value && value->find('\n') != std::string::npos)
            std::abort();
    }
    // A program path made of the desktop text: an Exec value is one line.
    if (const auto exec = qlr::DesktopExecForFile(desktop.substr(0, 200)))
        if (!qlr::IsSingleLineValue(*exec))
            std::abort();
    (void)qlr::IsUsableDesktopId(desktop.substr(0, 64));
    return 0;
}
