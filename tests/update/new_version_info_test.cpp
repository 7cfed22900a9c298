// The update server's information file is outside input: whatever it holds,
// the reader stays inside the file and inside each text field, and the names
// it hands on cannot leave the folder they are joined to.

#include "update/new_version_info.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qlr;

constexpr double kNow = 45000.5;

void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

void PutF64(std::vector<uint8_t>& b, size_t at, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + i] = uint8_t(bits >> (8 * i));
}

void PutText(std::vector<uint8_t>& b, size_t at, const std::string& text) {
    b[at] = uint8_t(text.size());
    std::memcpy(b.data() + at + 1, text.data(), text.size());
}

// A valid file: version 2.1b, expiring a day after kNow, with a web page,
// an installer, a download and a news block right after its header.
std::vector<uint8_t> InfoFile(const std::string& news = "Line one\nLine two") {
    std::vector<uint8_t> b(kNewVersionRecordSize + kNewVersionBlockHeaderSize + news.size());
    PutI32(b, 0, int32_t(kNewVersionRecordSize));
    PutI32(b, 4, 1);
    PutI32(b, 52, 2);
    PutI32(b, 56, 1);
    PutText(b, 60, "b");
    PutF64(b, 92, kNow + 1);
    PutText(b, 383, "https://quillara.example/");
    PutText(b, 464, "QuillaraSetup.exe");
    PutText(b, 545, "https://quillara.example/QuillaraSetup.exe");
    PutI32(b, 632, 7);
    PutI32(b, 636, 2);
    PutI32(b, 640, int32_t(news.size()));
    PutI32(b, 644, int32_t(kNewVersionBlockHeaderSize));
    std::memcpy(b.data() + kNewVersionRecordSize + kNewVersionBlockHeaderSize, news.data(),
                news.size());
    return b;
}

TEST(ParseNewVersionFile, ReadsEveryFieldOfAValidFile) {
    const TNewVersionFile file = ParseNewVersionFile(InfoFile(), kNow);
    ASSERT_EQ(file.status, TNewVersionStatus::Usable);
    EXPECT_EQ(file.info.majorVersion, 2);
    EXPECT_EQ(file.info.minorVersion, 1);
    EXPECT_EQ(file.info.versionSuffix, "b");
    EXPECT_EQ(file.info.webPage, "https://quillara.example/");
    EXPECT_EQ(file.info.installerName, "QuillaraSetup.exe");
    EXPECT_EQ(file.info.downloadAddress, "https://quillara.example/QuillaraSetup.exe");
    EXPECT_EQ(file.news, "Line one\nLine two");
}

TEST(ParseNewVersionFile, RefusesFilesThatAreNotUsable) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        TNewVersionStatus status;
    };
    std::vector<uint8_t> truncated = InfoFile();
    truncated.resize(kNewVersionRecordSize - 1);
    std::vector<uint8_t> oversized = InfoFile();
    oversized.resize(kMaxNewVersionFileSize + 1);
    std::vector<uint8_t> wrongVersion = InfoFile();
    PutI32(wrongVersion, 4, 2);
    std::vector<uint8_t> belowMinimum = InfoFile();
    PutI32(belowMinimum, 0, int32_t(belowMinimum.size() + 1));
    std::vector<uint8_t> expired = InfoFile();
    PutF64(expired, 92, kNow - 0.01);
    std::vector<uint8_t> atExpiry = InfoFile();
    PutF64(atExpiry, 92, kNow);
    std::vector<uint8_t> negativeMinimum = InfoFile();
    PutI32(negativeMinimum, 0, -5);
    const Case cases[] = {
        {"empty", {}, TNewVersionStatus::Unusable},
        {"one byte short of the record", truncated, TNewVersionStatus::Unusable},
        {"larger than any information file", oversized, TNewVersionStatus::Unusable},
        {"format version 2", wrongVersion, TNewVersionStatus::Unusable},
        {"smaller than its own minimum size", belowMinimum, TNewVersionStatus::Unusable},
        {"expiry just past", expired, TNewVersionStatus::Expired},
        {"expiring this very moment", atExpiry, TNewVersionStatus::Usable},
        {"negative minimum size", negativeMinimum, TNewVersionStatus::Usable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNewVersionFile(c.bytes, kNow).status, c.status) << c.what;
}

TEST(ParseNewVersionFile, ALengthByteNeverReadsPastItsField) {
    std::vector<uint8_t> b = InfoFile();
    // Web page field (81 bytes) claims 255 characters; the installer field
    // that follows must not leak into it.
    b[383] = 255;
    std::memset(b.data() + 384, 'w', 80);
    b[60] = 255; // suffix field of 32 bytes
    std::memset(b.data() + 61, 's', 31);
    b[545] = 255; // the download field runs to the end of the record
    std::memset(b.data() + 546, 'd', 86);
    const TNewVersionFile file = ParseNewVersionFile(b, kNow);
    ASSERT_EQ(file.status, TNewVersionStatus::Usable);
    EXPECT_EQ(file.info.webPage, std::string(80, 'w'));
    EXPECT_EQ(file.info.versionSuffix, std::string(31, 's'));
    EXPECT_EQ(file.info.downloadAddress, std::string(86, 'd'));
    EXPECT_EQ(file.info.installerName, "QuillaraSetup.exe");
}

TEST(ParseNewVersionFile, KeepsTheRecordButDropsANewsBlockOutsideTheFile) {
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        size_t resize = 0;
    };
    const Case cases[] = {
        {"length past the end", 640, 18, 0},
        {"negative length", 640, -1, 0},
        {"offset past the end", 644, 100, 0},
        {"offset near the 32-bit limit", 644, INT32_MAX, 0},
        {"length near the 32-bit limit", 640, INT32_MAX, 0},
        {"negative offset", 644, -632, 0},
        {"not a news block", 636, 3, 0},
        {"header cut short", 632, 7, kNewVersionRecordSize + 10},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = InfoFile();
        PutI32(b, c.at, c.value);
        if (c.resize)
            b.resize(c.resize);
        const TNewVersionFile file = ParseNewVersionFile(b, kNow);
        EXPECT_EQ(file.status, TNewVersionStatus::Usable) << c.what;
        EXPECT_FALSE(file.news.has_value()) << c.what;
        EXPECT_EQ(file.info.downloadAddress, "https://quillara.example/QuillaraSetup.exe")
            << c.what;
    }
    // A news text may also sit anywhere later in the file, and may be empty.
    std::vector<uint8_t> later = InfoFile("");
    later.resize(later.size() + 40, 'x');
    PutI32(later, 640, 3);
    PutI32(later, 644, int32_t(kNewVersionBlockHeaderSize + 37));
    EXPECT_EQ(ParseNewVersionFile(later, kNow).news, "xxx");
    EXPECT_EQ(ParseNewVersionFile(InfoFile(""), kNow).news, "");
}

TEST(PlainFileName, KeepsOnlyANameThatStaysInItsFolder) {
    const std::string longName(300, 'a');
    // 254 ASCII bytes, then a two-byte character that would straddle the limit.
    const std::string straddling = std::string(254, 'b') + "\xC3\xA9" + "c";
    const std::pair<std::string, std::string> cases[] = {
        {"QuillaraSetup.exe", "QuillaraSetup.exe"},
        {"../../.bashrc", "bashrc"},
        {"/etc/x", "x"},
        {"C:\\Windows\\setup.exe", "setup.exe"},
        {"dir/", ""},
        {"..", ""},
        {".", ""},
        {"...hidden", "hidden"},
        {"a\x01"
         "b\x7f\nc.exe",
         "abc.exe"},
        {"\x1b.x", "x"},
        {"", ""},
        {"name with blanks.tar.gz", "name with blanks.tar.gz"},
        {longName, std::string(255, 'a')},
        {straddling, std::string(254, 'b')},
    };
    for (const auto& [name, plain] : cases) {
        EXPECT_EQ(PlainFileName(name), plain) << name;
        EXPECT_LE(PlainFileName(name).size(), kMaxInstallerNameBytes);
    }
}

TEST(DownloadHint, NamesTheVersionOrSaysWhyThereIsNone) {
    struct Case {
        int32_t minimumSize;
        std::string download;
        std::string hint;
    };
    const Case cases[] = {
        {632, "http://x/setup.exe", "Download Quillara version 2.1b."},
        {0, "http://x/setup.exe", "Download Quillara version 2.1b."},
        {632, "", "This is the latest version."},
        {0, "", "Get latest information about The Quillara"},
        {-1, "", "Get latest information about The Quillara"},
    };
    for (const Case& c : cases) {
        TNewVersionInfo info;
        info.minimumSize = c.minimumSize;
        info.majorVersion = 2;
        info.minorVersion = 1;
        info.versionSuffix = "b";
        info.downloadAddress = c.download;
        EXPECT_EQ(DownloadHint(info), c.hint);
    }
}

TEST(DayTimeValue, AddsTheTimeOfDayAsAFraction) {
    EXPECT_DOUBLE_EQ(DayTimeValue(45000, 0), 45000.0);
    EXPECT_DOUBLE_EQ(DayTimeValue(45000, 43200000), 45000.5);
    EXPECT_DOUBLE_EQ(DayTimeValue(-1, 21600000), -0.75);
}

} // namespace
