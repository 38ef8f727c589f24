// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace calc {

// A text item (UTF-8, written exactly) or a number item (written by NumberText).
using PrintItem = std::variant<std::string, double>;
using PrintLine = std::vector<PrintItem>;

// The sign position (a minus or a blank), the magnitude at 15 significant
// digits, and a closing blank: NumberText(29) is " 29 ". Throws OutOfRange
// for a value that is not finite.
std::string NumberText(double x);

// The items' texts joined with nothing between them, without a line break.
std::string FormatPrintLine(const PrintLine& line);

// The fixed texts of the lines the program writes, UTF-8.
extern const std::string TermLineText;
extern const std::array<std::string, 2> SumLineTexts;
extern const std::array<std::string, 2> AuthorCreditLines;
extern const std::array<std::string, 2> InputRuleLines;

// The host name of the author's web site, as the site line shows it.
extern const std::string AuthorSiteHost;

}  // namespace calc
