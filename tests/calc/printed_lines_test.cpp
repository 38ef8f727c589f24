// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "in_c_locale.h"
#include "test_support.h"

using calc::NumberText;

namespace {

std::string Printf(const char* format, double x) {
    const InCLocale c;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, x);
    return buffer;
}

double StrtodInC(const std::string& text) {
    const InCLocale c;
    return std::strtod(text.c_str(), nullptr);
}

const double kMax = std::numeric_limits<double>::max();
const double kMinSubnormal = std::numeric_limits<double>::denorm_min();

TEST(NumberText, SignPositionMagnitudeAndClosingBlank) {
    const struct {
        const char* name;
        double x;
        const char* text;
    } cases[] = {
        {"whole number", 29, " 29 "},
        {"zero gets a blank", 0.0, " 0 "},
        {"negative zero is not below zero", -0.0, " 0 "},
        {"negative", -1, "-1 "},
        {"one fraction digit", 15.5, " 15.5 "},
        {"negative fraction", -2.5, "-2.5 "},
        {"two thirds at 15 significant digits", 2.0 / 3, " 0.666666666666667 "},
        {"zero before the point", 0.5, " 0.5 "},
        {"trailing zeros of a whole number stay", 100, " 100 "},
        {"binary noise rounded away", 0.1 + 0.2, " 0.3 "},
        {"plain with leading zeros", 1e-5, " 0.00001 "},
        {"smallest plain magnitude", 1e-15, " 0.000000000000001 "},
        {"rounds up into the plain range", std::nextafter(1e-15, 0.0), " 0.000000000000001 "},
        {"just below the plain range", 9.99999999999999e-16, " 9.99999999999999e-16 "},
        {"below the plain range", 1.5e-16, " 1.5e-16 "},
        {"largest plain magnitude", 999999999999999, " 999999999999999 "},
        {"1e14 in plain digits", 1e14, " 100000000000000 "},
        {"rounding carries into a new digit", 999999999999999.9, " 1e+15 "},
        {"rounding carries to one", 0.9999999999999999, " 1 "},
        {"1e15 in exponent form", 1e15, " 1e+15 "},
        {"many digits in exponent form", 123456789012345678.0, " 1.23456789012346e+17 "},
        {"three-digit exponent", 1e100, " 1e+100 "},
        {"negative three-digit exponent", -1e-100, "-1e-100 "},
        {"largest double", kMax, " 1.79769313486232e+308 "},
        {"smallest subnormal", kMinSubnormal, " 4.94065645841247e-324 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberText(c.x), c.text);
    }
}

TEST(NumberText, NotFiniteThrows) {
    EXPECT_THROW(NumberText(std::numeric_limits<double>::infinity()), calc::OutOfRange);
    EXPECT_THROW(NumberText(-std::numeric_limits<double>::infinity()), calc::OutOfRange);
    EXPECT_THROW(NumberText(std::numeric_limits<double>::quiet_NaN()), calc::OutOfRange);
}

// Doubles spread over the whole range, with many near the plain-form bounds.
std::vector<double> SampleDoubles() {
    std::mt19937_64 random(20261212);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        double x = FromBits(random() & 0x7FEFFFFFFFFFFFFF);
        if (std::isfinite(x)) values.push_back(x);
        values.push_back(
            std::ldexp(1.0 + (random() % 1000000) / 1e6, static_cast<int>(random() % 110) - 55));
    }
    for (double x = 1e-17; x < 1e17; x *= 10) {
        values.push_back(x);
        values.push_back(std::nextafter(x, 0.0));
        values.push_back(std::nextafter(x, kMax));
    }
    return values;
}

// Outside plain notation the form is exactly C's "%.15g".
TEST(NumberText, ExponentFormMatchesPrintf) {
    for (double x : SampleDoubles()) {
        const std::string text = NumberText(x);
        if (text.find('e') == std::string::npos) continue;
        EXPECT_EQ(text, " " + Printf("%.15g", x) + " ") << Printf("%a", x);
    }
}

// Every number written, typed back into a box, reads as its 15-digit value.
TEST(NumberText, ReadsBackAsTheFifteenDigitValue) {
    for (double x : SampleDoubles()) {
        const double fifteen_digits = StrtodInC(Printf("%.14e", x));
        if (std::isinf(fifteen_digits))
            continue;  // the top 15-digit values lie beyond the largest double
        const std::string text = NumberText(x);
        EXPECT_EQ(Bits(calc::NumberFromText(text)), Bits(fifteen_digits)) << text;
        const bool plain = text.find('e') == std::string::npos;
        const double magnitude = std::fabs(fifteen_digits);
        EXPECT_EQ(plain, magnitude == 0 || (magnitude >= 1e-15 && magnitude < 1e15)) << text;
    }
}

TEST(PrintedLines, SixKindsOfLineExactly) {
    using calc::PrintLine;
    const struct {
        const char* name;
        PrintLine line;
        const char* text;
    } cases[] = {
        {"n-th term line",
         {10.0, calc::TermLineText, 29.0},
         " 10 -ый член арифметической прогрессии равен:  29 "},
        {"n-th term line with a negative term",
         {10.0, calc::TermLineText, -1.0},
         " 10 -ый член арифметической прогрессии равен: -1 "},
        {"sum line",
         {calc::SumLineTexts[0], 10.0, calc::SumLineTexts[1], 155.0},
         "сумма 10  членов арифм. прогрессии равна   155 "},
        {"author name line", {calc::AuthorCreditLines[0]}, "Тровенская Ильзара Вестовна "},
        {"author post line", {calc::AuthorCreditLines[1]}, "учитель математики МОУ ЗОЛЕК"},
        {"rule line",
         {calc::InputRuleLines[0]},
         "вместо запятой нужно ввести точку между целой и дробной частью"},
        {"site line", {calc::InputRuleLines[1]}, "адрес сайта: trovenskaya-math.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calc::FormatPrintLine(c.line), c.text);
    }
}

TEST(PrintedLines, SiteHostIsUnderTheReservedExampleDomain) {
    const std::string& host = calc::AuthorSiteHost;
    EXPECT_EQ(calc::InputRuleLines[1], "адрес сайта: " + host);
    ASSERT_GT(host.size(), 8u);
    EXPECT_EQ(host.substr(host.size() - 8), ".example");
    for (char c : host)
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')
            << host;
}

}  // namespace
