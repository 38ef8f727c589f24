// SPDX-License-Identifier: MIT
// The dots per inch a window is drawn at. Windows 10's per-monitor functions
// are looked up when the program runs, so that it still starts on Windows 7.
#pragma once

#include <windows.h>

int DpiOf(HWND window);

// The window rectangle for a client area of that size, at that DPI.
SIZE FrameSize(SIZE client, DWORD style, int dpi);
