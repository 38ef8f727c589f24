// SPDX-License-Identifier: MIT
#include "calc/printed_lines.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "calc/number_reading.h"

namespace calc {

const std::string TermLineText = "-ый член арифметической прогрессии равен: ";
const std::array<std::string, 2> SumLineTexts = {"сумма", " членов арифм. прогрессии равна  "};
const std::array<std::string, 2> AuthorCreditLines = {"Тровенская Ильзара Вестовна ",
                                                      "учитель математики МОУ ЗОЛЕК"};
const std::string AuthorSiteHost = "trovenskaya-math.example";
const std::array<std::string, 2> InputRuleLines = {
    "вместо запятой нужно ввести точку между целой и дробной частью",
    "адрес сайта: " + AuthorSiteHost};

namespace {

constexpr int kSignificantDigits = 15;

// A magnitude rounded to 15 significant digits: the digits without trailing
// zeros, and the power of ten of the first one.
struct Rounded {
    std::string digits;
    int exponent = 0;
};

Rounded RoundToSignificant(double magnitude) {
    // to_chars rounds the exact binary value correctly and ignores the locale.
    std::array<char, 32> buffer;
#ifdef __cpp_lib_to_chars
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific, kSignificantDigits - 1)
                         .ptr;
#else
    // A C library without to_chars for doubles: its printf must round the
    // exact binary value correctly too. Only the separator's place is read
    // below, so a locale's comma would do no harm.
    const int length =
        std::snprintf(buffer.data(), buffer.size(), "%.*e", kSignificantDigits - 1, magnitude);
    const char* end = buffer.data() + length;
#endif
    const std::string_view text(buffer.data(), end - buffer.data());  // d.dddde±xx
    const std::size_t e = text.find('e');

    Rounded rounded;
    rounded.digits = text.substr(0, 1);
    rounded.digits += text.substr(2, e - 2);
    rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), end, rounded.exponent);
    return rounded;
}

std::string PlainText(const Rounded& r) {
    if (r.exponent < 0) return "0." + std::string(-r.exponent - 1, '0') + r.digits;
    const std::size_t integer_digits = static_cast<std::size_t>(r.exponent) + 1;
    if (r.digits.size() <= integer_digits)
        return r.digits + std::string(integer_digits - r.digits.size(), '0');
    return r.digits.substr(0, integer_digits) + "." + r.digits.substr(integer_digits);
}

// The exponent form of C's "%.15g": 1e+15, 1.5e-16, 1.79769313486232e+308.
std::string ExponentText(const Rounded& r) {
    std::string text = r.digits.substr(0, 1);
    if (r.digits.size() > 1) text += "." + r.digits.substr(1);
    text += r.exponent < 0 ? "e-" : "e+";
    const int power = std::abs(r.exponent);
    if (power < 10) text += '0';
    text += std::to_string(power);
    return text;
}

std::string MagnitudeText(double magnitude) {
    if (magnitude == 0.0) return "0";
    const Rounded rounded = RoundToSignificant(magnitude);
    // Plain notation from 1e-15 up to below 1e15 (after rounding).
    const bool plain =
        rounded.exponent >= -kSignificantDigits && rounded.exponent < kSignificantDigits;
    return plain ? PlainText(rounded) : ExponentText(rounded);
}

}  // namespace

std::string NumberText(double x) {
    if (!std::isfinite(x)) throw OutOfRange("Число выходит за пределы допустимого диапазона.");
    std::string text(1, x < 0 ? '-' : ' ');  // negative zero is not below zero
    text += MagnitudeText(std::fabs(x));
    text += ' ';
    return text;
}

std::string FormatPrintLine(const PrintLine& line) {
    std::string text;
    for (const PrintItem& item : line) {
        if (const auto* s = std::get_if<std::string>(&item))
            text += *s;
        else
            text += NumberText(std::get<double>(item));
    }
    return text;
}

}  // namespace calc
