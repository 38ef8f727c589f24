// SPDX-License-Identifier: MIT
// Where Form1 goes on a screen: the DPI it is laid out at and its window
// rectangle in work areas of several sizes, and the program itself placed
// elsewhere by Windows. A new window goes where the program's starter asks
// (a shortcut's position, the cascade of windows), and Form1 is moved from
// there as little as it takes to lie inside the work area. The program is
// started here as a shortcut starts it, with a position, on the session's
// 2560 x 1600 screen at 96 dpi.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "dpi.h"
#include "program_windows.h"
#include "windows_paths.h"

namespace {

// The program started with its first window asked for at that corner; the
// window's rectangle once it shows.
RECT PlacedWhenAskedFor(POINT corner) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USEPOSITION;
    startup.dwX = DWORD(corner.x);
    startup.dwY = DWORD(corner.y);
    PROCESS_INFORMATION program{};
    std::wstring command = L"\"" PROGRAM_PATH L"\"";
    RECT placed{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &program)) {
        ADD_FAILURE() << "the program did not start";
        return placed;
    }
    WaitForInputIdle(program.hProcess, 10000);
    HWND form = nullptr;
    for (int i = 0; i < 100 && form == nullptr; ++i) {
        form = ShownWindowOf(program.dwProcessId, L"Form1");
        if (form == nullptr) Sleep(100);
    }
    if (form == nullptr) {
        ADD_FAILURE() << "the program showed no Form1";
        TerminateProcess(program.hProcess, 1);
    } else {
        GetWindowRect(form, &placed);
        PostMessageW(form, WM_CLOSE, 0, 0);
    }
    WaitForSingleObject(program.hProcess, 10000);
    CloseHandle(program.hThread);
    CloseHandle(program.hProcess);
    return placed;
}

std::string Printed(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Frames as Wine draws them: 8 x 27 pixels at 96 dpi, 10 x 38 at 144, 10 x
// 47 at 192. Form1's client area is 1090 x 768 pixels at 96 dpi, 988 x 696 at
// 87, 1453 x 1024 at 128 (2/3 of 192), 1635 x 1152 at 144.
TEST(Placement, LaidOutAtTheDpiThatFitsTheWorkAreaAndPlacedInsideIt) {
    const struct {
        const char* what;
        RECT wanted, work;
        int dpi;
        SIZE frame;
        bool move_inside;
        int laid_out_at;
        RECT placed;
    } cases[] = {
        // clang-format off
        {"room to spare: 96 dpi, where it was",
         {300, 200, 0, 0}, {0, 0, 2560, 1600}, 96, {8, 27}, true, 96, {300, 200, 1398, 995}},
        {"a laptop under a taskbar: smaller, and moved up",
         {300, 200, 0, 0}, {0, 0, 1366, 728}, 96, {8, 27}, true, 87, {300, 5, 1296, 728}},
        {"beyond the work area's left and top edges",
         {-50, -20, 0, 0}, {60, 30, 1366, 758}, 96, {8, 27}, true, 87, {60, 30, 1056, 753}},
        {"told of a new DPI: it keeps the corner Windows suggests",
         {1500, 900, 0, 0}, {0, 0, 2560, 1600}, 144, {10, 38}, false, 144, {1500, 900, 3145, 2090}},
        {"too high even at 2/3: at the work area's top, where it was across",
         {300, 200, 0, 0}, {80, 40, 1920, 1000}, 192, {10, 47}, true, 128, {300, 40, 1763, 1111}},
        {"too high, told of a new DPI: moved in all the same",
         {300, 200, 0, 0}, {80, 40, 1920, 1000}, 192, {10, 47}, false, 128, {300, 40, 1763, 1111}},
        {"too high and beyond the right edge: at the top, moved left",
         {900, 200, 0, 0}, {80, 40, 1920, 1000}, 192, {10, 47}, true, 128, {457, 40, 1920, 1111}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Placement placement =
            PlaceInWorkArea(c.wanted, c.work, c.dpi, c.frame, c.move_inside);
        EXPECT_EQ(placement.dpi, c.laid_out_at);
        EXPECT_TRUE(EqualRect(&placement.frame, &c.placed)) << Printed(placement.frame);
    }
}

// Form1 with its frame at 96 dpi: 1090 x 768 pixels and the frame this Wine
// draws (8 x 27 pixels in Wine 8, 8 x 34 in Wine 10).
SIZE Form1WithItsFrame() {
    RECT r = {0, 0, 1090, 768};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FALSE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

TEST(Placement, Form1MovesInsideTheWorkAreaAsLittleAsItMust) {
    const SIZE size = Form1WithItsFrame();
    const struct {
        const char* what;
        POINT asked, placed;
    } cases[] = {
        {"where it fits: it stays", {300, 200}, {300, 200}},
        {"across the bottom right corner", {2000, 1200}, {2560 - size.cx, 1600 - size.cy}},
        {"across the right edge only", {2000, 100}, {2560 - size.cx, 100}},
        {"above and left of the screen", {-300, -100}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT placed = PlacedWhenAskedFor(c.asked);
        EXPECT_EQ(placed.left, c.placed.x);
        EXPECT_EQ(placed.top, c.placed.y);
        EXPECT_EQ(placed.right - placed.left, size.cx);
        EXPECT_EQ(placed.bottom - placed.top, size.cy);
    }
}

}  // namespace
