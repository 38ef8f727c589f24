// SPDX-License-Identifier: MIT
#include "layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace form1 {

const Control& ControlNamed(std::string_view name) {
    const auto found = std::find_if(Controls.begin(), Controls.end(),
                                    [&](const Control& c) { return c.name == name; });
    if (found == Controls.end())
        throw std::out_of_range("Form1 has no control " + std::string(name));
    return *found;
}

const Control* LabelOf(std::string_view box) {
    const auto found = std::find_if(Controls.begin(), Controls.end(),
                                    [&](const Control& c) { return c.names == box; });
    return found != Controls.end() ? &*found : nullptr;
}

std::string_view DescriptionOf(std::string_view box) {
    for (const Description& d : EntryDescriptions)
        if (d.box == box) return d.text;
    return {};
}

}  // namespace form1
