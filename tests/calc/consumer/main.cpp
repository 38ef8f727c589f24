// SPDX-License-Identifier: MIT
#include <string>

#include "calc/calc.h"

int main() {
    const calc::PrintLine line = calc::BuildTermLine({"2", "3", "10", ""});
    return calc::FormatPrintLine(line) == " 10 " + calc::TermLineText + " 29 " ? 0 : 1;
}
