// SPDX-License-Identifier: MIT
#include "touch_layout.h"

#include <algorithm>
#include <cmath>

#include "layout.h"

namespace form1 {

namespace {

constexpr double kWindowWidth = Pixels(ClientWidth, DesignDpi);
constexpr double kWindowHeight = Pixels(ClientHeight, DesignDpi);

}  // namespace

int SmallestTextPixels() {
    int smallest = std::min(FontPixels(WindowFont, DesignDpi),  // the written lines
                            FontPixels(*FailureBox.font, DesignDpi));
    for (const Control& c : Controls) smallest = std::min(smallest, FontPixels(*c.font, DesignDpi));
    return smallest;
}

double SmallestScale() {
    return double(MinTextPixels) / SmallestTextPixels();
}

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
    const int smallest = int(std::ceil(dpi * SmallestScale()));
    int fitted = dpi;
    while (fitted > smallest && !fits(fitted)) --fitted;
    return fitted;
}

}  // namespace form1

namespace form1::touch {

Arrangement ArrangementFor(const View& view) {
    const double scale = FitScale(view.size);
    const bool zoomed = !view.coarse_pointer && view.device_pixel_ratio >= ZoomedPixelRatio;
    if (scale < SmallestScale() || (zoomed && scale < 1)) return Arrangement::Touch;
    return Arrangement::Window;
}

double TextPixelsIn(const View& view) {
    // The user's default font size scales the whole ramp.
    const double root = view.root_font_pixels / 16;
    const double phone = TextPixels * root;
    if (view.coarse_pointer) return phone;
    const double grown = phone + (view.size.width - RampFrom) / RampPer;
    return std::clamp(grown, phone, LargeTextPixels * root);
}

}  // namespace form1::touch
