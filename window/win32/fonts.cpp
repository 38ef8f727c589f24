// SPDX-License-Identifier: MIT
#include "fonts.h"

#include "text.h"

HFONT MakeFont(const form1::Font& font, int dpi) {
    // A negative height asks for the character height, as the points say.
    return CreateFontW(-form1::FontPixels(font, dpi), 0, 0, 0, font.weight, FALSE, FALSE, FALSE,
                       BYTE(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, Utf16(font.face).c_str());
}
