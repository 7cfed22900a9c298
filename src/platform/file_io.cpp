#include "platform/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace qlr {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor when the scope ends.
struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int f) : fd(f) {}
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // Closes now and reports the result (close may report a failed write).
    bool Close() {
        const int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
};

bool WriteAll(int fd, std::span<const uint8_t> data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The file a path names after following symbolic links; the path itself when
// it does not exist yet or cannot be resolved.
std::string ResolveTarget(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec))
        return path;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
}

std::string TemporaryName(const std::string& target) {
    static std::mt19937_64 random{std::random_device{}()};
    const fs::path p(target);
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    // Appended piece by piece: GCC 12 at -O3 takes `"." + string` for an
    // overlapping copy (a false -Wrestrict report).
    std::string name(1, '.');
    name += p.filename().string();
    name += suffix;
    return (p.parent_path() / name).string();
}

} // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, int& errorCode) {
    errorCode = 0;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) {
        errorCode = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        errorCode = errno;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errorCode = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    out.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(file.fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            errorCode = errno;
            return false;
        }
        if (n == 0)
            break; // the file shrank while we read it
        done += size_t(n);
    }
    out.resize(done);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data, int& errorCode) {
    errorCode = 0;
    const std::string target = ResolveTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        errorCode = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = TemporaryName(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        errorCode = errno;
        return false;
    }
    FileDescriptor file(fd);
    const auto fail = [&]() {
        errorCode = errno ? errno : EIO;
        if (file.fd >= 0)
            file.Close();
        ::unlink(temp.c_str());
        return false;
    };
    if (exists && ::fchmod(file.fd, existing.st_mode & 07777) != 0)
        return fail();
    if (!WriteAll(file.fd, data) || ::fsync(file.fd) != 0 || !file.Close())
        return fail();
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail();
    // Make the rename itself durable; a failure here no longer risks the data.
    const std::string folder = fs::path(target).parent_path().string();
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.fd >= 0)
        ::fsync(dir.fd);
    return true;
}

std::string SystemErrorText(int errorCode) {
    return std::strerror(errorCode);
}

} // namespace qlr
