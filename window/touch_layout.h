// SPDX-License-Identifier: MIT
// Form1 in less room than its own size. Every front end draws the whole
// window smaller where it would not fit, uniformly, but only while its
// smallest text stays readable. A desktop front end fits it to the screen's
// work area (FittedDpi); the page fits it to its view (FitScale), and below
// that, or where the browser is zoomed, shows the same controls arranged for
// a finger instead: rows that fill the view's width, each box with its
// label, the buttons two to a row, and the written lines below them,
// wrapped at the view's edge. The same state is shown either way, so the
// page may switch between the two at any time. Lengths are pixels at
// DesignDpi (CSS pixels) unless said otherwise.
#pragma once

#include <array>
#include <string_view>

namespace form1 {

// No text of the window drawn smaller may be smaller than this.
inline constexpr int MinTextPixels = 16;

// The height of the smallest text the window draws, at DesignDpi: of the
// controls, the written lines and the failure box.
int SmallestTextPixels();

// The smallest scale the window is drawn at: its smallest text is then
// MinTextPixels high.
double SmallestScale();

struct Size {
    double width, height;
};

// The scale at which the whole window fits a view of that size; 1 where it
// fits at its own size.
double FitScale(Size view);

// The height of a view of that size in the window's own pixels, the window
// drawn at FitScale: the most of the window's height that can be in sight.
int WindowHeightIn(Size view);

// The window, scaled down, is drawn while a view is at least this large in
// both directions.
Size SmallestWindowView();

// The DPI a desktop front end draws Form1 at on a screen of `dpi` dots per
// inch whose work area leaves room for a client area of `room` pixels (of
// that screen): the screen's own DPI where the window fits, else the
// largest at which it fits, but never below SmallestScale() of the screen's
// own. On a screen too small even for that the window reaches beyond it.
int FittedDpi(int dpi, Size room);

}  // namespace form1

namespace form1::touch {

// Every text of the arrangement, the written lines included, on a phone,
// and where the browser's default font size is 16 pixels: the rest grows
// with that size.
inline constexpr int TextPixels = 20;
// On a desktop the text grows with the view's width from ramp_from pixels,
// by one pixel for every ramp_per pixels of width more, up to the window's
// own font: so that zoom, which narrows the view, enlarges the text.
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

// What the page knows of where it is shown.
struct View {
    Size size;
    double device_pixel_ratio = 1;  // zoom included
    bool coarse_pointer = false;    // a finger: a phone or a tablet, never zoomed
    double root_font_pixels = 16;   // the browser's default font size
};

enum class Arrangement { Window, Touch };

// The window drawn at FitScale, or the arrangement for a finger: where the
// scaled window's smallest text would be under MinTextPixels, and on a
// zoomed desktop wherever the window does not fit at its own size.
Arrangement ArrangementFor(const View& view);

// The height of the arrangement's text in that view.
double TextPixelsIn(const View& view);

}  // namespace form1::touch
