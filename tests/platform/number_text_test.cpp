#include "platform/number_text.h"

#include <clocale>
#include <gtest/gtest.h>

namespace qlr {
namespace {

TEST(FormatNumber, WritesFixedDecimalsWithAPoint) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {10, 2, "10.00"},
        {1234.5 / 10, 2, "123.45"},
        {-2.5, 0, "-2"},
        {2.5, 0, "2"},
        {0.125, 2, "0.12"},
        {-0.001, 2, "0.00"},
        {-0.0, 1, "0.0"},
        {360, 2, "360.00"},
        {1e20, 0, "100000000000000000000"},
        {0.5, -3, "0"},
        {1.0 / 3, 25, "0.333333333333333315"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.digits), c.text) << c.value << " digits " << c.digits;
    EXPECT_EQ(FormatNumber(1.7976931348623157e308, 0).size(), 309u);
}

TEST(ParseNumber, ReadsTheShapesTheFieldsAccept) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"10.00", 10}, {" 12 ", 12},        {"+3.5", 3.5}, {"-2.", -2},    {".5", 0.5},
        {"1e3", 1000}, {"-1.5E-2", -0.015}, {"007", 7},    {"\t40\n", 40},
    };
    for (const Case& c : cases) {
        const std::optional<double> v = ParseNumber(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
}

TEST(ParseNumber, RefusesEverythingElse) {
    for (const char* text : {"", " ", ".", "-", "+-1", "10,00", "1,5", "abc", "12abc", "1e", "1e+",
                             "e5", "1 000", "inf", "nan", "0x10", "1e400", "--1", "1..2"})
        EXPECT_FALSE(ParseNumber(text)) << '"' << text << '"';
}

TEST(NumberText, WhatIsWrittenReadsBackUnderACommaLocale) {
    // The C library's numeric locale must not leak into either direction.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (double v : {10.0, 12.5, -0.75, 360.0}) {
        const std::string text = FormatNumber(v, 2);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        ASSERT_TRUE(ParseNumber(text)) << text;
        EXPECT_DOUBLE_EQ(*ParseNumber(text), v);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!comma)
        GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
}

} // namespace
} // namespace qlr
