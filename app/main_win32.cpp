// SPDX-License-Identifier: MIT
// The program's entry on Windows. The command line is ignored: a double-click
// on the file, the Start-menu shortcut or anything typed after the name all
// open the same window.
#include <objbase.h>
#include <windows.h>

#include "form1_win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // The screen reader annotations are COM objects.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    HWND window = CreateForm1(instance);
    if (window == nullptr) return 1;
    ShowWindow(window, show);
    const int code = RunForm1(window);
    if (com) CoUninitialize();
    return code;
}
