#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qlr {

// The update server's information file: a fixed 632-byte record, then
// optionally a block header that points at a news text.
inline constexpr size_t kNewVersionRecordSize = 632;
inline constexpr size_t kNewVersionBlockHeaderSize = 24;
// The file is a few hundred bytes; anything past this is not an information
// file, so it is neither downloaded in full nor read.
inline constexpr size_t kMaxNewVersionFileSize = 1024 * 1024;
// Longest installer file name kept (a Linux file name's limit, in bytes).
inline constexpr size_t kMaxInstallerNameBytes = 255;

struct TNewVersionInfo {
    int32_t minimumSize = 0;
    int32_t formatVersion = 0;
    int32_t majorVersion = 0;
    int32_t minorVersion = 0;
    std::string versionSuffix;
    double expiry = 0; // days since 30 December 1899, fraction = time of day
    std::string webPage;
    std::string installerName; // as the file gives it: reduce with PlainFileName
    std::string downloadAddress;
};

enum class TNewVersionStatus {
    Usable,   // the record is valid for this file
    Unusable, // too short, too large, wrong version or below its minimum size
    Expired,  // valid but past its expiry: the file is to be deleted
};

struct TNewVersionFile {
    TNewVersionStatus status = TNewVersionStatus::Unusable;
    TNewVersionInfo info;
    // The news text when the file carries one that lies inside the file.
    std::optional<std::string> news;
};

// Reads an information file's bytes; `now` is the current local date and time
// as a day value (DayTimeValue). Every offset and length is checked against
// the file: nothing is read past its end, and a text's length byte never
// reads past its own field.
TNewVersionFile ParseNewVersionFile(std::span<const uint8_t> bytes, double now);

// A day number and the milliseconds since midnight as one day value.
double DayTimeValue(int32_t dayNumber, int64_t millisecondsOfDay);

// The installer name reduced to a plain file name that stays inside the
// folder it is joined to: the part after the last '/' or '\', without control
// characters and leading dots, at most kMaxInstallerNameBytes bytes (cut at a
// character boundary). Empty when nothing usable is left.
std::string PlainFileName(std::string_view name);

// "Download Quillara version 2.1b." when a download is offered; otherwise
// the hint for the latest version or for a file that says nothing.
std::string DownloadHint(const TNewVersionInfo& info);

} // namespace qlr
