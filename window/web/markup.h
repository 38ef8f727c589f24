// SPDX-License-Identifier: MIT
// Form1 written as HTML and CSS from the layout table, at build time, so that
// the browser draws the window before the WebAssembly has been compiled.
#pragma once

#include <string>
#include <string_view>

namespace form1::web {

// The style of Form1, of each control and of the failure box: places,
// sizes and fonts' sizes in the window's pixels at the design DPI (15 twips
// a pixel), each scaled by the window's fit to the view (FitScale), and,
// within TouchMedia(), the same controls arranged for a touch screen.
std::string Form1Style();

// The media query of the views where the page shows the touch arrangement
// (touch::ArrangementFor).
std::string TouchMedia();

// Form1's opening tag, holding TouchMedia() for the glue; the style applies
// it by itself.
std::string Form1Tag();

// The fourteen controls in tab order, each label just before the box it
// names, each with the id of its name: boxes described for screen readers,
// labels for their boxes, buttons that submit nothing. The first box has the
// focus at start.
std::string ControlsMarkup();

// The message box a failure opens: named by its title, described by its
// text, with its one button.
std::string FailureDialogMarkup();

// The layout table as data (JSON), for the page's tests to check the page
// against: the window's size, and each control's name, kind, caption, place
// and size in twips, font size in points, tab index, the box it names and its
// description.
std::string LayoutJson();

// Text for HTML, in an element or an attribute's double quotes.
std::string Escaped(std::string_view text);

}  // namespace form1::web
