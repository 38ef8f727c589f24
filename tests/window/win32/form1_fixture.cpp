// SPDX-License-Identifier: MIT
#include "form1_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "control_ids.h"
#include "form1_win32.h"

namespace {

struct Found {
    DWORD thread;
    std::vector<HWND> boxes;
};

BOOL CALLBACK CollectMessageBox(HWND window, LPARAM found) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    if (wcscmp(name, L"#32770") == 0 && IsWindowVisible(window))
        reinterpret_cast<Found*>(found)->boxes.push_back(window);
    return TRUE;
}

// Two icons look alike when drawn at the same size on the same background.
bool LookAlike(HICON a, HICON b) {
    if (a == nullptr || b == nullptr) return false;
    const int size = GetSystemMetrics(SM_CXICON);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 2 * size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    RECT all = {0, 0, 2 * size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, a, size, size, 0, nullptr, DI_NORMAL);
    DrawIconEx(dc, size, 0, b, size, size, 0, nullptr, DI_NORMAL);
    bool same = true;
    for (int y = 0; y < size && same; ++y)
        for (int x = 0; x < size && same; ++x)
            same = GetPixel(dc, x, y) == GetPixel(dc, size + x, y);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return same;
}

// The icon a message box shows is in its one static control with SS_ICON.
BOOL CALLBACK ShownIcon(HWND control, LPARAM icon) {
    if ((GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    *reinterpret_cast<HICON*>(icon) =
        reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
    return FALSE;
}

std::wstring WindowText(HWND window) {
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), int(text.size())));
    return text;
}

LONG FontHeight(HWND control) {
    LOGFONTW font{};
    auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (handle == nullptr || GetObjectW(handle, sizeof font, &font) != int(sizeof font)) return 0;
    return font.lfHeight;
}

// Whether the control's text, wrapped at its width in its font, fits its height.
bool TextFits(HWND control) {
    RECT area{};
    GetClientRect(control, &area);
    const std::wstring text = WindowText(control);
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT needed = {0, 0, area.right, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return !text.empty() && needed.right <= area.right && needed.bottom <= area.bottom;
}

}  // namespace

void Form1Test::SetUp() {
    thread_id_ = GetCurrentThreadId();
    watching_ = true;
    watcher_ = std::thread([this] { Watch(); });
    SetCursorPos(0, 0);  // where no test looks, and over no control
    form_ = CreateForm1(GetModuleHandleW(nullptr));
    ASSERT_NE(form_, nullptr);
    // Where the program puts it: inside the work area wherever it fits, which
    // the pixel checks need, and the placement tests check.
    ShowWindow(form_, SW_SHOWNORMAL);
    SetForegroundWindow(form_);
    Pump(300);
}

void Form1Test::TearDown() {
    if (IsWindow(form_)) DestroyWindow(form_);
    Pump(50);
    watching_ = false;
    watcher_.join();
    for (const MessageBoxSeen& box : seen_)
        ADD_FAILURE() << "an unexpected message box: " << testing::PrintToString(box.text);
}

int Form1Test::Dpi() {
    const char* dpi = std::getenv("WINDOW_TEST_DPI");
    return dpi != nullptr ? std::atoi(dpi) : 96;
}

HWND Form1Test::Control(std::string_view name) const {
    return ControlNamed(form_, name);
}

void Form1Test::Pump(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;
            if (IsWindow(form_) && PreTranslateForm1Message(form_, message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    } while (std::chrono::steady_clock::now() < end);
}

void Form1Test::Click(std::string_view button) {
    SendMessageW(Control(button), BM_CLICK, 0, 0);
    Pump();
}

void Form1Test::SetText(std::string_view box, const std::wstring& text) {
    SetWindowTextW(Control(box), text.c_str());
}

std::wstring Form1Test::Text(HWND window) const {
    return WindowText(window);
}

std::vector<MessageBoxSeen> Form1Test::TakeMessageBoxes() {
    std::lock_guard lock(seen_mutex_);
    return std::exchange(seen_, {});
}

void Form1Test::Watch() {
    std::vector<HWND> closed;  // a box closing slowly is seen once
    while (watching_) {
        Sleep(50);
        Found found{thread_id_, {}};
        EnumThreadWindows(thread_id_, CollectMessageBox, reinterpret_cast<LPARAM>(&found));
        for (HWND box : found.boxes) {
            if (std::find(closed.begin(), closed.end(), box) != closed.end()) continue;
            closed.push_back(box);
            MessageBoxSeen seen;
            seen.title = WindowText(box);
            HWND text = GetDlgItem(box, 0xFFFF);  // the message's static text
            seen.text = WindowText(text);
            seen.button = WindowText(GetDlgItem(box, IDOK));
            seen.text_font_height = FontHeight(text);
            seen.button_font_height = FontHeight(GetDlgItem(box, IDOK));
            seen.text_fits = TextFits(text);
            seen.owner = GetWindow(box, GW_OWNER);
            // Drawn now, from the box's thread, which its modal loop keeps answering.
            RedrawWindow(box, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Sleep(100);
            RECT message_area{};
            GetClientRect(text, &message_area);
            seen.message = Pixels::FromScreen(text, message_area);
            HICON shown = nullptr;
            EnumChildWindows(box, ShownIcon, reinterpret_cast<LPARAM>(&shown));
            seen.warning_icon = LookAlike(shown, LoadIconW(nullptr, IDI_WARNING));
            {
                std::lock_guard lock(seen_mutex_);
                seen_.push_back(seen);
            }
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
}

Pixels Pixels::FromBitmap(HDC dc, HBITMAP bitmap, RECT client_area) {
    Pixels result;
    result.area_ = client_area;
    const int width = client_area.right - client_area.left;
    const int height = client_area.bottom - client_area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    result.pixels_.resize(std::size_t(width) * height);
    GetDIBits(dc, bitmap, 0, height, result.pixels_.data(), &info, DIB_RGB_COLORS);
    // GetDIBits gives blue, green, red; COLORREF is red, green, blue.
    for (COLORREF& p : result.pixels_) p = RGB(GetBValue(p), GetGValue(p), GetRValue(p));
    return result;
}

Pixels Pixels::FromScreen(HWND window, RECT client_area) {
    POINT origin = {client_area.left, client_area.top};
    ClientToScreen(window, &origin);
    const int width = client_area.right - client_area.left;
    const int height = client_area.bottom - client_area.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    SelectObject(dc, previous);
    Pixels result = FromBitmap(dc, bitmap, client_area);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result;
}

COLORREF Pixels::At(int x, int y) const {
    const int width = area_.right - area_.left;
    return pixels_[std::size_t(y - area_.top) * width + (x - area_.left)] & 0xFFFFFF;
}

int Pixels::Marked(const RECT& area, COLORREF background) const {
    RECT all{};
    IntersectRect(&all, &area, &area_);
    return (all.right - all.left) * (all.bottom - all.top) - Count(area, background);
}

int Pixels::Count(const RECT& area, COLORREF colour) const {
    int count = 0;
    for (int y = std::max(area.top, area_.top); y < std::min(area.bottom, area_.bottom); ++y)
        for (int x = std::max(area.left, area_.left); x < std::min(area.right, area_.right); ++x)
            count += At(x, y) == colour;
    return count;
}
