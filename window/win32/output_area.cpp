// SPDX-License-Identifier: MIT
#include "output_area.h"

#include <string>

#include "control_ids.h"
#include "output_accessible.h"
#include "text.h"
#include "window_state.h"

namespace {

constexpr wchar_t kClassName[] = L"OutputArea";

struct OutputArea {
    HWND window = nullptr;
    HFONT font = nullptr;  // Form1's, which deletes it
    form1::OutputLines lines;
    IAccessible* accessible = nullptr;  // made when a screen reader first asks
    HWND ringed_box = nullptr;          // the entry box with the focus, if one has it
    int ring_pixels = 0;
};

// Screen readers keep a copy of an object's name; an unfocused object's new
// name is not spoken, so nothing is said twice.
void TellTextChanged(HWND output_area) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, output_area, OBJID_CLIENT, CHILDID_SELF);
}

RECT LineRect(const OutputArea& area, const form1::WrittenLine& line) {
    HDC dc = GetDC(area.window);
    HGDIOBJ previous = SelectObject(dc, area.font);
    const std::wstring text = Utf16(line.text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);  // the widest glyph allows for overhangs
    SelectObject(dc, previous);
    ReleaseDC(area.window, dc);
    return {line.position.x, line.position.y, line.position.x + extent.cx + metrics.tmMaxCharWidth,
            line.position.y + metrics.tmHeight};
}

// The box's rectangle and the ring's outer edge, in the area's coordinates.
RECT RingAround(const OutputArea& area, RECT* box) {
    GetWindowRect(area.ringed_box, box);
    MapWindowPoints(nullptr, area.window, reinterpret_cast<POINT*>(box), 2);
    RECT ring = *box;
    InflateRect(&ring, area.ring_pixels, area.ring_pixels);
    return ring;
}

void InvalidateRing(const OutputArea& area) {
    if (area.ringed_box == nullptr) return;
    RECT box{};
    const RECT ring = RingAround(area, &box);
    InvalidateRect(area.window, &ring, TRUE);
}

// The ring lies in the gap round the box, on the area, which is drawn under
// every control: the controls clip it, so it never covers one of them.
void PaintRing(const OutputArea& area, HDC dc) {
    if (area.ringed_box == nullptr) return;
    RECT box{};
    const RECT ring = RingAround(area, &box);
    const RECT sides[] = {{ring.left, ring.top, ring.right, box.top},
                          {ring.left, box.bottom, ring.right, ring.bottom},
                          {ring.left, box.top, box.left, box.bottom},
                          {box.right, box.top, ring.right, box.bottom}};
    for (const RECT& side : sides) FillRect(dc, &side, GetSysColorBrush(COLOR_BTNTEXT));
}

void Paint(const OutputArea& area) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(area.window, &paint);
    HGDIOBJ previous = SelectObject(dc, area.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int line_height = metrics.tmHeight;
    SetBkMode(dc, TRANSPARENT);
    // The lines lie on the 3D face (the class's brush), as the labels do.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (const form1::WrittenLine& line :
         area.lines.LinesMeeting(paint.rcPaint.top, paint.rcPaint.bottom, line_height)) {
        const std::wstring text = Utf16(line.text);
        TextOutW(dc, line.position.x, line.position.y, text.c_str(), int(text.size()));
    }
    PaintRing(area, dc);
    SelectObject(dc, previous);
    EndPaint(area.window, &paint);
}

LRESULT ObjectFor(OutputArea& area, WPARAM wparam, LPARAM lparam) {
    // OBJID_CLIENT is negative; 64-bit Windows passes it in the low half only.
    if (DWORD(lparam) != DWORD(OBJID_CLIENT))
        return DefWindowProcW(area.window, WM_GETOBJECT, wparam, lparam);
    if (area.accessible == nullptr)
        area.accessible = CreateOutputAccessible(area.window, area.lines);
    if (area.accessible == nullptr) return 0;
    return LresultFromObject(__uuidof(IAccessible), wparam, area.accessible);
}

void OnDestroy(OutputArea* area) {
    if (area->accessible != nullptr) DisconnectOutputAccessible(area->accessible);
    DetachState(area);
}

LRESULT CALLBACK OutputAreaProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* area =
        message == WM_NCCREATE ? AttachState<OutputArea>(window) : StateOf<OutputArea>(window);
    if (area == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_PAINT:
            Paint(*area);
            return 0;
        case WM_SETFONT:
            area->font = reinterpret_cast<HFONT>(wparam);
            if (LOWORD(lparam)) InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(area->font);
        case WM_GETOBJECT:
            return ObjectFor(*area, wparam, lparam);
        case WM_NCDESTROY:
            OnDestroy(area);
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

HWND CreateOutputArea(HWND window) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterWindowClass(instance, kClassName, OutputAreaProcedure)) return nullptr;
    RECT client{};
    GetClientRect(window, &client);
    // Without WS_CLIPSIBLINGS it would paint over the controls above it.
    return CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                           client.right, client.bottom, window,
                           reinterpret_cast<HMENU>(INT_PTR(kOutputAreaId)), instance, nullptr);
}

form1::OutputLines& WrittenLines(HWND output_area) {
    return StateOf<OutputArea>(output_area)->lines;
}

int LineHeight(HWND output_area) {
    HDC dc = GetDC(output_area);
    HGDIOBJ previous = SelectObject(dc, StateOf<OutputArea>(output_area)->font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(output_area, dc);
    return metrics.tmHeight;
}

void ShowEffects(HWND output_area, const form1::Effects& effects) {
    const OutputArea& area = *StateOf<OutputArea>(output_area);
    if (effects.output_cleared) InvalidateRect(output_area, nullptr, TRUE);
    for (const form1::WrittenLine& line : effects.written) {
        const RECT rect = LineRect(area, line);
        InvalidateRect(output_area, &rect, TRUE);
    }
    if (!effects.written.empty() || !effects.erased.empty()) TellTextChanged(output_area);
}

void ShowFocusRing(HWND output_area, HWND box, int pixels) {
    OutputArea& area = *StateOf<OutputArea>(output_area);
    InvalidateRing(area);
    area.ringed_box = box;
    area.ring_pixels = pixels;
    InvalidateRing(area);
}

void HideFocusRing(HWND output_area, HWND box) {
    OutputArea& area = *StateOf<OutputArea>(output_area);
    if (area.ringed_box != box) return;
    InvalidateRing(area);
    area.ringed_box = nullptr;
}

void ShowMovedLines(HWND output_area, bool text_changed) {
    InvalidateRect(output_area, nullptr, TRUE);
    if (text_changed) TellTextChanged(output_area);
}
