// SPDX-License-Identifier: MIT
#include "touch_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "layout.h"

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

namespace touch_test {

using touch::Arrangement;
using touch::View;

TEST(TouchLayout, RowsFromTheTopEveryControlOnceEachBoxBesideItsLabel) {
    std::vector<std::pair<std::string_view, std::string_view>> rows;
    for (const touch::Row& row : touch::Rows) rows.emplace_back(row.first, row.second);
    const std::vector<std::pair<std::string_view, std::string_view>> expected = {
        {"Label1", "Text1"},      {"Label2", "Text2"},      {"Label3", "Text3"},
        {"Label4", "Text4"},      {"Command1", "Command2"}, {"Command3", "Command4"},
        {"Command5", "Command6"},
    };
    EXPECT_EQ(rows, expected);
    std::map<std::string_view, int> seen;
    for (const auto& [first, second] : rows) {
        ++seen[first];
        ++seen[second];
    }
    for (const Control& c : Controls) EXPECT_EQ(seen[c.name], 1) << c.name;
    EXPECT_GE(touch::TargetPixels, 44);
}

TEST(TouchLayout, TheWindowScaledOrRearrangedForAFingerOrForZoom) {
    const struct {
        const char* what;
        View view;
        Arrangement arrangement;
    } cases[] = {
        {"a desktop at 100 %", {{1280, 1024}}, Arrangement::Window},
        {"a small laptop: the window scaled", {{800, 600}}, Arrangement::Window},
        {"a tablet upright: scaled", {{768, 1024}, 2, true}, Arrangement::Window},
        {"scaled down to 2/3 exactly", {{1090.0 * 2 / 3, 512}}, Arrangement::Window},
        {"just under 2/3", {{726, 1024}}, Arrangement::Touch},
        {"just too low", {{1280, 511}}, Arrangement::Touch},
        {"a phone upright", {{390, 844}, 3, true}, Arrangement::Touch},
        {"a phone on its side", {{844, 390}, 3, true}, Arrangement::Touch},
        {"1280 x 1024 at 175 %", {{731, 585}, 1.75}, Arrangement::Window},
        {"1920 x 1080 at 200 %: not merely scaled", {{960, 540}, 2}, Arrangement::Touch},
        {"2560 x 1440 at 200 %", {{1280, 720}, 2}, Arrangement::Touch},
        {"2560 x 1600 at 200 %: the window fits", {{1280, 800}, 2}, Arrangement::Window},
    };
    for (const auto& c : cases) EXPECT_EQ(touch::ArrangementFor(c.view), c.arrangement) << c.what;
}

TEST(TouchLayout, TextFollowsTheViewsWidthOnADesktopAndTheDefaultFontSize) {
    const struct {
        const char* what;
        View view;
        double pixels;
    } cases[] = {
        {"a phone", {{390, 844}, 3, true}, 20},
        {"a phone on its side", {{844, 390}, 3, true}, 20},
        {"a larger default font on a phone", {{390, 844}, 3, true, 24}, 30},
        {"a narrow desktop view", {{360, 800}}, 20},
        {"from 400 pixels the text grows", {{400, 800}}, 20},
        {"1280 x 1024 at 250 %", {{512, 410}, 2.5}, 25.6},
        {"1280 x 1024 at 200 %", {{640, 512}, 2}, 32},
        {"wider, up to the window's own font", {{960, 540}, 2}, 32},
        {"a larger default font grows it all", {{512, 410}, 2.5, false, 24}, 35.6},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(touch::TextPixelsIn(c.view), c.pixels) << c.what;
}

TEST(TouchLayout, ZoomNeverShrinksTheLinesAndDoublesThemFrom200Percent) {
    // A 1280 x 1024 browser window, zoomed: the view shrinks, each pixel grows.
    const double window_font = 32;
    double last = 0;
    for (const double zoom : {1.0, 1.1, 1.25, 1.5, 1.75, 1.8, 2.0, 2.5, 3.0, 4.0}) {
        const View view{{1280 / zoom, 1024 / zoom}, zoom};
        const double css = touch::ArrangementFor(view) == Arrangement::Touch
                               ? touch::TextPixelsIn(view)
                               : window_font * FitScale(view.size);
        const double on_screen = css * zoom;
        EXPECT_GE(on_screen, last - 1e-9) << zoom;
        if (zoom >= 2) {
            EXPECT_GE(on_screen, 2 * window_font) << zoom;
        }
        last = on_screen;
    }
}

}  // namespace touch_test
