// SPDX-License-Identifier: MIT
#include "markup.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "commands.h"
#include "effects_json.h"
#include "fit.h"
#include "layout.h"
#include "touch_arrangement.h"

namespace form1::web {

namespace {

constexpr int kDpi = DesignDpi;  // CSS pixels are pixels at the design DPI

std::string Px(int pixels) {
    return std::to_string(pixels) + "px";
}

// A length of the window as drawn at its fit scale: so many of its pixels,
// each var(--px) long (Form1Style).
std::string Scaled(int pixels) {
    return "calc(" + std::to_string(pixels) + "*var(--px))";
}

// A number as CSS writes it: no trailing zeros.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Pixels of the default font size: a length that grows with the user's own.
std::string Rem(double pixels) {
    return Number(pixels / 16) + "rem";
}

// The largest length of two decimals below this one, and below what an
// engine may measure a view of this length as: a media query's bound that
// leaves the length itself out. Chromium compares a zoomed view a unit of its
// layout, 1/64 pixel, short (726.651 pixels for 726.667 at 150 %).
std::string Below(double pixels) {
    constexpr double kLayoutUnit = 1.0 / 64;
    const long hundredths = std::lround(std::ceil((pixels - kLayoutUnit) * 100)) - 1;
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%02ldpx", hundredths / 100, hundredths % 100);
    return text;
}

std::string ControlStyle(const Control& c) {
    const Rect px = Pixels(c.twips, kDpi);
    return "#" + std::string(c.name) + "{left:" + Scaled(px.left) + ";top:" + Scaled(px.top) +
           ";width:" + Scaled(px.width) + ";height:" + Scaled(px.height) +
           ";font-size:" + Scaled(FontPixels(*c.font, kDpi)) + "}\n";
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
                      ";font-size:var(--text);grid-area:" + std::to_string(row + 1);
    const std::string label_width = Number(LabelEms) + "em";
    switch (c.kind) {
        case Kind::Label:
            css += "/1/auto/3;justify-self:start;width:" + label_width +
                   ";display:flex;align-items:center";
            break;
        case Kind::Entry:
            css += "/1/auto/3;width:auto;margin-left:calc(" + label_width + " + " + Px(GapPixels) +
                   ")";
            break;
        case Kind::Button:
            css += second ? "/2;width:auto" : "/1;width:auto";
            break;
    }
    return css + "}\n";
}

// The arrangement's text: on a desktop it follows the view's width within
// bounds, all in proportion to the default font size; on a phone it is
// the phone's size.
std::string TouchText() {
    using namespace touch;
    const std::string grown = "calc(" + Rem(TextPixels) + " + (100vw - " + Px(RampFrom) + ")/" +
                              std::to_string(RampPer) + ")";
    return "#Form1{--text:clamp(" + Rem(TextPixels) + "," + grown + "," + Rem(LargeTextPixels) +
           ")}\n@media (pointer:coarse){#Form1{--text:" + Rem(TextPixels) + "}}\n";
}

std::string TouchStyle() {
    using namespace touch;
    std::string css = TouchText() + "@media " + TouchMedia() + "{\n";
    // The page scrolls up and down to its lines, never sideways.
    css += "html,body{height:auto;overflow-x:hidden;overflow-y:auto}\n";
    css +=
        "#Form1{position:static;width:auto;height:auto;display:grid;"
        "grid-template-columns:1fr 1fr;gap:" +
        Px(GapPixels) + ";padding:" + Px(GapPixels) + ";font-size:var(--text)}\n";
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
    // The message box fits the view, a phone's on its side too: its title,
    // text and button in sight at once, and nothing to scroll within it.
    const std::string margins = Px(2 * GapPixels);
    css += "#Failure{font-size:var(--text);box-sizing:border-box;max-width:calc(100vw - " +
           margins + ");max-height:calc(100% - " + margins + ");padding:" + margins + "}\n";
    css += "#Failure h1{margin:0 0 " + Px(GapPixels) + "}\n#Failure p{margin:" + Px(GapPixels) +
           " 0}\n";
    css +=
        "#Failure button{min-height:" + Px(TargetPixels) + ";min-width:" + Px(TargetPixels) + "}\n";
    return css + "}\n";
}

}  // namespace

std::string TouchMedia() {
    const Size smallest = SmallestWindowView();
    // A desktop browser zoomed so far that the window, merely scaled, would
    // not be enlarged.
    const std::string zoomed = "(min-resolution:" + Number(touch::ZoomedPixelRatio) +
                               "dppx) and (not (pointer:coarse)) and ";
    const double width = Pixels(ClientWidth, kDpi), height = Pixels(ClientHeight, kDpi);
    return "(max-width:" + Below(smallest.width) + "),(max-height:" + Below(smallest.height) +
           ")," + zoomed + "(max-width:" + Below(width) + ")," + zoomed +
           "(max-height:" + Below(height) + ")";
}

std::string Form1Tag() {
    return "<div id=\"Form1\" data-touch=\"" + Escaped(TouchMedia()) + "\">";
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
    const int width = Pixels(ClientWidth, kDpi), height = Pixels(ClientHeight, kDpi);
    // One pixel of the window at its fit scale (FitScale): the window's
    // size in the view, and never more than a pixel of the view. Worked out
    // per thousand pixels, as an engine may round the length of one pixel to
    // its own units before multiplying it; and exactly a pixel wherever the
    // window fits, where a view's width may come out a hair under its own.
    const auto fit = [&](const char* vw, const char* vh) {
        return "#Form1{--px:calc(min(1000px,100000" + std::string(vw) + "/" +
               std::to_string(width) + ",100000" + vh + "/" + std::to_string(height) + ")/1000)}\n";
    };
    std::string css = fit("vw", "vh") + "@supports (height:1dvh){" + fit("dvw", "dvh") + "}\n" +
                      "@media (min-width:" + Px(width) + ") and (min-height:" + Px(height) +
                      "){#Form1{--px:1px}}\n#Form1{width:" + Scaled(width) +
                      ";height:" + Scaled(height) +
                      ";font-size:" + Scaled(FontPixels(WindowFont, kDpi)) + "}\n";
    for (const Control& c : Controls) css += ControlStyle(c);
    // Measures the written lines' height in the window's font at its own
    // size, whichever arrangement is shown.
    css += "#LineProbe{font-size:" + Px(FontPixels(WindowFont, kDpi)) + "}\n";
    css += "#Failure{font-size:" + Px(FontPixels(*FailureBox.font, kDpi)) + "}\n";
    return css + TouchStyle();
}

namespace {

std::string ControlMarkup(const Control& c) {
    switch (c.kind) {
        case Kind::Entry:
            return Entry(c);
        case Kind::Button:
            return Button(c);
        case Kind::Label:
            return Label(c);
    }
    return {};
}

}  // namespace

std::string ControlsMarkup() {
    // The browser's Tab follows the markup's order, and reading the page
    // reads each label with its box.
    std::string html;
    for (const Control* c : CreationOrder()) html += ControlMarkup(*c) + "\n";
    return html;
}

std::string FailureDialogMarkup() {
    // Named by its title and described by its text, as a screen reader says
    // a dialog the focus enters; both stay in sight for browse mode. It takes
    // the focus itself first (the glue), which a screen reader announces
    // even where the control the focus comes from has gone from its view.
    return "<dialog id=\"Failure\" tabindex=\"-1\" aria-labelledby=\"FailureTitle\" "
           "aria-describedby=\"FailureText\">\n<h1 id=\"FailureTitle\">" +
           Escaped(FailureBox.title) +
           "</h1>\n<p id=\"FailureText\"></p>\n"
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
