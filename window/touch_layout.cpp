// SPDX-License-Identifier: MIT
#include "touch_layout.h"

#include <algorithm>

#include "layout.h"

namespace form1::touch {

int SmallestTextPixels() {
    int smallest = std::min(FontPixels(WindowFont, DesignDpi),  // the written lines
                            FontPixels(*FailureBox.font, DesignDpi));
    for (const Control& c : Controls) smallest = std::min(smallest, FontPixels(*c.font, DesignDpi));
    return smallest;
}

Size SmallestWindowView() {
    // At scale s the smallest text is s × SmallestTextPixels() high. (Divided
    // last, so that a whole length stays whole.)
    const auto scaled = [](int twips) {
        return double(Pixels(twips, DesignDpi) * MinTextPixels) / SmallestTextPixels();
    };
    return {scaled(ClientWidth), scaled(ClientHeight)};
}

}  // namespace form1::touch
