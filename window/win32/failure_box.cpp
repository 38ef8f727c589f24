// SPDX-License-Identifier: MIT
#include "failure_box.h"

#include <algorithm>
#include <vector>

#include "dpi.h"
#include "fonts.h"
#include "layout.h"
#include "system_colours.h"
#include "text.h"

namespace {

// The ids a message box gives its parts, which screen readers and tools know.
constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

struct FailureBox {
    std::wstring message;
    int dpi;
    HFONT font = nullptr;
};

// Lengths of the box at the design DPI, scaled to the display's.
int Scaled(int pixels, int dpi) {
    return MulDiv(pixels, dpi, form1::DesignDpi);
}

SIZE TextSize(HWND window, HFONT font, const std::wstring& text, int max_width) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT rect = {0, 0, max_width, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return {rect.right, rect.bottom};
}

HWND MakeChild(HWND box, const wchar_t* window_class, const std::wstring& text, DWORD style, int id,
               HFONT font) {
    HWND child = CreateWindowExW(0, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                                 0, 0, box, reinterpret_cast<HMENU>(INT_PTR(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, WPARAM(font), FALSE);
    return child;
}

// The icon at the left, the message right of it, the button below at the
// right; the box centred on its owner.
void LayOut(HWND box, const FailureBox& state) {
    const int dpi = state.dpi;
    const int margin = Scaled(12, dpi), icon = Scaled(32, dpi);
    const std::wstring caption = Utf16(form1::FailureBox.close_caption);
    const SIZE text = TextSize(box, state.font, state.message, Scaled(560, dpi));
    const SIZE caption_size = TextSize(box, state.font, caption, Scaled(560, dpi));
    const SIZE button = {std::max<LONG>(caption_size.cx + Scaled(32, dpi), Scaled(88, dpi)),
                         caption_size.cy + Scaled(14, dpi)};
    const int width = margin + icon + margin + std::max<LONG>(text.cx, button.cx) + margin;
    const int height = margin + std::max<LONG>(icon, text.cy) + margin + button.cy + margin;

    MoveWindow(GetDlgItem(box, kIconId), margin, margin, icon, icon, FALSE);
    MoveWindow(GetDlgItem(box, kTextId), 2 * margin + icon, margin, text.cx, text.cy, FALSE);
    MoveWindow(GetDlgItem(box, IDOK), width - margin - button.cx, height - margin - button.cy,
               button.cx, button.cy, FALSE);

    const SIZE frame = FrameSize({width, height}, kStyle, dpi);
    RECT owner{};
    GetWindowRect(GetWindow(box, GW_OWNER), &owner);
    const int left = owner.left + (owner.right - owner.left - frame.cx) / 2;
    const int top = owner.top + (owner.bottom - owner.top - frame.cy) / 2;
    SetWindowPos(box, nullptr, std::max(0, left), std::max(0, top), frame.cx, frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR OnInit(HWND box, FailureBox& state) {
    SetWindowLongPtrW(box, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    SetWindowTextW(box, Utf16(form1::FailureBox.title).c_str());
    state.font = MakeFont(*form1::FailureBox.font, state.dpi);
    HWND icon = MakeChild(box, L"STATIC", L"", SS_ICON, kIconId, state.font);
    SendMessageW(icon, STM_SETICON, WPARAM(LoadIconW(nullptr, IDI_WARNING)), 0);
    MakeChild(box, L"STATIC", state.message, SS_LEFT | SS_NOPREFIX, kTextId, state.font);
    HWND button = MakeChild(box, L"BUTTON", Utf16(form1::FailureBox.close_caption),
                            WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, state.font);
    LayOut(box, state);
    MessageBeep(MB_ICONWARNING);
    SetFocus(button);
    return FALSE;  // the focus is given
}

INT_PTR CALLBACK FailureBoxProcedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* state = reinterpret_cast<FailureBox*>(GetWindowLongPtrW(box, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            return OnInit(box, *reinterpret_cast<FailureBox*>(lparam));
        case WM_CTLCOLORSTATIC:  // the message, on the dialog's 3D face
            return INT_PTR(ButtonFaceColours(reinterpret_cast<HDC>(wparam)));
        case WM_COMMAND:
            // The button and Enter send IDOK; Escape and the close box IDCANCEL.
            if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) EndDialog(box, IDOK);
            return TRUE;
        case WM_DESTROY:
            if (state != nullptr && state->font != nullptr) DeleteObject(state->font);
            return TRUE;
    }
    return FALSE;
}

// A dialog template of no controls: they are made at WM_INITDIALOG, in pixels.
std::vector<WORD> EmptyTemplate() {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);  // menu, class, title
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
    dialog->style = kStyle;
    return words;
}

}  // namespace

void ShowFailureBox(HWND owner, const std::string& message, int dpi) {
    FailureBox state{Utf16(message), dpi};
    const std::vector<WORD> dialog = EmptyTemplate();
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                            reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), owner,
                            FailureBoxProcedure, reinterpret_cast<LPARAM>(&state));
}
