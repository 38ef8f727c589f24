// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calc/printed_lines.h"

namespace calc {

// The four entry-box texts captured for one click, UTF-8, exactly as typed.
struct EntryTexts {
    std::string a1, d, n, an;
};

// The n-th term line: n; TermLineText; an = a1 + d * (n - 1).
// Throws OutOfRange when a number read or any step of the sum is not finite.
PrintLine BuildTermLine(const EntryTexts& texts);

// The sum line: "сумма"; n; " членов ..."; Sn = ((a1 + an) / 2) * n, where an
// is computed as for the term line only when its text is empty.
// Throws OutOfRange like BuildTermLine.
PrintLine BuildSumLine(const EntryTexts& texts);

}  // namespace calc
