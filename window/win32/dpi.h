// SPDX-License-Identifier: MIT
// The dots per inch a window is drawn at, and where Form1 goes on a monitor.
// Windows 10's per-monitor functions are looked up when the program runs, so
// that it still starts on Windows 7.
#pragma once

#include <windows.h>

int DpiOf(HWND window);

// The window rectangle for a client area of that size, at that DPI.
SIZE FrameSize(SIZE client, DWORD style, int dpi);

// Form1 on a monitor of monitor_dpi: the DPI its client area is laid out at,
// the largest up to the monitor's at which it fits the monitor's work area
// (form1::FittedDpi), and its window rectangle, the frame at the monitor's
// DPI.
struct Placement {
    int dpi;
    SIZE client;
    RECT frame;
};

// `wanted` is the window rectangle the window would have, and picks the
// monitor. With move_inside the window is moved into the work area as
// form1::InWorkArea says; else it keeps wanted's top-left corner, unless even
// the smallest scale does not fit, where it is moved in either way.
Placement PlaceOnMonitor(const RECT& wanted, int monitor_dpi, DWORD style, bool move_inside);

// The same in a work area whose window frame adds `frame` to a client area.
Placement PlaceInWorkArea(const RECT& wanted, const RECT& work, int monitor_dpi, SIZE frame,
                          bool move_inside);
