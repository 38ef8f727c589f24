// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

// A double as its bit pattern in hex, so that 0 and -0, or two neighbours,
// never compare equal and a failure shows exactly which double came out.
// (memcpy rather than std::bit_cast, which not every standard library has yet.)
inline std::string Bits(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    char buffer[17];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr;
    return std::string(buffer, end);
}

inline double FromBits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}
