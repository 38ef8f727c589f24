// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "commands.h"

namespace form1::web {

// The effects of a click as the page's script reads them (JSON):
// {"failure": text, "outputCleared": bool, "entriesCleared": [box name, ...],
//  "written": [{"x": int, "y": int, "text": text}, ...], "spoken": text}
std::string EffectsJson(const Effects& effects);

// What the page's live region is given to say: each line with single blanks
// and none at its ends, a repeat's mark kept at the end. Chromium now and
// then counts a new text's blanks before collapsing them, and a screen
// reader then cuts its end off; blanks are not spoken, so nothing is lost.
std::string LiveRegionText(std::string_view message);

// A JSON string literal of UTF-8 text, quotes included.
std::string JsonString(const std::string& text);

}  // namespace form1::web
