/*
 * Decodes the update server's information file: a fixed record read at set byte offsets as
 * little-endian integers, a little-endian double and length-prefixed texts, then an optional news
 * block located through a header after the record. ParseNewVersionFile checks the overall size
 * before any read, then the format version and declared minimum size before decoding the rest, and
 * judges expiry against the caller's day value. The other helpers turn a clock reading into such a
 * day value, reduce the installer name to a bare file name and pick the download hint.
 */
#include "update/new_version_info.h"

#include <bit>
#include <cstring>

namespace qlr {

namespace {

// Field offsets of the fixed record.
constexpr size_t kMinimumSizeAt = 0;
constexpr size_t kFormatVersionAt = 4;
constexpr size_t kMajorAt = 52;
constexpr size_t kMinorAt = 56;
constexpr size_t kSuffixAt = 60, kSuffixField = 32;
constexpr size_t kExpiryAt = 92;
// The text fields lie back to back: 383 + 81 = 464, 464 + 81 = 545 and 545 + 87 = 632, the record
// size, so no text read leaves the record.
constexpr size_t kWebPageAt = 383, kWebPageField = 81;
constexpr size_t kInstallerAt = 464, kInstallerField = 81;
constexpr size_t kDownloadAt = 545, kDownloadField = 87;
// The news block header's int32 fields (a kind of 2 also makes its low byte 2).
constexpr size_t kBlockKindAt = kNewVersionRecordSize + 4;
constexpr size_t kBlockLengthAt = kNewVersionRecordSize + 8;
constexpr size_t kBlockOffsetAt = kNewVersionRecordSize + 12;
constexpr int32_t kNewsKind = 2;

// Callers check that the record lies inside the bytes before reading it.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    // Assembled byte by byte, so host byte order and alignment do not matter.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

int32_t I32(std::span<const uint8_t> b, size_t at) {
    return int32_t(U32(b, at));
}

double F64(std::span<const uint8_t> b, size_t at) {
    // Low word first; the eight bytes form the double's bit pattern.
    const uint64_t bits = uint64_t(U32(b, at)) | uint64_t(U32(b, at + 4)) << 32;
    return std::bit_cast<double>(bits);
}

// A length byte and its characters; the length is cut to the field.
std::string ShortText(std::span<const uint8_t> b, size_t at, size_t field) {
    // The length byte takes one byte of the field, so at most field - 1 characters follow: a
    // length byte of 200 in the 32-byte suffix field gives 31 characters.
    const size_t length = std::min<size_t>(b[at], field - 1);
    return std::string(reinterpret_cast<const char*>(b.data() + at + 1), length);
}

std::optional<std::string> News(std::span<const uint8_t> bytes) {
    // Needs the record plus the 24-byte header, 656 bytes, before reading the header fields.
    if (bytes.size() < kNewVersionRecordSize + kNewVersionBlockHeaderSize ||
        I32(bytes, kBlockKindAt) != kNewsKind)
        return std::nullopt;
    const int64_t length = I32(bytes, kBlockLengthAt);
    const int64_t offset = I32(bytes, kBlockOffsetAt);
    // Widened to 64 bits so start + length cannot overflow; the offset counts from the record's
    // end, so offset 24 and length 10 need at least 666 bytes.
    const int64_t start = int64_t(kNewVersionRecordSize) + offset;
    if (length < 0 || offset < 0 || start + length > int64_t(bytes.size()))
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.data() + start), size_t(length));
}

} // namespace

TNewVersionFile ParseNewVersionFile(std::span<const uint8_t> bytes, double now) {
    TNewVersionFile file;
    // Sizes are checked before any read; a rejected file keeps status Unusable with default
    // fields.
    if (bytes.size() < kNewVersionRecordSize || bytes.size() > kMaxNewVersionFileSize)
        return file;
    TNewVersionInfo& info = file.info;
    info.minimumSize = I32(bytes, kMinimumSizeAt);
    info.formatVersion = I32(bytes, kFormatVersionAt);
    // The declared minimum size must fit in the file; a zero or negative minimum always passes.
    if (info.formatVersion != 1 || int64_t(bytes.size()) < int64_t(info.minimumSize))
        return file;
    info.majorVersion = I32(bytes, kMajorAt);
    info.minorVersion = I32(bytes, kMinorAt);
    info.versionSuffix = ShortText(bytes, kSuffixAt, kSuffixField);
    info.expiry = F64(bytes, kExpiryAt);
    info.webPage = ShortText(bytes, kWebPageAt, kWebPageField);
    info.installerName = ShortText(bytes, kInstallerAt, kInstallerField);
    info.downloadAddress = ShortText(bytes, kDownloadAt, kDownloadField);
    // An expired file still returns its decoded fields, but its news is not read.
    if (now > info.expiry) {
        file.status = TNewVersionStatus::Expired;
        return file;
    }
    file.status = TNewVersionStatus::Usable;
    file.news = News(bytes);
    return file;
}

double DayTimeValue(int32_t dayNumber, int64_t millisecondsOfDay) {
    // Example: day 45000 with 43,200,000 ms gives 45000.5.
    return double(dayNumber) + double(millisecondsOfDay) / 86400000.0;
}

std::string PlainFileName(std::string_view name) {
    // Only the text after the last '/' or '\' is kept, so "dir\..\setup.exe" becomes "setup.exe".
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string plain;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            continue;
        // Dots are skipped only while nothing has been kept, so "..x" becomes "x" but "a.b" stays.
        if (plain.empty() && c == '.')
            continue;
        plain += c;
    }
    if (plain.size() > kMaxInstallerNameBytes) {
        // Byte 255 is the first past the limit; if it is a continuation byte the cut moves back to
        // its character's start.
        size_t cut = kMaxInstallerNameBytes;
        // Back off UTF-8 continuation bytes so no character is cut in half.
        while (cut > 0 && (static_cast<unsigned char>(plain[cut]) & 0xC0) == 0x80)
            --cut;
        plain.resize(cut);
    }
    return plain;
}

std::string DownloadHint(const TNewVersionInfo& info) {
    // A download address wins; otherwise a zero or negative minimum size gives the general
    // information hint, and any other file the latest-version hint.
    if (!info.downloadAddress.empty())
        return "Download Quillara version " + std::to_string(info.majorVersion) + "." +
               std::to_string(info.minorVersion) + info.versionSuffix + ".";
    if (info.minimumSize <= 0)
        return "Get latest information about The Quillara";
    return "This is the latest version.";
}

} // namespace qlr
