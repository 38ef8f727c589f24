// SPDX-License-Identifier: MIT
// The window Form1 as a native Win32 window.
#pragma once

#include <windows.h>

// Registers the window class "Form1" and creates the window, hidden, where
// Windows places new windows. Returns nullptr on failure.
HWND CreateForm1(HINSTANCE instance);
