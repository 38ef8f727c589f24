// SPDX-License-Identifier: MIT
#include "dpi.h"

#include <algorithm>

#include "layout.h"
#include "touch_layout.h"

namespace {

template <typename Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int DpiOf(HWND window) {
    static const auto get_dpi_for_window = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (get_dpi_for_window != nullptr && window != nullptr) return int(get_dpi_for_window(window));
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

SIZE FrameSize(SIZE client, DWORD style, int dpi) {
    static const auto adjust_for_dpi =
        User32Function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT frame = {0, 0, client.cx, client.cy};
    if (adjust_for_dpi != nullptr)
        adjust_for_dpi(&frame, style, FALSE, 0, UINT(dpi));
    else
        AdjustWindowRectEx(&frame, style, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

Placement PlaceInWorkArea(const RECT& wanted, const RECT& work, int monitor_dpi, SIZE frame,
                          bool move_inside) {
    const form1::Size room = {double(work.right - work.left - frame.cx),
                              double(work.bottom - work.top - frame.cy)};
    const int dpi = form1::FittedDpi(monitor_dpi, room);
    const SIZE client = {form1::Pixels(form1::ClientWidth, dpi),
                         form1::Pixels(form1::ClientHeight, dpi)};
    const SIZE size = {client.cx + frame.cx, client.cy + frame.cy};
    POINT corner = {wanted.left, wanted.top};
    if (size.cx > work.right - work.left || size.cy > work.bottom - work.top) {
        corner = {work.left, work.top};
    } else if (move_inside) {
        corner.x = std::clamp(corner.x, work.left, work.right - size.cx);
        corner.y = std::clamp(corner.y, work.top, work.bottom - size.cy);
    }
    return {dpi, client, {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy}};
}

Placement PlaceOnMonitor(const RECT& wanted, int monitor_dpi, DWORD style, bool move_inside) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor);
    return PlaceInWorkArea(wanted, monitor.rcWork, monitor_dpi,
                           FrameSize({0, 0}, style, monitor_dpi), move_inside);
}
