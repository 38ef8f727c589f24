// SPDX-License-Identifier: MIT
#include "fit.h"

#include <gtest/gtest.h>

using namespace form1;

TEST(Fit, TheWindowShrinksUniformlyToItsViewNeverGrows) {
    const struct {
        Size view;
        double scale;
    } cases[] = {
        {{1090, 768}, 1},
        {{1920, 1080}, 1},
        {{800, 600}, 800.0 / 1090},   // the width decides
        {{768, 1024}, 768.0 / 1090},  // a tablet upright
        {{1280, 600}, 600.0 / 768},   // the height decides
        {{1089, 5000}, 1089.0 / 1090},
        {{360, 800}, 360.0 / 1090},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(FitScale(c.view), c.scale) << c.view.width << "x" << c.view.height;
}

TEST(Fit, AViewIsAsHighAsItsHeightUnscaled) {
    EXPECT_EQ(WindowHeightIn({1090, 768}), 768);
    EXPECT_EQ(WindowHeightIn({1920, 1080}), 1080);
    EXPECT_EQ(WindowHeightIn({800, 600}), 818);  // 817.5 at 800/1090
    EXPECT_EQ(WindowHeightIn({360, 800}), 2423);
}

TEST(Fit, TheWindowIsDrawnWhileItsSmallestTextStaysAtSixteenPixels) {
    // The small font, 18 pt, is 24 pixels: the window may shrink to 2/3.
    EXPECT_EQ(SmallestTextPixels(), 24);
    EXPECT_DOUBLE_EQ(SmallestScale(), 2.0 / 3);
    EXPECT_DOUBLE_EQ(SmallestWindowView().width, 1090.0 * 2 / 3);
    EXPECT_DOUBLE_EQ(SmallestWindowView().height, 512.0);
}

TEST(Fit, ADesktopWindowTakesTheLargestDpiItsWorkAreaHolds) {
    const struct {
        const char* screen;
        int dpi;
        Size room;
        int fitted;
    } cases[] = {
        {"room to spare", 96, {1280, 1000}, 96},
        {"exactly room", 96, {1090, 768}, 96},
        {"a 1366 x 768 laptop under a taskbar and a title bar", 96, {1366, 700}, 87},
        {"1920 x 1080 at scale 2, in logical pixels", 96, {960, 540}, 67},
        {"1920 x 1080 at 192 dpi under a frame", 192, {1904, 1040}, 130},
        {"the same under a taskbar too: as small as its text may be", 192, {1904, 970}, 128},
        {"at 192 dpi with room", 192, {2560, 1600}, 192},
        {"too small: the smallest text stays 16 pixels", 96, {600, 400}, 64},
        {"too small at 144 dpi", 144, {600, 400}, 96},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FittedDpi(c.dpi, c.room), c.fitted) << c.screen;
    }
    // The room each fitted DPI was chosen for holds the window, one more dot would not.
    EXPECT_EQ(Pixels(ClientHeight, 87), 696);
    EXPECT_EQ(Pixels(ClientHeight, 88), 704);
    EXPECT_EQ(Pixels(ClientHeight, 130), 1040);
    EXPECT_EQ(Pixels(ClientHeight, 131), 1048);
    EXPECT_EQ(FontPixels(SmallFont, 64), 16);
    EXPECT_EQ(FontPixels(SmallFont, 128), 32);
}

TEST(Fit, AWindowIsMovedIntoItsWorkAreaAsLittleAsItTakes) {
    // A 1366 x 768 screen under a 40-pixel taskbar at the bottom.
    const Rect laptop = {0, 0, 1366, 728};
    const struct {
        const char* where;
        Rect window, work;
        Point corner;
    } cases[] = {
        {"inside: stays", {100, 50, 1000, 600}, laptop, {100, 50}},
        {"reaching below the taskbar: up", {100, 200, 1000, 600}, laptop, {100, 128}},
        {"beyond the right edge: left", {500, 50, 1000, 600}, laptop, {366, 50}},
        {"above and left of it: down and right", {-30, -20, 1000, 600}, laptop, {0, 0}},
        {"a panel at the top", {10, 0, 1000, 600}, {0, 32, 1366, 736}, {10, 32}},
        {"a second screen to the right",
         {1300, 100, 1000, 600},
         {1366, 0, 1920, 1040},
         {1366, 100}},
        {"higher than the work area: at its top", {100, 200, 1000, 800}, laptop, {100, 0}},
        {"wider and higher: at its top-left", {100, 200, 1500, 800}, laptop, {0, 0}},
        {"exactly its size", {7, 7, 1366, 728}, laptop, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(InWorkArea(c.window, c.work), c.corner) << c.where;
}
