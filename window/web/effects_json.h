// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "commands.h"

namespace form1::web {

// The effects of a click as the page's script reads them (JSON):
// {"failure": text, "outputCleared": bool, "entriesCleared": bool,
//  "written": [{"row": int, "x": int, "y": int, "text": text}, ...], "spoken": text}
std::string EffectsJson(const Effects& effects);

// A JSON string literal of UTF-8 text, quotes included.
std::string JsonString(const std::string& text);

}  // namespace form1::web
