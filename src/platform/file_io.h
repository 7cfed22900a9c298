#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

// Why a file could not be read.
enum class TReadProblem {
    None,
    System,         // the system refused; Errno says why
    NotRegularFile, // a folder, a pipe, a device ...
    TooLarge,       // larger than the caller's limit
    Shorter,        // the file ended before the bytes asked for
};

struct TReadError {
    TReadProblem Problem = TReadProblem::None;
    int Errno = 0;
    // The reason in words: the system's text, or ours for the other problems.
    std::string Text() const;
};

// A file opened for reading. Only a regular file is accepted: the open never
// waits (a pipe without a writer would block it forever), and anything that
// is not a regular file is refused before a byte is read.
class TInputFile {
public:
    TInputFile() = default;
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    bool Open(const std::string& path, TReadError& error);
    // The size when the file was opened.
    uint64_t Size() const { return size_; }
    // Reads exactly out.size() bytes from offset; Shorter when the file ends first.
    bool ReadAt(uint64_t offset, std::span<uint8_t> out, TReadError& error) const;
    // The whole file, at most maxSize bytes (TooLarge otherwise).
    bool ReadAll(std::vector<uint8_t>& out, uint64_t maxSize, TReadError& error) const;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

// Reads a whole regular file. False with errorCode set (an errno value) on failure.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, int& errorCode);

// What a save could not keep of the file it replaced.
struct TWriteNotes {
    bool OwnerNotKept = false;    // owner or group differ from the old file's
    bool HardLinksBroken = false; // the old file had other names, which keep the old bytes
};

// Replaces path with data so that a failure at any point leaves the previous
// file as it was: the data goes into a new file in the same folder, is flushed
// to the disk and only then renamed over path. A symbolic link is followed, so
// the file it points to is replaced and the link stays. An existing file's
// permission bits carry over, and its owner and group where the system allows.
// False with errorCode set (an errno value) on failure.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data, int& errorCode,
                         TWriteNotes* notes = nullptr);

// Copies a regular file to a backup of it: through a new file in the backup's
// folder that is renamed to the backup's name, so a symbolic link planted at
// that name is replaced, never followed, and a failed copy leaves any older
// backup intact. With replaceExisting false an existing backup (of any kind)
// stays and the call succeeds. False with errorCode set on failure.
bool WriteBackupCopy(const std::string& source, const std::string& backup, bool replaceExisting,
                     int& errorCode);

// The system's text for an errno value.
std::string SystemErrorText(int errorCode);

} // namespace qlr
