// SPDX-License-Identifier: MIT
#include "calc/term_and_sum.h"

#include <cmath>
#include <string_view>

#include "calc/number_reading.h"

namespace calc {
namespace {

constexpr std::string_view kRangeNote =
    "за пределы допустимого диапазона (по модулю примерно до 1.8e308). Вычисление не выполнено.";

// Reads one box's number; a failure names the box so the user knows which to fix.
double ReadBox(const std::string& text, std::string_view label) {
    try {
        return NumberFromText(text);
    } catch (const OutOfRange&) {
        throw OutOfRange("Число в поле «" + std::string(label) + "» выходит " +
                         std::string(kRangeNote));
    }
}

// Every step is checked, so an overflow stops the command where it happens.
double Finite(double value, std::string_view quantity) {
    if (!std::isfinite(value))
        throw OutOfRange("При вычислении " + std::string(quantity) +
                         " получилось число, выходящее " + std::string(kRangeNote));
    return value;
}

struct Progression {
    double a1, d, n;
};

Progression ReadProgression(const EntryTexts& texts) {
    const double a1 = ReadBox(texts.a1, "a1");
    const double d = ReadBox(texts.d, "d");
    const double n = ReadBox(texts.n, "n");
    return {a1, d, n};
}

// an = a1 + d * (n - 1), three roundings in this order.
double NthTerm(const Progression& p) {
    const double t1 = Finite(p.n - 1, "an");
    const double t2 = Finite(p.d * t1, "an");
    return Finite(p.a1 + t2, "an");
}

// Sn = ((a1 + an) / 2) * n, three roundings in this order.
double SumOfTerms(double a1, double an, double n) {
    const double s1 = Finite(a1 + an, "Sn");
    const double s2 = Finite(s1 / 2, "Sn");
    return Finite(s2 * n, "Sn");
}

}  // namespace

PrintLine BuildTermLine(const EntryTexts& texts) {
    const Progression p = ReadProgression(texts);
    return {p.n, TermLineText, NthTerm(p)};
}

PrintLine BuildSumLine(const EntryTexts& texts) {
    const Progression p = ReadProgression(texts);
    const double entered_an = ReadBox(texts.an, "an");
    // Only a box with no characters at all asks for the computed term.
    const double an = texts.an.empty() ? NthTerm(p) : entered_an;
    return {SumLineTexts[0], p.n, SumLineTexts[1], SumOfTerms(p.a1, an, p.n)};
}

}  // namespace calc
