// SPDX-License-Identifier: MIT
// Form1 as data: the window and its fourteen controls, the same for every
// toolkit that draws them. Lengths are twips, 1/1440 inch.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace form1 {

enum class Kind { Entry, Button, Label };

// What each button runs; the buttons are Command1 to Command6 in this order.
enum class Command { Term, Sum, ClearOutput, ClearEntries, AuthorCredit, InputRule };

struct Font {
    std::string_view face;
    int points;
    int weight;
    int charset;  // 204: Cyrillic
};
inline constexpr Font WindowFont{"MS Sans Serif", 24, 400, 204};
inline constexpr Font SmallFont{"MS Sans Serif", 18, 400, 204};

struct Rect {
    int left, top, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view caption;  // UTF-8; entry boxes have none
    Rect twips;
    const Font* font;
    int tab_index;
    std::optional<Command> command;  // buttons only
    std::string_view for_box;        // labels only: the entry box the label names
};

inline constexpr std::string_view Title = "Form1";
inline constexpr int ClientWidth = 16350;  // twips: 1090 pixels at DesignDpi
inline constexpr int ClientHeight = 11520;

// The dots per inch the window was designed at, where 15 twips make a pixel:
// Qt's logical pixels and CSS pixels are pixels at this DPI.
inline constexpr int DesignDpi = 96;

// In tab order. Labels have a tab index too, but never take the focus.
// The rows' order is also the order the controls are made in.
// clang-format off
inline constexpr std::array<Control, 14> Controls = {{
//   name        kind          caption          left   top   width height  font        tab command                for_box
    {"Text1",    Kind::Entry,  "",              {14880, 1680, 1215, 855}, &WindowFont, 0,  {},                     {}},
    {"Command1", Kind::Button, "an",            {14520, 6600, 1335, 615}, &WindowFont, 1,  Command::Term,          {}},
    {"Label1",   Kind::Label,  "a1",            {13920, 1800, 495,  615}, &WindowFont, 2,  {},                     "Text1"},
    {"Text2",    Kind::Entry,  "",              {14760, 2640, 1215, 975}, &SmallFont,  3,  {},                     {}},
    {"Label2",   Kind::Label,  "d",             {13800, 2760, 615,  615}, &WindowFont, 4,  {},                     "Text2"},
    {"Label3",   Kind::Label,  "n",             {13920, 4080, 375,  495}, &WindowFont, 5,  {},                     "Text3"},
    {"Text3",    Kind::Entry,  "",              {14640, 3840, 1335, 975}, &SmallFont,  6,  {},                     {}},
    {"Command2", Kind::Button, "Sn",            {14520, 7320, 1335, 615}, &WindowFont, 7,  Command::Sum,           {}},
    {"Label4",   Kind::Label,  "an",            {13440, 5400, 735,  855}, &WindowFont, 8,  {},                     "Text4"},
    {"Text4",    Kind::Entry,  "",              {14400, 5280, 1695, 975}, &SmallFont,  9,  {},                     {}},
    {"Command3", Kind::Button, "очистка",       {14400, 8040, 1695, 735}, &SmallFont,  10, Command::ClearOutput,   {}},
    {"Command4", Kind::Button, "очистка2",      {14160, 9000, 1695, 615}, &SmallFont,  11, Command::ClearEntries,  {}},
    {"Command5", Kind::Button, "автор проекта", {13440, 360,  2775, 975}, &SmallFont,  12, Command::AuthorCredit,  {}},
    {"Command6", Kind::Button, "Правило ввода", {13200, 9600, 2655, 975}, &SmallFont,  13, Command::InputRule,     {}},
}};
// clang-format on

// What a screen reader says of each entry box after its label's caption,
// which alone would not tell the box "an" from the button "an".
struct Description {
    std::string_view box, text;
};
inline constexpr std::array<Description, 4> EntryDescriptions = {{
    {"Text1", "первый член прогрессии"},
    {"Text2", "разность прогрессии"},
    {"Text3", "номер члена"},
    {"Text4", "n-й член, для суммы можно оставить пустым"},
}};

// The entry boxes in the order of calc::EntryTexts (a1, d, n, an), which is
// also the order in which "очистка2" empties them.
inline constexpr std::array<std::string_view, 4> EntryBoxes = {"Text1", "Text2", "Text3", "Text4"};

// The message box a failed calculation opens: its title, its one button's
// caption and the font of its text and button. Its text is the failure's.
struct FailureBoxLayout {
    std::string_view title;
    std::string_view close_caption;
    const Font* font;
};
inline constexpr FailureBoxLayout FailureBox{"Число вне диапазона", "Закрыть", &SmallFont};

// The control of that name; every name in the table is there.
const Control& ControlNamed(std::string_view name);

// Whether the control takes the keyboard focus: every one but the labels.
constexpr bool TakesFocus(const Control& c) {
    return c.kind != Kind::Label;
}

// The controls that take the focus, by ascending tab index: the order Tab
// moves the focus in, and round again.
std::vector<const Control*> TabOrder();

// The order the controls are made in where the platform's Tab follows it (the
// page's markup, Win32's child windows): the tab order, each label just
// before the box it names, which is also how a screen reader that reads in
// that order pairs them; then any control that takes no focus and names no
// box, in the table's order, so that none is left out.
std::vector<const Control*> CreationOrder();

// Where the focus is when the window opens: the first control of the tab order.
const Control& FirstFocus();

// The label that names an entry box, or nullptr.
const Control* LabelOf(std::string_view box);

// The description of an entry box; empty for any other control.
std::string_view DescriptionOf(std::string_view box);

// Twips to pixels at a display's dots per inch, to the nearest pixel: 15
// twips make a pixel at 96 dpi, 10 at 144.
constexpr int Pixels(int twips, int dpi) {
    return (twips * dpi + 720) / 1440;
}
constexpr Rect Pixels(const Rect& twips, int dpi) {
    return {Pixels(twips.left, dpi), Pixels(twips.top, dpi), Pixels(twips.width, dpi),
            Pixels(twips.height, dpi)};
}
// A font's height in pixels: a point is 1/72 inch.
constexpr int FontPixels(const Font& font, int dpi) {
    return (font.points * dpi + 36) / 72;
}

}  // namespace form1
