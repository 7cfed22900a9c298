/*
 * Tests the locale-independent pair of number helpers: FormatNumber writes fixed-point text with a
 * dot, and ParseNumber accepts only plain decimal or exponent text and returns no value for
 * anything else. Each table row is checked on its own, and then formatted values are fed back to
 * the parser.
 */
#include "platform/number_text.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

using qlr::FormatNumber;
using qlr::ParseNumber;

// A negative decimal count acts as zero, as the row with 7 and -3 shows. Large values are written
// out in full, without an exponent.
TEST(NumberText, FormatsFixedPointWithADot) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {10, 2, "10.00"},    {2.5, 0, "2"}, // halves to even, as the fixed-point writer rounds
        {3.5, 0, "4"},       {-1234567.125, 3, "-1234567.125"}, // no grouping
        {-0.001, 2, "0.00"},                                    // zero shows without a sign
        {-0.0, 0, "0"},      {0.1, 25, "0.100000000000000006"}, // decimals held to 18
        {7, -3, "7"},        {1e20, 2, "100000000000000000000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(NumberText, ParsesWhatItWritesAndRefusesTheRest) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},    {" -3.25 ", -3.25}, {"+4", 4},    {"5.", 5},     {".5", 0.5},
        {"1e3", 1000}, {"2.5E-1", 0.25},   {"", {}},     {"   ", {}},   {".", {}},
        {"1,5", {}},   {"1.2.3", {}},      {"abc", {}},  {"1e", {}},    {"--1", {}},
        {"+-1", {}},   {"inf", {}},        {"-nan", {}}, {"1e400", {}}, {"0x10", {}},
        {"12 34", {}}, {"\u00a012", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
    // For each formatted text, the parser's result must equal std::stod on the same text, so both
    // directions agree on the digits.
    for (const double v : {0.0, -1.5, 123456.789, 1e20, -32768.0})
        EXPECT_EQ(ParseNumber(FormatNumber(v, 3)), std::stod(FormatNumber(v, 3)));
}

// The C library's numeric locale (which Qt sets from the environment) changes neither direction.
TEST(NumberText, IgnoresTheNumericLocale) {
    // The name is copied because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated";
    const std::string written = FormatNumber(10.5, 2);
    const auto read = ParseNumber("10.5");
    const auto comma = ParseNumber("10,5");
    // The locale is put back after both calls and before any check, so no later test runs under
    // it.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(written, "10.50");
    EXPECT_EQ(read, 10.5);
    EXPECT_EQ(comma, std::nullopt);
}

} // namespace
