// Bytes as a font file on disk: the file layer reads the header and the
// directory first and the rest only when they hold. The bytes live in an
// anonymous memory file, opened by its path like any other file. Whatever
// the file layer accepts, the font read from memory accepts the same way, and
// the other way round.
#include "font/font.h"
#include "platform/user_messages.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Answers every message with its first button, silently.
class QuietMessages final : public qlr::UserMessages {
public:
    qlr::MessageAnswer Show(qlr::MessageIcon, const std::string&,
                            qlr::MessageButtons buttons) override {
        return buttons == qlr::MessageButtons::Ok ? qlr::MessageAnswer::Ok
                                                  : qlr::DecliningAnswer(buttons);
    }
};

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessages messages;
    static qlr::ScopedMessages install(messages);
    const int fd = ::memfd_create("font", MFD_CLOEXEC);
    if (fd < 0 || !WriteAll(fd, data, size))
        std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    qlr::TFTfont fromFile;
    const bool loaded = fromFile.LoadFromFile(path);
    ::close(fd);
    qlr::TFTfont fromMemory;
    if (loaded != fromMemory.LoadFromMemory(std::span<const uint8_t>(data, size)))
        std::abort();
    if (!loaded)
        return 0;
    if (fromFile.FileSize != int64_t(size) ||
        fromFile.Directory().size() != fromMemory.Directory().size() ||
        fromFile.NumTables != fromMemory.NumTables ||
        fromFile.LoadProblems != fromMemory.LoadProblems)
        std::abort();
    // Every record the directory lists lies inside the file.
    for (const qlr::TTableRecord& r : fromFile.Directory())
        if (uint64_t(r.Offset) + r.Length > size)
            std::abort();
    return 0;
}
