// SPDX-License-Identifier: MIT
#include "markup.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "commands.h"
#include "effects_json.h"
#include "layout.h"
#include "touch_layout.h"

namespace form1::web {

namespace {

constexpr int kDpi = DesignDpi;  // CSS pixels are pixels at the design DPI

std::string Px(int pixels) {
    return std::to_string(pixels) + "px";
}

// The largest length of two decimals below this one: a media query's bound
// that leaves the length itself out.
std::string Below(double pixels) {
    const long hundredths = std::lround(std::ceil(pixels * 100)) - 1;
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%02ldpx", hundredths / 100, hundredths % 100);
    return text;
}

std::string ControlStyle(const Control& c) {
    const Rect px = Pixels(c.twips, kDpi);
    return "#" + std::string(c.name) + "{left:" + Px(px.left) + ";top:" + Px(px.top) +
           ";width:" + Px(px.width) + ";height:" + Px(px.height) +
           ";font-size:" + Px(FontPixels(*c.font, kDpi)) + "}\n";
}

std::string Entry(const Control& c) {
    std::string html = "<input type=\"text\" id=\"" + std::string(c.name) +
                       "\" autocomplete=\"off\" spellcheck=\"false\" aria-description=\"" +
                       Escaped(DescriptionOf(c.name)) + "\"";
    if (&c == &FirstFocus()) html += " autofocus";
    return html + ">";
}

std::string Button(const Control& c) {
    return "<button type=\"button\" id=\"" + std::string(c.name) + "\">" + Escaped(c.caption) +
           "</button>";
}

std::string Label(const Control& c) {
    return "<label for=\"" + std::string(c.for_box) + "\" id=\"" + std::string(c.name) + "\">" +
           Escaped(c.caption) + "</label>";
}

// Where a control stands in the touch arrangement: a label at the left of
// its row, its box beside it, two buttons half and half.
std::string TouchControlStyle(const Control& c, int row, bool second) {
    using namespace touch;
    // Named within Form1, to outweigh the window's rule for every control.
    std::string css = "#Form1>#" + std::string(c.name) +
                      "{position:static;height:auto;min-height:" + Px(TargetPixels) +
                      ";font-size:" + Px(TextPixels) + ";grid-area:" + std::to_string(row + 1);
    switch (c.kind) {
        case Kind::Label:
            css += "/1/auto/3;justify-self:start;width:" + Px(LabelPixels) +
                   ";display:flex;align-items:center";
            break;
        case Kind::Entry:
            css += "/1/auto/3;width:auto;margin-left:" + Px(LabelPixels + GapPixels);
            break;
        case Kind::Button:
            css += second ? "/2;width:auto" : "/1;width:auto";
            break;
    }
    return css + "}\n";
}

std::string TouchStyle() {
    using namespace touch;
    std::string css = "@media " + TouchMedia() + "{\n";
    // The page scrolls up and down to its lines, never sideways.
    css += "html,body{height:auto;overflow-x:hidden;overflow-y:auto}\n";
    css +=
        "#Form1{position:static;transform:none;width:auto;height:auto;display:grid;"
        "grid-template-columns:1fr 1fr;gap:" +
        Px(GapPixels) + ";padding:" + Px(GapPixels) + ";font-size:" + Px(TextPixels) + "}\n";
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        css += TouchControlStyle(ControlNamed(Rows[row].first), int(row), false);
        css += TouchControlStyle(ControlNamed(Rows[row].second), int(row), true);
    }
    css += "#OutputArea{position:static;grid-area:" + std::to_string(Rows.size() + 1) +
           "/1/auto/3;width:auto;height:auto;overflow:visible}\n";
    // A line's wrapped part is indented, so that it is not taken for a line of its own.
    css +=
        "#OutputArea>.line{position:static;white-space:pre-wrap;overflow-wrap:anywhere;"
        "padding-left:1em;text-indent:-1em}\n";
    // The message box fits the view.
    css += "#Failure{font-size:" + Px(TextPixels) +
           ";box-sizing:border-box;max-width:calc(100vw - " + Px(2 * GapPixels) + ")}\n";
    css +=
        "#Failure button{min-height:" + Px(TargetPixels) + ";min-width:" + Px(TargetPixels) + "}\n";
    return css + "}\n";
}

}  // namespace

std::string TouchMedia() {
    const Size view = SmallestWindowView();
    return "(max-width:" + Below(view.width) + "),(max-height:" + Below(view.height) + ")";
}

std::string Form1Tag() {
    return "<div id=\"Form1\" data-width=\"" + std::to_string(Pixels(ClientWidth, kDpi)) +
           "\" data-height=\"" + std::to_string(Pixels(ClientHeight, kDpi)) + "\" data-touch=\"" +
           Escaped(TouchMedia()) + "\">";
}

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char ch : text) {
        switch (ch) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += ch;
        }
    }
    return escaped;
}

std::string Form1Style() {
    std::string css = "#Form1{width:" + Px(Pixels(ClientWidth, kDpi)) +
                      ";height:" + Px(Pixels(ClientHeight, kDpi)) +
                      ";font-size:" + Px(FontPixels(WindowFont, kDpi)) + "}\n";
    for (const Control& c : Controls) css += ControlStyle(c);
    // Measures the written lines' height in the window's font, whichever arrangement is shown.
    css += "#LineProbe{font-size:" + Px(FontPixels(WindowFont, kDpi)) + "}\n";
    css += "#Failure{font-size:" + Px(FontPixels(*FailureBox.font, kDpi)) + "}\n";
    return css + TouchStyle();
}

std::string ControlsMarkup() {
    std::string html;
    for (const Control& c : Controls) {
        switch (c.kind) {
            case Kind::Entry:
                html += Entry(c);
                break;
            case Kind::Button:
                html += Button(c);
                break;
            case Kind::Label:
                html += Label(c);
                break;
        }
        html += '\n';
    }
    return html;
}

std::string FailureDialogMarkup() {
    // A screen reader hears the title and the text from the live region
    // within, once, and not again from the heading and the paragraph, nor
    // from a name of the dialog, which some readers say as its focus enters.
    return "<dialog id=\"Failure\">\n<h1 id=\"FailureTitle\" "
           "aria-hidden=\"true\">" +
           Escaped(FailureBox.title) +
           "</h1>\n<p id=\"FailureText\" aria-hidden=\"true\"></p>\n"
           "<div id=\"FailureSaid\" aria-live=\"assertive\" aria-atomic=\"true\"></div>\n"
           "<button type=\"button\" id=\"FailureClose\">" +
           Escaped(FailureBox.close_caption) + "</button>\n</dialog>\n";
}

std::string LayoutJson() {
    constexpr const char* kinds[] = {"entry", "button", "label"};
    const auto string = [](std::string_view s) { return JsonString(std::string(s)); };
    std::string json = "{\"title\":" + string(Title) + ",\"width\":" + std::to_string(ClientWidth) +
                       ",\"height\":" + std::to_string(ClientHeight) + ",\"controls\":[";
    for (const Control& c : Controls) {
        if (&c != &Controls.front()) json += ",\n";
        json += "{\"name\":" + string(c.name) + ",\"kind\":" + string(kinds[int(c.kind)]) +
                ",\"caption\":" + string(c.caption) + ",\"left\":" + std::to_string(c.twips.left) +
                ",\"top\":" + std::to_string(c.twips.top) +
                ",\"width\":" + std::to_string(c.twips.width) +
                ",\"height\":" + std::to_string(c.twips.height) +
                ",\"points\":" + std::to_string(c.font->points) +
                ",\"tab\":" + std::to_string(c.tab_index) + ",\"for\":" + string(c.for_box) +
                ",\"description\":" + string(DescriptionOf(c.name)) + "}";
    }
    return json + "]}\n";
}

}  // namespace form1::web
