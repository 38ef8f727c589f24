// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "commands.h"

namespace form1::web {

// The effects of a click as the page's script reads them (JSON):
// {"failure": text, "outputCleared": bool, "entriesCleared": bool,
//  "written": [{"row": int, "x": int, "y": int, "text": text}, ...], "spoken": text}
std::string EffectsJson(const Effects& effects);

// What the page's live region is given to say: each line with single blanks
// and none at its ends. Chromium tells a screen reader the region's new text
// with its blanks collapsed, as HTML shows them, and now and then counts it
// before collapsing, so that Orca cut the end off "…равен:  29 " and said
// "…равен: 2". Blanks are not spoken: nothing a pupil hears is lost.
std::string LiveRegionText(std::string_view message);

// A JSON string literal of UTF-8 text, quotes included.
std::string JsonString(const std::string& text);

}  // namespace form1::web
