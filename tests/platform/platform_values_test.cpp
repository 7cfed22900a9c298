/*
 * Checks the platform helpers that turn calendar dates into day counts, take a proxy's host and
 * port from a URL, and report the build's version record. Each table pairs inputs with the exact
 * value expected, and a failure prints the input that produced it.
 */
#include "platform/day_number.h"
#include "platform/system_proxy.h"
#include "platform/version_info.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

TEST(DayNumber, CountsDaysSinceTheLastDaysOf1899) {
    EXPECT_EQ(DayNumber(1899, 12, 30), 0);
    // Day 0 is 1899-12-30, so 1900-01-01 is day 2. 1900-03-01 being 61 (2 + 31 + 28) shows that
    // 1900 is counted without a leap day.
    EXPECT_EQ(DayNumber(1900, 1, 1), 2);
    EXPECT_EQ(DayNumber(1900, 3, 1), 61);
    EXPECT_EQ(DayNumber(2000, 1, 1), 36526);
    EXPECT_EQ(DayNumber(2024, 2, 29), 45351);
    // Dates before the start count down, so 1899-12-01 lies 29 days before day 0.
    EXPECT_EQ(DayNumber(1899, 12, 1), -29);
}

TEST(RoundedDayNumber, RoundsToTheNearestDayWithHalvesToEven) {
    struct Case {
        uint32_t day;
        int32_t hour, minute, second, expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 36526},  {1, 11, 59, 59, 36526}, {1, 12, 0, 0, 36526}, // 36526 is even
        {1, 12, 0, 1, 36527}, {1, 23, 59, 59, 36527}, {2, 11, 59, 59, 36527},
        {2, 12, 0, 0, 36528}, // 36527 is odd: the half goes up
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundedDayNumber(2000, 1, c.day, c.hour, c.minute, c.second), c.expected)
            << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    // TodayDayNumber reads the clock, so only a lower bound can be checked.
    const int32_t today = TodayDayNumber();
    EXPECT_GT(today, DayNumber(2024, 1, 1));
}

TEST(ParseProxyUrl, KeepsHostAndPortButNeverTheCredentials) {
    struct Case {
        const char* url;
        const char* server;
        int32_t port;
        bool use;
    };
    // Credentials before the '@' are dropped, and a missing, empty or non-numeric port falls back
    // to 80. Surrounding spaces and IPv6 brackets are removed. In these rows use is false only
    // where no host is found, and the server is then empty.
    const Case cases[] = {
        {"http://proxy.example.com:3128/", "proxy.example.com", 3128, true},
        {"proxy:8080", "proxy", 8080, true},
        {"http://user:pa:ss@host.lan:81", "host.lan", 81, true},
        {"http://host.lan", "host.lan", 80, true},
        {"http://host.lan:abc/", "host.lan", 80, true},
        {"http://host.lan:/", "host.lan", 80, true},
        {"  socks5://[fd00::1]:1080  ", "fd00::1", 1080, true},
        {"http://[fd00::1]", "fd00::1", 80, true},
        {"http://:8080", "", 80, false},
        {"http://[fd00::1", "", 80, false},
        {"", "", 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const SystemProxy proxy = ParseProxyUrl(c.url);
        EXPECT_EQ(proxy.server, c.server);
        EXPECT_EQ(proxy.port, c.port);
        EXPECT_EQ(proxy.use, c.use);
    }
}

TEST(ProgramVersionInfo, CarriesTheBuildsNamesAndVersions) {
    const VersionInfo& info = ProgramVersionInfo();
    EXPECT_EQ(info.ProductName, "Quillara");
    EXPECT_EQ(info.ProductVersion, "2.0");
    // QLR_FILE_VERSION comes from the build, so the file version is compared against it rather
    // than against a fixed text.
    EXPECT_EQ(info.FileVersion, QLR_FILE_VERSION);
    EXPECT_EQ(info.CompanyName, "Tarnwick");
}

} // namespace
} // namespace qlr
