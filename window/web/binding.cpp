// SPDX-License-Identifier: MIT
// The module behind the page: Form1's written lines and what a click leads
// to, called from the page's script through one plain exported function.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "commands.h"
#include "effects_json.h"
#include "fit.h"

namespace {

form1::OutputLines output;
form1::Announcements said;
std::string effects;  // the last click's, read by the page before the next

// The text of the box of that name, which the page hands over as a copy in
// the module's memory, UTF-8, for the module to free.
EM_JS(char*, EntryTextCopy, (const char* box), {
    const text = Module["entryText"](UTF8ToString(box));
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

std::string EntryText(std::string_view box) {
    const std::unique_ptr<char, decltype(&std::free)> copy(EntryTextCopy(std::string(box).c_str()),
                                                           &std::free);
    return copy.get();
}

}  // namespace

extern "C" {

// Runs the command of the button of that name. The page measures, in CSS
// pixels: the line height in the window's font at its own size, the view,
// and the screen. Returns the effects as JSON.
EMSCRIPTEN_KEEPALIVE const char* form1_click(const char* button, int line_height, int view_width,
                                             int view_height, int screen_width, int screen_height) {
    // The screen held either way up: the largest view the page can have.
    const double width = screen_width, height = screen_height;
    const int screens[] = {form1::WindowHeightIn({width, height}),
                           form1::WindowHeightIn({height, width})};
    const form1::Room room = form1::RoomFor(
        line_height, form1::WindowHeightIn({double(view_width), double(view_height)}), screens);
    form1::Effects result =
        form1::RunCommand(*form1::ControlNamed(button).command, EntryText, output, room, said);
    result.spoken = form1::web::LiveRegionText(result.spoken);
    effects = form1::web::EffectsJson(result);
    return effects.c_str();
}

}  // extern "C"
