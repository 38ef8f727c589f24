// SPDX-License-Identifier: MIT
#include "reference.h"

#include "in_c_locale.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace reference {
namespace {

// Formats in the C locale into 64 bytes, room enough for the "%.14e" and "%.15g" texts used here,
// which are at most 22 characters for a double.
template <typename... Args>
std::string FormatInC(const char* format, Args... args) {
    const InCLocale c;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Reads in the C locale, so the point is the decimal separator whatever locale the caller has set.
double StrtodInC(const char* text, char** end) {
    const InCLocale c;
    return std::strtod(text, end);
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Removes the same three characters that the calculator reads a text without.
std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') kept += c;
    return kept;
}

}  // namespace

// Rebuilds the calculator's grammar as text: an optional sign, digits with an optional point and
// fraction, and an exponent only when a digit follows its letter and sign. For example, " -1
// 2.5e+x" gives "-12.5", since "e+x" has no digit.
std::string AcceptedNumber(std::string_view text) {
    const std::string s = WithoutBlanks(text);
    std::size_t i = 0;
    auto take_sign = [&] {
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    };
    auto take_digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && IsAsciiDigit(s[i])) ++i;
        return i - start;
    };

    take_sign();
    std::size_t digits = take_digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += take_digits();
    }
    // A sign or a point with no digit, such as "-" or ".", is no number.
    if (digits == 0) return "";
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        take_sign();
        if (take_digits() > 0) end = i;
    }
    return s.substr(0, end);
}

std::optional<double> Read(std::string_view text) {
    const std::string number = AcceptedNumber(text);
    // Even "-" reads as +0, not -0, since no digit was read.
    if (number.empty()) return 0.0;
    char* end = nullptr;
    const double value = StrtodInC(number.c_str(), &end);
    // The accepted text is in strtod's grammar, so a shorter reading would mean the two grammars
    // disagree; that throws rather than being reported as a difference in the calculator.
    if (end != number.c_str() + number.size())
        throw std::logic_error("strtod did not take the whole number \"" + number + "\"");
    // strtod also reports ERANGE for subnormal results; only infinity is beyond range.
    if (std::isinf(value)) return std::nullopt;
    return value;
}

// Builds NumberText's form by another route: "%.14e" gives 15 significant digits. For example,
// 1234.5 gives "1.23450000000000e+03", so the digits are "123450000000000" and the exponent 3,
// read from byte 17 on.
std::string NumberForm(double x) {
    const double magnitude = std::fabs(x);
    // "d.dddddddddddddde±x": the first digit, 14 more, and the exponent.
    const std::string scientific = FormatInC("%.14e", magnitude);
    const std::string digits = scientific.substr(0, 1) + scientific.substr(2, 14);
    const int exponent = std::atoi(scientific.c_str() + 17);

    std::string text;
    // Exponents from -15 to 14 are written plain: 1234.5 gives whole "1234" and fraction "5",
    // 0.00012 gives fraction "00012", and zero gives "0".
    if (exponent >= -15 && exponent < 15) {
        std::string whole = "0";
        std::string fraction;
        if (exponent >= 0) {
            whole = digits.substr(0, exponent + 1);
            fraction = digits.substr(exponent + 1);
        } else {
            fraction = std::string(-exponent - 1, '0') + digits;
        }
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        text = fraction.empty() ? whole : whole + "." + fraction;
    } else {
        text = FormatInC("%.15g", magnitude);
    }
    // -0 is not below zero, so it gets the blank.
    return (x < 0 ? "-" : " ") + text + " ";
}

// The double nearest x rounded to 15 significant digits; x keeps its sign, and near the largest
// double the result can be infinite.
double FifteenDigitValue(double x) {
    const std::string text = FormatInC("%.14e", x);
    return StrtodInC(text.c_str(), nullptr);
}

namespace {

struct Values {
    double a1 = 0, d = 0, n = 0;
};

// Reads the boxes in the calculator's order; the first box beyond range is named.
bool ReadBox(const std::string& text, const char* box, double& value, Outcome& outcome) {
    const std::optional<double> read = Read(text);
    if (read) {
        value = *read;
        return true;
    }
    // The label is set in «» so that CheckOneLine can tell a box from a computed quantity.
    outcome.out_of_range = std::string("«") + box + "»";
    return false;
}

bool ReadValues(const calc::EntryTexts& texts, Values& v, Outcome& outcome) {
    // && stops at the first box beyond range, so, as in the calculator, only that box is named.
    return ReadBox(texts.a1, "a1", v.a1, outcome) && ReadBox(texts.d, "d", v.d, outcome) &&
           ReadBox(texts.n, "n", v.n, outcome);
}

// an = a1 + d * (n - 1); nothing when a step is not finite.
std::optional<double> NthTerm(const Values& v) {
    const double t1 = v.n - 1;
    const double t2 = v.d * t1;
    const double an = v.a1 + t2;
    // All three steps are computed before the test; any non-finite step gives the same "an"
    // outcome that the calculator's stepwise checks report.
    if (!std::isfinite(t1) || !std::isfinite(t2) || !std::isfinite(an)) return std::nullopt;
    return an;
}

// Sn = ((a1 + an) / 2) * n; nothing when a step is not finite.
std::optional<double> SumOfTerms(double a1, double an, double n) {
    const double s1 = a1 + an;
    const double s2 = s1 / 2;
    const double Sn = s2 * n;
    if (!std::isfinite(s1) || !std::isfinite(s2) || !std::isfinite(Sn)) return std::nullopt;
    return Sn;
}

}  // namespace

Outcome TermLine(const calc::EntryTexts& texts) {
    Outcome outcome;
    Values v;
    if (!ReadValues(texts, v, outcome)) return outcome;
    const std::optional<double> an = NthTerm(v);
    if (!an) {
        outcome.out_of_range = "an";
        return outcome;
    }
    outcome.line = {v.n, calc::TermLineText, *an};
    return outcome;
}

Outcome SumLine(const calc::EntryTexts& texts) {
    Outcome outcome;
    Values v;
    double an = 0;
    // The an box is read after a1, d and n, before its emptiness decides anything, as in the
    // calculator.
    if (!ReadValues(texts, v, outcome) || !ReadBox(texts.an, "an", an, outcome)) return outcome;
    // Only a text with no characters asks for the computed term; a text of blanks reads as 0 and
    // is used as an.
    if (texts.an.empty()) {
        const std::optional<double> computed = NthTerm(v);
        if (!computed) {
            outcome.out_of_range = "an";
            return outcome;
        }
        an = *computed;
    }
    const std::optional<double> Sn = SumOfTerms(v.a1, an, v.n);
    if (!Sn) {
        outcome.out_of_range = "Sn";
        return outcome;
    }
    outcome.line = {calc::SumLineTexts[0], v.n, calc::SumLineTexts[1], *Sn};
    return outcome;
}

}  // namespace reference
