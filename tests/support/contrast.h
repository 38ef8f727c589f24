// SPDX-License-Identifier: MIT
// The contrast of two colours as WCAG 2 measures it, for every C++ test that
// reads colours off a screen: from 1 (the same) to 21 (black on white).
#pragma once

#include <algorithm>
#include <cmath>

namespace contrast {

// An sRGB colour, 0 to 255 a channel.
struct Rgb {
    int red, green, blue;
};

// Relative luminance: each channel made linear, then weighted as the eye sees it.
inline double Luminance(Rgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

inline double Ratio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace contrast
