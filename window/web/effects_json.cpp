// SPDX-License-Identifier: MIT
#include "effects_json.h"

#include <cstdio>

namespace form1::web {

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            json += '\\';
            json += ch;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += ch;  // UTF-8 passes as it is
        }
    }
    return json + "\"";
}

std::string LiveRegionText(std::string_view message) {
    // A repeat's mark stays at the very end, right after the last word.
    const bool repeat = message.ends_with(RepeatMark);
    if (repeat) message.remove_suffix(RepeatMark.size());
    std::string text;
    bool blank_pending = false;
    for (const char ch : message) {
        if (ch == ' ') {
            blank_pending = true;
            continue;
        }
        const bool line_start = text.empty() || text.back() == '\n';
        if (blank_pending && !line_start && ch != '\n') text += ' ';
        blank_pending = false;
        text += ch;
    }
    return repeat ? text + std::string(RepeatMark) : text;
}

namespace {

// The boxes to empty, in the order they are emptied.
std::string ClearedBoxesJson(const Effects& effects) {
    std::string json = "[";
    if (effects.entries_cleared)
        ClearEntries([&](std::string_view box) {
            if (json.size() > 1) json += ',';
            json += JsonString(std::string(box));
        });
    return json + "]";
}

}  // namespace

std::string EffectsJson(const Effects& effects) {
    std::string json = "{\"failure\":" + JsonString(effects.failure) +
                       ",\"outputCleared\":" + (effects.output_cleared ? "true" : "false") +
                       ",\"entriesCleared\":" + ClearedBoxesJson(effects) + ",\"written\":[";
    for (const WrittenLine& line : effects.written) {
        if (&line != &effects.written.front()) json += ',';
        json += "{\"x\":" + std::to_string(line.position.x) +
                ",\"y\":" + std::to_string(line.position.y) + ",\"text\":" + JsonString(line.text) +
                "}";
    }
    return json + "],\"spoken\":" + JsonString(effects.spoken) + "}";
}

}  // namespace form1::web
