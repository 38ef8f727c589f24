// SPDX-License-Identifier: MIT
// The program's entry on Windows. The command line is ignored: a double-click
// on the file, the Start-menu shortcut or anything typed after the name all
// open the same window.
#include <windows.h>

#include "form1_win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    HWND form1 = CreateForm1(instance);
    if (form1 == nullptr) return 1;
    ShowWindow(form1, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
