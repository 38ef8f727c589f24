// SPDX-License-Identifier: MIT
// Form1 as a native Win32 window: the controls made from the layout table,
// the written lines painted, clicks passed on to form1::RunCommand.
#pragma once

#include <windows.h>

// Registers the window class "Form1" and creates the window, hidden, where
// Windows places new windows but inside its monitor's work area, laid out at
// the DPI at which it fits there (PlaceOnMonitor). nullptr on failure.
HWND CreateForm1(HINSTANCE instance);

// To be called for every message before it is dispatched: Tab and Shift+Tab
// move between the controls, while Enter and Escape press nothing. True when
// the message has been handled.
bool PreTranslateForm1Message(HWND window, MSG& message);

// Runs the message loop until Form1 is closed; returns the exit code.
int RunForm1(HWND window);
