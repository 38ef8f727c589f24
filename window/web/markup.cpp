// SPDX-License-Identifier: MIT
#include "markup.h"

#include <string_view>

#include "commands.h"
#include "effects_json.h"
#include "layout.h"

namespace form1::web {

namespace {

constexpr int kDpi = DesignDpi;  // CSS pixels are pixels at the design DPI

std::string Px(int pixels) {
    return std::to_string(pixels) + "px";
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
    return "<label for=\"" + std::string(c.names) + "\" id=\"" + std::string(c.name) + "\">" +
           Escaped(c.caption) + "</label>";
}

}  // namespace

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
    return css + "#Failure{font-size:" + Px(FontPixels(*FailureBox.font, kDpi)) + "}\n";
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
    return "<dialog id=\"Failure\" role=\"alertdialog\" aria-labelledby=\"FailureTitle\" "
           "aria-describedby=\"FailureText\">\n<h1 id=\"FailureTitle\">" +
           Escaped(FailureBox.title) +
           "</h1>\n<p id=\"FailureText\"></p>\n<button type=\"button\" id=\"FailureClose\">" +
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
                ",\"tab\":" + std::to_string(c.tab_index) + ",\"names\":" + string(c.names) +
                ",\"description\":" + string(DescriptionOf(c.name)) + "}";
    }
    return json + "]}\n";
}

}  // namespace form1::web
