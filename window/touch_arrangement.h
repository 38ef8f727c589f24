// SPDX-License-Identifier: MIT
// The page's arrangement for a finger: where the window, fitted to the view,
// would draw its smallest text under MinTextPixels (fit.h), or where the
// browser is zoomed so far that the window merely scaled would not grow, the
// page shows the same controls in rows that fill the view's width, each box
// with its label, the buttons two to a row, and the written lines below
// them, wrapped at the view's edge. The same state is shown either way, so
// the page may switch between the two at any time. The page's style holds
// the rule (window/web/markup.cpp); lengths are CSS pixels.
#pragma once

#include <array>
#include <string_view>

namespace form1::touch {

// Every text of the arrangement, the written lines included, on a phone,
// and where the browser's default font size is 16 pixels: the rest grows
// with that size.
inline constexpr int TextPixels = 20;
// On a desktop the text grows with the view's width from RampFrom pixels,
// by one pixel for every RampPer pixels of width more, up to LargeTextPixels,
// the window's own font: so that zoom, which narrows the view, enlarges it.
inline constexpr int LargeTextPixels = 32;
inline constexpr int RampFrom = 400;
inline constexpr int RampPer = 20;
// The height of each box and button: above the 44 pixels a fingertip needs.
inline constexpr int TargetPixels = 48;
// Between rows and columns, and round the edge of the view.
inline constexpr int GapPixels = 8;
// A box's label stands at its left in a column this many times the
// arrangement's text size wide.
inline constexpr double LabelEms = 2.4;
// From this many device pixels a pixel on, a desktop browser is zoomed to
// 200 % or more: the window drawn smaller there would not be enlarged.
inline constexpr double ZoomedPixelRatio = 2;

// From the top: a label and the box it names, or two buttons side by side.
struct Row {
    std::string_view first, second;
};
inline constexpr std::array<Row, 7> Rows = {{
    {"Label1", "Text1"},
    {"Label2", "Text2"},
    {"Label3", "Text3"},
    {"Label4", "Text4"},
    {"Command1", "Command2"},
    {"Command3", "Command4"},
    {"Command5", "Command6"},
}};

}  // namespace form1::touch
