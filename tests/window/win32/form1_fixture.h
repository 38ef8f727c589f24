// SPDX-License-Identifier: MIT
// A fresh Form1 for every window test, shown on the test session's screen,
// with its messages pumped as the program's loop does. A message box that
// opens meanwhile is read and closed by a watcher thread, so that no test
// ever waits for a click; a test that did not expect one fails.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "contrast.h"
#include "layout.h"

// Pixels as the X server shows them, read from the screen, or as drawn on a
// bitmap of the same size; in the client coordinates of a window.
class Pixels {
public:
    static Pixels FromScreen(HWND window, RECT client_area);
    static Pixels FromBitmap(HDC dc, HBITMAP bitmap, RECT client_area);
    COLORREF At(int x, int y) const;
    // How many pixels of the rectangle differ from the colour.
    int Marked(const RECT& area, COLORREF background) const;
    // How many pixels of the rectangle are of the colour.
    int Count(const RECT& area, COLORREF colour) const;
    RECT Area() const { return area_; }

private:
    RECT area_{};
    std::vector<COLORREF> pixels_;
};

// The contrast ratio of two colours read off the screen, from 1 to 21.
inline double ContrastRatio(COLORREF a, COLORREF b) {
    return contrast::Ratio({GetRValue(a), GetGValue(a), GetBValue(a)},
                           {GetRValue(b), GetGValue(b), GetBValue(b)});
}

struct MessageBoxSeen {
    std::wstring title, text, button;
    HWND owner = nullptr;
    bool warning_icon = false;
    LONG text_font_height = 0, button_font_height = 0;  // as LOGFONT has them
    bool text_fits = false;                             // the whole message shows in its control
    Pixels message;                                     // as the screen showed it
};

class Form1Test : public testing::Test {
public:
    // The DPI the window is expected at: 96, or what WINDOW_TEST_DPI says.
    static int Dpi();

protected:
    void SetUp() override;
    void TearDown() override;

    HWND Control(std::string_view name) const;
    // Handles messages for a while, as the program's message loop would.
    void Pump(int milliseconds = 100);
    void Click(std::string_view button);  // BM_CLICK, as a click would
    void SetText(std::string_view box, const std::wstring& text);
    std::wstring Text(HWND window) const;
    // The message boxes the watcher closed since the test began.
    std::vector<MessageBoxSeen> TakeMessageBoxes();

    HWND form_ = nullptr;

private:
    void Watch();
    std::thread watcher_;
    std::atomic<bool> watching_{false};
    DWORD thread_id_ = 0;
    std::mutex seen_mutex_;
    std::vector<MessageBoxSeen> seen_;
};
