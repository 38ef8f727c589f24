// SPDX-License-Identifier: MIT
// The windows of the program under test, when a test starts it as a process
// of its own.
#pragma once

#include <windows.h>

#include <cwchar>

namespace program_windows {

struct Found {
    DWORD process;
    const wchar_t* window_class;
    HWND window = nullptr;
};

inline BOOL CALLBACK FindVisible(HWND window, LPARAM parameter) {
    auto* found = reinterpret_cast<Found*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[32] = L"";
    GetClassNameW(window, name, 32);
    if (process != found->process || wcscmp(name, found->window_class) != 0 ||
        !IsWindowVisible(window))
        return TRUE;
    found->window = window;
    return FALSE;
}

}  // namespace program_windows

// The process's shown top-level window of that class; nullptr while it
// shows none.
inline HWND ShownWindowOf(DWORD process, const wchar_t* window_class) {
    program_windows::Found found{process, window_class};
    EnumWindows(program_windows::FindVisible, reinterpret_cast<LPARAM>(&found));
    return found.window;
}
