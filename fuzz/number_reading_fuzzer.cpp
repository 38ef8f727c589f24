// SPDX-License-Identifier: MIT
// Reads the input as one entry text and compares the double with the
// reference reading: the same bits, or both beyond range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::string problem = fuzz_checks::CheckNumberReading(text); !problem.empty()) {
        std::fprintf(stderr, "number reading differs: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
