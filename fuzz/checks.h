// SPDX-License-Identifier: MIT
// The checks each fuzzer runs on one input, shared with the regression tests
// so that an input kept from a fuzzing run is checked the same way forever.
#pragma once

#include <string>
#include <string_view>

#include "calc/calc.h"

namespace fuzz_checks {

// Separates the four entry texts in a lines input: "a1|d|n|an". Missing texts
// are empty; everything after the third separator belongs to an.
inline constexpr char kEntrySeparator = '|';

calc::EntryTexts SplitIntoEntryTexts(std::string_view input);

// Each returns an empty string when the calculator agrees with the reference,
// and otherwise says what differs.
std::string CheckNumberReading(std::string_view text);
std::string CheckLines(std::string_view input);

}  // namespace fuzz_checks
