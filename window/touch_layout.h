// SPDX-License-Identifier: MIT
// Form1 on a small touch screen. A front end whose view can be smaller than
// the window scales the whole window down to fit, but only while its
// smallest text stays readable; below that it shows the same controls
// arranged for a finger instead: rows that fill the view's width, each box
// with its label, the buttons two to a row, and the written lines below
// them, wrapped at the view's edge. The same state is shown either way, so
// a front end may switch between the two at any time. Lengths are pixels at
// DesignDpi (CSS pixels).
#pragma once

#include <array>
#include <string_view>

namespace form1::touch {

// No text of the scaled window may be drawn smaller than this.
inline constexpr int MinTextPixels = 16;

// Every text of the arrangement, the written lines included.
inline constexpr int TextPixels = 20;
// The height of each box and button: above the 44 pixels a fingertip needs.
inline constexpr int TargetPixels = 48;
// Between rows and columns, and round the edge of the view.
inline constexpr int GapPixels = 8;
// A box's label stands at its left in a column of this width.
inline constexpr int LabelPixels = 48;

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

// The height of the smallest text the window draws, at DesignDpi: of the
// controls, the written lines and the failure box.
int SmallestTextPixels();

// The window, scaled down, is drawn while a view is at least this large in
// both directions; in a view narrower or lower the arrangement above is shown.
struct Size {
    double width, height;
};
Size SmallestWindowView();

}  // namespace form1::touch
