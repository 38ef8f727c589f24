// SPDX-License-Identifier: MIT
// The module behind the page: Form1's written lines and what a click leads
// to, called from the page's script through two plain exported functions.
#include <emscripten.h>

#include <string>

#include "commands.h"
#include "effects_json.h"

namespace {

form1::OutputLines output;
form1::Announcements announcements;
calc::EntryTexts captured;
std::string effects;  // the last click's, read by the page before the next

// Asks the page for the text of each box; it hands each over through
// form1_entry_buffer.
EM_JS(void, AskForEntry, (const char* box, int field), { Module["captureEntry"](box, field); });

calc::EntryTexts CaptureEntries() {
    captured = {};
    AskForEntry("Text1", 0);
    AskForEntry("Text2", 1);
    AskForEntry("Text3", 2);
    AskForEntry("Text4", 3);
    return captured;
}

}  // namespace

extern "C" {

// Room for the text of a box (field 0 to 3: a1, d, n, an), size bytes of
// UTF-8 and the terminating null, which the page writes in.
EMSCRIPTEN_KEEPALIVE char* form1_entry_buffer(int field, int size) {
    std::string* texts[] = {&captured.a1, &captured.d, &captured.n, &captured.an};
    std::string& text = *texts[field];
    text.resize(static_cast<std::size_t>(size));
    return text.data();
}

// Runs the command of the button of that name, with a line height and a
// lowest visible y in the page's unscaled pixels; returns the effects as JSON.
EMSCRIPTEN_KEEPALIVE const char* form1_click(const char* button, int line_height, int bottom) {
    const form1::Control& control = form1::ControlNamed(button);
    form1::Effects result =
        form1::RunCommand(*control.command, CaptureEntries, output, {line_height, bottom});
    result.spoken = announcements.Next(form1::web::LiveRegionText(result.spoken));
    effects = form1::web::EffectsJson(result);
    return effects.c_str();
}

}  // extern "C"
