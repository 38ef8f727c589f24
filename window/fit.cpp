// SPDX-License-Identifier: MIT
#include "fit.h"

#include <algorithm>
#include <cmath>

namespace form1 {

namespace {

// The client area at DesignDpi, as whole pixels held as double for the divisions below: 16350
// twips give (16350·96+720)/1440 = 1090, and 11520 give 768.
constexpr double kWindowWidth = Pixels(ClientWidth, DesignDpi);
constexpr double kWindowHeight = Pixels(ClientHeight, DesignDpi);

}  // namespace

// With layout.h's fonts, SmallFont's 18 points are the smallest: (18·96+36)/72 = 24 pixels,
// against WindowFont's 32.
int SmallestTextPixels() {
    int smallest = std::min(FontPixels(WindowFont, DesignDpi),  // the written lines
                            FontPixels(*FailureBox.font, DesignDpi));
    for (const Control& c : Controls) smallest = std::min(smallest, FontPixels(*c.font, DesignDpi));
    return smallest;
}

// With 24-pixel text this is 16/24, two thirds.
double SmallestScale() {
    return double(MinTextPixels) / SmallestTextPixels();
}

// Capped at 1, so a larger view never enlarges the window; a 545×768 view gives min(1, 0.5, 1) =
// 0.5.
double FitScale(Size view) {
    return std::min({1.0, view.width / kWindowWidth, view.height / kWindowHeight});
}

int WindowHeightIn(Size view) {
    return int(std::ceil(view.height / FitScale(view)));
}

Size SmallestWindowView() {
    // Multiplied first, so that a whole length stays whole.
    return {kWindowWidth * MinTextPixels / SmallestTextPixels(),
            kWindowHeight * MinTextPixels / SmallestTextPixels()};
}

int FittedDpi(int dpi, Size room) {
    const auto fits = [&](int d) {
        return Pixels(ClientWidth, d) <= room.width && Pixels(ClientHeight, d) <= room.height;
    };
    // Steps down one dot at a time from the screen's own DPI. If none fits, the result is the
    // floor; a dpi already at or below the floor is returned unchanged.
    const int smallest = int(std::ceil(dpi * SmallestScale()));
    int fitted = dpi;
    while (fitted > smallest && !fits(fitted)) --fitted;
    return fitted;
}

Point InWorkArea(const Rect& window, const Rect& work) {
    // std::clamp's bounds must not cross where the window is the larger.
    const auto along = [](int at, int size, int start, int room) {
        // When size exceeds room, start + room - size lies below start, so max yields start: at
        // 50, size 1200, room 1000 and start 0 give max(0, -200) = 0.
        return std::max(start, std::min(at, start + room - size));
    };
    return {along(window.left, window.width, work.left, work.width),
            along(window.top, window.height, work.top, work.height)};
}

}  // namespace form1
