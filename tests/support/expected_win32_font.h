// SPDX-License-Identifier: MIT
// Form1's two fonts as a pupil should see them in the Windows program, said
// once for every Win32 test: "MS Sans Serif", regular, Cyrillic, the window
// font of 24 points and the small one of 18, whose character heights in
// pixels are given at each DPI the tests lay the window out at.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iterator>

namespace expected {

inline constexpr wchar_t font_face[] = L"MS Sans Serif";
inline constexpr LONG font_weight = FW_NORMAL;         // 400
inline constexpr BYTE font_charset = RUSSIAN_CHARSET;  // 204

enum class FontSize { Window, Small };

struct FontHeights {
    int dpi;
    int window, small;  // pixels: a point is 1/72 inch, to the nearest pixel
};
inline constexpr FontHeights font_heights[] = {
    {86, 29, 22},   // 1366 x 768 at 96 dpi, fitted under a taskbar: with
    {87, 29, 22},   // Wine 10's higher frame, and with Wine 8's
    {96, 32, 24},   //
    {128, 43, 32},  // 2/3 of 192 dpi, the smallest there
    {144, 48, 36},  //
    {192, 64, 48},  // the failure box at 192 dpi
};

// The character height of that font at that DPI; 0, and a failure, where
// no height is known.
inline int FontPixels(FontSize size, int dpi) {
    const auto found = std::find_if(std::begin(font_heights), std::end(font_heights),
                                    [dpi](const FontHeights& h) { return h.dpi == dpi; });
    if (found == std::end(font_heights)) {
        ADD_FAILURE() << "no font heights known at " << dpi << " dpi";
        return 0;
    }
    return size == FontSize::Window ? found->window : found->small;
}

// The font at that DPI; the caller deletes it.
inline HFONT MakeFont(FontSize size, int dpi) {
    return CreateFontW(-FontPixels(size, dpi), 0, 0, 0, font_weight, FALSE, FALSE, FALSE,
                       font_charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, font_face);
}

// The height of a written line at that DPI: of the window font, measured.
inline int LineHeight(int dpi) {
    HFONT font = MakeFont(FontSize::Window, dpi);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return metrics.tmHeight;
}

}  // namespace expected
