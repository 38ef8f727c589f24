// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>

// A double as its bit pattern in hex, so that 0 and -0, or two neighbours,
// never compare equal and a failure shows exactly which double came out.
inline std::string Bits(double x) {
    char buffer[17];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::bit_cast<std::uint64_t>(x), 16).ptr;
    return std::string(buffer, end);
}

inline double FromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}
