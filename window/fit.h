// SPDX-License-Identifier: MIT
// Form1 in less room than its own size, and where it goes on a screen.
// Every front end draws the whole window smaller where it would not fit,
// uniformly, but only while its smallest text stays readable: a desktop
// front end fits it to the screen's work area (FittedDpi) and keeps it
// there (InWorkArea); the page fits it to its view (FitScale), and below
// that shows its touch arrangement (touch_arrangement.h). Lengths are pixels
// at DesignDpi (CSS pixels) unless said otherwise.
#pragma once

#include "layout.h"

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

// Where a window whose rectangle (its frame included) is `window` goes in
// the work area `work`, both in the screen's pixels: moved as little as it
// takes to lie inside; along a side where it is larger than the work area,
// to the work area's start, so that what reaches beyond is at the right and
// the bottom.
Point InWorkArea(const Rect& window, const Rect& work);

}  // namespace form1
