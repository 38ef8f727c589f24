// SPDX-License-Identifier: MIT
#include "dpi.h"

#include "fit.h"
#include "layout.h"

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
    const form1::Rect window = {wanted.left, wanted.top, size.cx, size.cy};
    const form1::Rect work_area = {work.left, work.top, work.right - work.left,
                                   work.bottom - work.top};
    const bool fits = size.cx <= work_area.width && size.cy <= work_area.height;
    const form1::Point corner = move_inside || !fits ? form1::InWorkArea(window, work_area)
                                                     : form1::Point{window.left, window.top};
    return {dpi, client, {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy}};
}

Placement PlaceOnMonitor(const RECT& wanted, int monitor_dpi, DWORD style, bool move_inside) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor);
    return PlaceInWorkArea(wanted, monitor.rcWork, monitor_dpi,
                           FrameSize({0, 0}, style, monitor_dpi), move_inside);
}
