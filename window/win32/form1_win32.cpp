// SPDX-License-Identifier: MIT
// Only what is particular to Win32: the native controls made from the layout
// table, the output area, clicks passed on, what screen readers are told.
// What a click leads to, which lines are kept and what is said aloud is
// form1::RunCommand's.
#include "form1_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "accessibility.h"
#include "commands.h"
#include "control_ids.h"
#include "dpi.h"
#include "failure_box.h"
#include "fonts.h"
#include "layout.h"
#include "output_area.h"
#include "system_colours.h"
#include "text.h"
#include "window_state.h"

namespace {

constexpr wchar_t kClassName[] = L"Form1";
// Controls stay on top of the written text: the window never paints under them.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

struct Form1 {
    HWND window = nullptr;
    int monitor_dpi = form1::DesignDpi;  // of the frame and the failure box
    int dpi = form1::DesignDpi;          // of the layout: fitted to the work area
    HFONT window_font = nullptr;
    HFONT small_font = nullptr;
    HWND announcer = nullptr;
    HWND output_area = nullptr;  // holds the written lines
    HWND last_focus = nullptr;   // given back when the window is activated again
    form1::Announcements said;
};

HFONT FontFor(const Form1& form, const form1::Control& c) {
    return c.font == &form1::SmallFont ? form.small_font : form.window_font;
}

HWND MakeControl(HWND parent, const form1::Control& c, int id) {
    const wchar_t* window_class = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD extended = 0;
    switch (c.kind) {
        case form1::Kind::Entry:
            window_class = L"EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT;
            extended = WS_EX_CLIENTEDGE;
            break;
        case form1::Kind::Button:
            window_class = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON;  // never BS_DEFPUSHBUTTON: Enter presses nothing
            break;
        case form1::Kind::Label:
            style |= SS_LEFT;  // opaque, so written text passes behind it
            break;
    }
    HWND control =
        CreateWindowExW(extended, window_class, Utf16(c.caption).c_str(), style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
    // Windows' default of 32 767 characters would cut a pasted text short.
    if (c.kind == form1::Kind::Entry) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    return control;
}

// Places the controls and sets their fonts for the layout's DPI, then has
// the whole window drawn again.
void LayOut(Form1& form) {
    const HFONT old_fonts[] = {form.window_font, form.small_font};
    form.window_font = MakeFont(form1::WindowFont, form.dpi);
    form.small_font = MakeFont(form1::SmallFont, form.dpi);
    for (std::size_t row = 0; row < form1::Controls.size(); ++row) {
        const form1::Control& c = form1::Controls[row];
        const form1::Rect px = form1::Pixels(c.twips, form.dpi);
        HWND control = ControlOf(form.window, row);
        MoveWindow(control, px.left, px.top, px.width, px.height, FALSE);
        SendMessageW(control, WM_SETFONT, WPARAM(FontFor(form, c)), FALSE);
    }
    SendMessageW(form.output_area, WM_SETFONT, WPARAM(form.window_font), FALSE);
    for (HFONT font : old_fonts)
        if (font != nullptr) DeleteObject(font);
    RedrawWindow(form.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

std::size_t RowOf(const form1::Control& c) {
    return std::size_t(&c - form1::Controls.data());
}

// 2 pixels at the design DPI, more where the layout is larger.
int FocusRingPixels(int dpi) {
    return std::max(2, MulDiv(2, dpi, form1::DesignDpi));
}

// Lays Form1 out at the DPI that fits the work area of the monitor `wanted`
// lies on, and puts the window there with its client area that size. Wine
// draws every frame at the system's DPI, whatever AdjustWindowRectExForDpi
// says for another; where the frame differs, the window takes up the
// difference.
void Place(Form1& form, const RECT& wanted, bool move_inside) {
    const Placement placement = PlaceOnMonitor(wanted, form.monitor_dpi, kStyle, move_inside);
    form.dpi = placement.dpi;
    LayOut(form);
    RECT frame = placement.frame;
    SetWindowPos(form.window, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(form.window, &client);
    if (client.right == placement.client.cx && client.bottom == placement.client.cy) return;
    frame.right += placement.client.cx - client.right;
    frame.bottom += placement.client.cy - client.bottom;
    SetWindowPos(form.window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tab walks the controls in creation order. Screen readers that find no
// annotation name a box after the label before it in that order.
void CreateControls(Form1& form) {
    for (const form1::Control* c : form1::CreationOrder())
        MakeControl(form.window, *c, kFirstControlId + int(RowOf(*c)));
    form.announcer = CreateAnnouncer(form.window);
    form.output_area = CreateOutputArea(form.window);
}

// Where Windows would put a new window, Form1 fitted to that monitor and
// moved inside its work area.
LRESULT OnCreate(Form1& form) {
    RECT wanted{};
    GetWindowRect(form.window, &wanted);
    CreateControls(form);
    Place(form, wanted, true);
    AnnotateForScreenReaders(form.window);
    form.last_focus = ControlNamed(form.window, form1::FirstFocus().name);
    return 0;
}

// The output area covers the client area, whatever its size.
LRESULT OnSize(const Form1& form, LPARAM lparam) {
    MoveWindow(form.output_area, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
    return 0;
}

form1::Room RoomOf(const Form1& form) {
    RECT client{};
    GetClientRect(form.window, &client);
    const int screens[] = {GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return form1::RoomFor(LineHeight(form.output_area), client.bottom, screens);
}

std::string TextOf(const Form1& form, std::string_view box_name) {
    HWND box = ControlNamed(form.window, box_name);
    std::wstring text(GetWindowTextLengthW(box) + 1, L'\0');
    text.resize(GetWindowTextW(box, text.data(), int(text.size())));
    return Utf8(text);
}

void Run(Form1& form, form1::Command command) {
    const form1::Effects effects = form1::RunCommand(
        command, [&](std::string_view box) { return TextOf(form, box); },
        WrittenLines(form.output_area), RoomOf(form), form.said);
    if (!effects.failure.empty())
        return ShowFailureBox(form.window, effects.failure, form.monitor_dpi);
    if (effects.entries_cleared)
        form1::ClearEntries(
            [&](std::string_view box) { SetWindowTextW(ControlNamed(form.window, box), L""); });
    ShowEffects(form.output_area, effects);
    Announce(form.announcer, effects.spoken);
}

// Rings the focused control if it is an entry box, at the layout's DPI.
void RingFocusedBox(const Form1& form) {
    HWND focus = GetFocus();
    const int row = GetDlgCtrlID(focus) - kFirstControlId;
    if (!IsChild(form.window, focus) || row < 0 || row >= int(form1::Controls.size()) ||
        form1::Controls[row].kind != form1::Kind::Entry)
        return;
    ShowFocusRing(form.output_area, focus, FocusRingPixels(form.dpi));
}

LRESULT OnCommand(Form1& form, int id, int notification, HWND control) {
    const int row = id - kFirstControlId;
    if (row < 0 || row >= int(form1::Controls.size())) return 0;
    const form1::Control& c = form1::Controls[row];
    if (c.kind == form1::Kind::Button && notification == BN_CLICKED && c.command)
        Run(form, *c.command);
    if (c.kind == form1::Kind::Entry && notification == EN_SETFOCUS) RingFocusedBox(form);
    if (c.kind == form1::Kind::Entry && notification == EN_KILLFOCUS)
        HideFocusRing(form.output_area, control);
    return 0;
}

// The window moved to a screen of another DPI: every control and font as at
// a start there, fitted to that screen's work area, and every written line
// in its row at the new line height. The window keeps the corner Windows
// suggests, which follows a drag, unless it does not fit at all.
LRESULT OnDpiChanged(Form1& form, int dpi, const RECT& suggested) {
    form.monitor_dpi = dpi;
    Place(form, suggested, false);
    RingFocusedBox(form);
    form1::OutputLines& lines = WrittenLines(form.output_area);
    const std::size_t kept = lines.Lines().size();
    lines.SetLineHeight(RoomOf(form));
    ShowMovedLines(form.output_area, lines.Lines().size() != kept);
    return 0;
}

// Windows tells top-level windows of a new colour scheme; the common
// controls keep colours of their own until they are told.
LRESULT OnSysColorChange(const Form1& form, WPARAM wparam, LPARAM lparam) {
    for (HWND child = GetWindow(form.window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SYSCOLORCHANGE, wparam, lparam);
    return 0;
}

// Windows gives Form1 itself the focus when it is activated again, and
// OnSetFocus hands it back to the control that had it before.
void OnActivate(Form1& form, WPARAM wparam) {
    if (HWND focus = GetFocus(); LOWORD(wparam) == WA_INACTIVE && IsChild(form.window, focus))
        form.last_focus = focus;
}

LRESULT OnSetFocus(const Form1& form) {
    if (IsWindow(form.last_focus) && IsChild(form.window, form.last_focus))
        SetFocus(form.last_focus);
    return 0;
}

LRESULT OnDestroy(Form1* form) {
    ForgetAnnotations(form->window);
    DeleteObject(form->window_font);
    DeleteObject(form->small_font);
    DetachState(form);
    PostQuitMessage(0);
    return 0;
}

// Form1's state, made as its window is.
Form1* Form1Of(HWND window, UINT message) {
    if (message != WM_NCCREATE) return StateOf<Form1>(window);
    Form1* form = AttachState<Form1>(window);
    form->monitor_dpi = DpiOf(window);
    return form;
}

// Each On... handler returns Form1's answer to its message.
LRESULT CALLBACK Form1Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Form1* form = Form1Of(window, message);
    if (form == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_CREATE:
            return OnCreate(*form);
        case WM_SIZE:
            return OnSize(*form, lparam);
        case WM_COMMAND:
            return OnCommand(*form, LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
        case WM_CTLCOLORSTATIC:  // the labels
            return ButtonFaceColours(reinterpret_cast<HDC>(wparam));
        case WM_SYSCOLORCHANGE:
            return OnSysColorChange(*form, wparam, lparam);
        case WM_ACTIVATE:  // then passed on, which gives Form1 the focus
            OnActivate(*form, wparam);
            break;
        case WM_SETFOCUS:
            return OnSetFocus(*form);
        case WM_DPICHANGED:
            return OnDpiChanged(*form, HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        case WM_DESTROY:
            return OnDestroy(form);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

HWND CreateForm1(HINSTANCE instance) {
    // Version 6 of the controls, which the manifest asks for, is loaded here.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (!RegisterWindowClass(instance, kClassName, Form1Procedure,
                             LoadIconW(instance, MAKEINTRESOURCEW(1))))
        return nullptr;
    const int dpi = DpiOf(nullptr);
    const SIZE frame =
        FrameSize({form1::Pixels(form1::ClientWidth, dpi), form1::Pixels(form1::ClientHeight, dpi)},
                  kStyle, dpi);
    return CreateWindowExW(0, kClassName, Utf16(form1::Title).c_str(), kStyle, CW_USEDEFAULT,
                           CW_USEDEFAULT, frame.cx, frame.cy, nullptr, nullptr, instance, nullptr);
}

bool PreTranslateForm1Message(HWND window, MSG& message) {
    const bool key =
        message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_CHAR;
    const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
    // A dialog's Enter presses the focused or default button and Escape
    // cancels; here neither does anything.
    if (key && ours && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) return true;
    return IsDialogMessageW(window, &message);
}

int RunForm1(HWND window) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreTranslateForm1Message(window, message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
