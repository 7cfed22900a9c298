#include "platform/file_io.h"

#include <algorithm>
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
    const fs::path name = "." + p.filename().string() + suffix;
    return (p.parent_path() / name).string();
}

// Creates a new file next to target (never an existing one, never through a
// link). Returns its descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temp) {
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = TemporaryName(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

// Flushes the rename of a file in folder to the disk; a failure here no longer
// risks the data.
void SyncFolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    FileDescriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0)
        ::fsync(dir.fd);
}

// Gives temp the name backup unless something already has that name.
bool RenameNoReplace(const std::string& temp, const std::string& backup) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, backup.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without the no-replace rename: a hard link fails on any
    // existing name, links included.
    if (::link(temp.c_str(), backup.c_str()) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    return false;
}

} // namespace

std::string TReadError::Text() const {
    switch (Problem) {
    case TReadProblem::None:
        return {};
    case TReadProblem::System:
        return SystemErrorText(Errno);
    case TReadProblem::NotRegularFile:
        return "It is not a regular file.";
    case TReadProblem::TooLarge:
        return "It is too large.";
    case TReadProblem::Shorter:
        return "It ended before all of it could be read.";
    }
    return {};
}

TInputFile::~TInputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool TInputFile::Open(const std::string& path, TReadError& error) {
    error = {};
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = {TReadProblem::System, errno};
        return false;
    }
    FileDescriptor file(fd);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        error = {TReadProblem::System, errno};
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = {TReadProblem::System, EISDIR};
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = {TReadProblem::NotRegularFile, 0};
        return false;
    }
    // Reads of a regular file never wait; the flag only matters for the open.
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    size_ = uint64_t(st.st_size);
    fd_ = file.fd;
    file.fd = -1;
    return true;
}

bool TInputFile::ReadAt(uint64_t offset, std::span<uint8_t> out, TReadError& error) const {
    error = {};
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = {TReadProblem::System, errno};
            return false;
        }
        if (n == 0) {
            error = {TReadProblem::Shorter, 0}; // the file shrank since it was opened
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool TInputFile::ReadAll(std::vector<uint8_t>& out, uint64_t maxSize, TReadError& error) const {
    if (size_ > maxSize) {
        error = {TReadProblem::TooLarge, 0};
        return false;
    }
    out.resize(size_t(size_));
    return ReadAt(0, out, error);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, int& errorCode) {
    errorCode = 0;
    TInputFile file;
    TReadError error;
    if (file.Open(path, error) && file.ReadAll(out, UINT64_MAX, error))
        return true;
    errorCode = error.Problem == TReadProblem::System ? error.Errno : EINVAL;
    return false;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data, int& errorCode,
                         TWriteNotes* notes) {
    errorCode = 0;
    TWriteNotes ignored;
    TWriteNotes& note = notes ? *notes : ignored;
    note = {};
    const std::string target = ResolveTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        errorCode = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }

    std::string temp;
    const int fd = CreateTemporary(target, temp);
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
    if (exists) {
        // The owner first: changing it may clear the set-id bits, which the
        // mode then restores. Only root may give a file away, and a user may
        // only choose a group of their own: what cannot be kept is noted.
        if (::fchown(file.fd, existing.st_uid, existing.st_gid) != 0)
            (void)::fchown(file.fd, uid_t(-1), existing.st_gid);
        struct stat made {};
        note.OwnerNotKept = ::fstat(file.fd, &made) != 0 || made.st_uid != existing.st_uid ||
                            made.st_gid != existing.st_gid;
        if (::fchmod(file.fd, existing.st_mode & 07777) != 0)
            return fail();
    }
    if (!WriteAll(file.fd, data) || ::fsync(file.fd) != 0 || !file.Close())
        return fail();
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail();
    // The other names of a hard-linked file still lead to the old bytes.
    note.HardLinksBroken = exists && existing.st_nlink > 1;
    SyncFolderOf(target);
    return true;
}

bool WriteBackupCopy(const std::string& source, const std::string& backup, bool replaceExisting,
                     int& errorCode) {
    errorCode = 0;
    struct stat present {};
    if (!replaceExisting && ::lstat(backup.c_str(), &present) == 0)
        return true;
    TInputFile in;
    TReadError readError;
    if (!in.Open(source, readError)) {
        errorCode = readError.Problem == TReadProblem::System ? readError.Errno : EINVAL;
        return false;
    }
    std::string temp;
    const int fd = CreateTemporary(backup, temp);
    if (fd < 0) {
        errorCode = errno;
        return false;
    }
    FileDescriptor file(fd);
    const auto fail = [&](int code) {
        errorCode = code ? code : EIO;
        if (file.fd >= 0)
            file.Close();
        ::unlink(temp.c_str());
        return false;
    };
    std::vector<uint8_t> buffer(size_t(1) << 16);
    for (uint64_t at = 0; at < in.Size();) {
        const size_t n = size_t(std::min<uint64_t>(buffer.size(), in.Size() - at));
        if (!in.ReadAt(at, std::span(buffer).first(n), readError))
            return fail(readError.Problem == TReadProblem::System ? readError.Errno : EIO);
        if (!WriteAll(file.fd, std::span<const uint8_t>(buffer).first(n)))
            return fail(errno);
        at += n;
    }
    struct stat st {};
    if (::stat(source.c_str(), &st) == 0)
        (void)::fchmod(file.fd, st.st_mode & 0777);
    if (::fsync(file.fd) != 0 || !file.Close())
        return fail(errno);
    // The rename replaces whatever has the backup's name, a link included,
    // instead of writing through it.
    const bool renamed = replaceExisting ? ::rename(temp.c_str(), backup.c_str()) == 0
                                         : RenameNoReplace(temp, backup);
    if (!renamed) {
        const int code = errno;
        ::unlink(temp.c_str());
        if (!replaceExisting && code == EEXIST)
            return true; // another backup appeared meanwhile; it is the older one
        errorCode = code;
        return false;
    }
    SyncFolderOf(backup);
    return true;
}

std::string SystemErrorText(int errorCode) {
    return std::strerror(errorCode);
}

} // namespace qlr
