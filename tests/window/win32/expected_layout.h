// SPDX-License-Identifier: MIT
// Where Form1 should be on each screen the Win32 window tests run on, said
// as figures: the DPI it is laid out at there, the size of its window, and
// its client area and every control's place at that DPI. The DPI follows
// from the frame the running Wine draws: Wine 10's caption is higher than
// Wine 8's, so that on a 1366 x 768 laptop under a taskbar it is laid out
// at 86 dpi against 87.
#pragma once

#include <windows.h>

#include <array>
#include <string_view>

#include "expected_win32_font.h"

namespace expected {

struct Screen {
    const char* what;
    SIZE size;
    int dpi;
    RECT work_area;
    int frame_height;  // the window's height less its client area's, as this Wine draws it
    int laid_out_at;   // the layout's DPI
    SIZE window;
    bool fits;  // inside the work area; else at its top, and beyond it below
    // Told by WM_DPICHANGED that it moved onto a screen of another DPI:
    int moved_to, moved_laid_out_at;
    SIZE moved_window;  // Wine keeps the frame of the session's DPI
};

// clang-format off
inline constexpr Screen screens[] = {
    //  screen, its DPI, work area
    //  frame, laid out at, window, fits; moved to, laid out at, window
    {"the session's screen, Wine 8",
     {2560, 1600}, 96, {0, 0, 2560, 1600},
     27, 96, {1098, 795}, true, 144, 144, {1643, 1179}},
    {"the session's screen, Wine 10",
     {2560, 1600}, 96, {0, 0, 2560, 1600},
     34, 96, {1098, 802}, true, 144, 144, {1643, 1186}},
    {"the session's screen at 144 dpi, Wine 8",
     {2560, 1600}, 144, {0, 0, 2560, 1600},
     38, 144, {1645, 1190}, true, 192, 192, {2190, 1574}},
    {"the session's screen at 144 dpi, Wine 10",
     {2560, 1600}, 144, {0, 0, 2560, 1600},
     49, 144, {1645, 1201}, true, 192, 192, {2190, 1585}},
    // Told of 120 dpi, the laptop's window is fitted to the same work area again.
    {"a 1366 x 768 laptop under a taskbar of 40 pixels, Wine 8",
     {1366, 768}, 96, {0, 0, 1366, 728},
     27, 87, {996, 723}, true, 120, 87, {996, 723}},
    {"a 1366 x 768 laptop under a taskbar of 40 pixels, Wine 10",
     {1366, 768}, 96, {0, 0, 1366, 728},
     34, 86, {984, 722}, true, 120, 86, {984, 722}},
    {"1920 x 1080 at 200 % under a taskbar of 80 pixels, Wine 8",
     {1920, 1080}, 192, {0, 0, 1920, 1000},
     47, 128, {1463, 1071}, false, 96, 96, {1100, 815}},
    {"1920 x 1080 at 200 % under a taskbar of 80 pixels, Wine 10",
     {1920, 1080}, 192, {0, 0, 1920, 1000},
     61, 128, {1463, 1085}, false, 96, 96, {1100, 829}},
};
// clang-format on

// The controls in the small font; the others are in the window font.
inline constexpr std::string_view small_font_controls[] = {
    "Text2", "Text3", "Text4", "Command3", "Command4", "Command5", "Command6"};

inline FontSize FontOf(std::string_view control) {
    for (std::string_view small : small_font_controls)
        if (small == control) return FontSize::Small;
    return FontSize::Window;
}

struct Place {
    std::string_view control;
    int left, top, width, height;
};

struct Layout {
    int dpi;
    SIZE client;
    std::array<Place, 14> places;
};

// The table's twips at each DPI, to the nearest pixel.
// clang-format off
inline constexpr Layout layouts[] = {
    {86, {976, 688},  // a 1366 x 768 laptop under Wine 10
     {{
      {"Text1", 889, 100, 73, 51},       {"Command1", 867, 394, 80, 37},
      {"Label1", 831, 108, 30, 37},      {"Text2", 882, 158, 73, 58},
      {"Label2", 824, 165, 37, 37},      {"Label3", 831, 244, 22, 30},
      {"Text3", 874, 229, 80, 58},       {"Command2", 867, 437, 80, 37},
      {"Label4", 803, 323, 44, 51},      {"Text4", 860, 315, 101, 58},
      {"Command3", 860, 480, 101, 44},   {"Command4", 846, 538, 101, 37},
      {"Command5", 803, 22, 166, 58},    {"Command6", 788, 573, 159, 58}
     }}},
    {87, {988, 696},  // the same under Wine 8
     {{
      {"Text1", 899, 102, 73, 52},       {"Command1", 877, 399, 81, 37},
      {"Label1", 841, 109, 30, 37},      {"Text2", 892, 160, 73, 59},
      {"Label2", 834, 167, 37, 37},      {"Label3", 841, 247, 23, 30},
      {"Text3", 885, 232, 81, 59},       {"Command2", 877, 442, 81, 37},
      {"Label4", 812, 326, 44, 52},      {"Text4", 870, 319, 102, 59},
      {"Command3", 870, 486, 102, 44},   {"Command4", 856, 544, 102, 37},
      {"Command5", 812, 22, 168, 59},    {"Command6", 798, 580, 160, 59}
     }}},
    {96, {1090, 768},
     {{
      {"Text1", 992, 112, 81, 57},       {"Command1", 968, 440, 89, 41},
      {"Label1", 928, 120, 33, 41},      {"Text2", 984, 176, 81, 65},
      {"Label2", 920, 184, 41, 41},      {"Label3", 928, 272, 25, 33},
      {"Text3", 976, 256, 89, 65},       {"Command2", 968, 488, 89, 41},
      {"Label4", 896, 360, 49, 57},      {"Text4", 960, 352, 113, 65},
      {"Command3", 960, 536, 113, 49},   {"Command4", 944, 600, 113, 41},
      {"Command5", 896, 24, 185, 65},    {"Command6", 880, 640, 177, 65}
     }}},
    {128, {1453, 1024},  // 2/3 of 192 dpi, the smallest there
     {{
      {"Text1", 1323, 149, 108, 76},     {"Command1", 1291, 587, 119, 55},
      {"Label1", 1237, 160, 44, 55},     {"Text2", 1312, 235, 108, 87},
      {"Label2", 1227, 245, 55, 55},     {"Label3", 1237, 363, 33, 44},
      {"Text3", 1301, 341, 119, 87},     {"Command2", 1291, 651, 119, 55},
      {"Label4", 1195, 480, 65, 76},     {"Text4", 1280, 469, 151, 87},
      {"Command3", 1280, 715, 151, 65},  {"Command4", 1259, 800, 151, 55},
      {"Command5", 1195, 32, 247, 87},   {"Command6", 1173, 853, 236, 87}
     }}},
    {144, {1635, 1152},
     {{
      {"Text1", 1488, 168, 122, 86},     {"Command1", 1452, 660, 134, 62},
      {"Label1", 1392, 180, 50, 62},     {"Text2", 1476, 264, 122, 98},
      {"Label2", 1380, 276, 62, 62},     {"Label3", 1392, 408, 38, 50},
      {"Text3", 1464, 384, 134, 98},     {"Command2", 1452, 732, 134, 62},
      {"Label4", 1344, 540, 74, 86},     {"Text4", 1440, 528, 170, 98},
      {"Command3", 1440, 804, 170, 74},  {"Command4", 1416, 900, 170, 62},
      {"Command5", 1344, 36, 278, 98},   {"Command6", 1320, 960, 266, 98}
     }}},
    {192, {2180, 1536},
     {{
      {"Text1", 1984, 224, 162, 114},    {"Command1", 1936, 880, 178, 82},
      {"Label1", 1856, 240, 66, 82},     {"Text2", 1968, 352, 162, 130},
      {"Label2", 1840, 368, 82, 82},     {"Label3", 1856, 544, 50, 66},
      {"Text3", 1952, 512, 178, 130},    {"Command2", 1936, 976, 178, 82},
      {"Label4", 1792, 720, 98, 114},    {"Text4", 1920, 704, 226, 130},
      {"Command3", 1920, 1072, 226, 98}, {"Command4", 1888, 1200, 226, 82},
      {"Command5", 1792, 48, 370, 130},  {"Command6", 1760, 1280, 354, 130}
     }}}
};
// clang-format on

}  // namespace expected
