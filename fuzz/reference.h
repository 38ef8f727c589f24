// SPDX-License-Identifier: MIT
// A second, deliberately plain way to read, compute and write what the
// calculator does, used only to check it: the grammar is scanned by hand and
// the conversions are left to the C library in the C locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/calc.h"

namespace reference {

// The characters of the text that form its leading number, blanks, tabs and
// line feeds removed; empty when the text has no digit where a number starts.
std::string AcceptedNumber(std::string_view text);

// The number as the calculator must read it; nothing when it lies beyond the
// largest double.
std::optional<double> Read(std::string_view text);

// The number written as the calculator must write it, for a finite value.
std::string NumberForm(double x);

// The value a written number reads back as: x at 15 significant digits,
// which is infinite for the few doubles that round up past the largest one.
double FifteenDigitValue(double x);

// What a click must give: the line, or the name of what went out of range
// ("«a1»", "«d»", "«n»", "«an»" for a box, "an" or "Sn" for a computation).
struct Outcome {
    calc::PrintLine line;
    std::string out_of_range;
};

Outcome TermLine(const calc::EntryTexts& texts);
Outcome SumLine(const calc::EntryTexts& texts);

}  // namespace reference
