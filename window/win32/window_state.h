// SPDX-License-Identifier: MIT
// What Form1 and its output area share as windows of this program's own
// classes: how the class is registered, and a state of their own that each
// window keeps from its first message (WM_NCCREATE) until it goes.
#pragma once

#include <windows.h>

// The arrow cursor and the dialog background, as the controls have.
inline bool RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure,
                                HICON icon = nullptr) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = icon;
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = name;
    return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// nullptr before WM_NCCREATE and after DetachState.
template <typename State>
State* StateOf(HWND window) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// At WM_NCCREATE: a new State, its `window` set.
template <typename State>
State* AttachState(HWND window) {
    auto* state = new State;
    state->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return state;
}

template <typename State>
void DetachState(State* state) {
    SetWindowLongPtrW(state->window, GWLP_USERDATA, 0);
    delete state;
}
