// SPDX-License-Identifier: MIT
// Splits the input into the four entry texts ("a1|d|n|an"), builds the term
// and the sum lines and compares them with the reference: the numbers bit for
// bit, the written form, and that every written number reads back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const std::string problem = fuzz_checks::CheckLines(input); !problem.empty()) {
        std::fprintf(stderr, "lines differ: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
