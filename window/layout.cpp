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

std::vector<const Control*> TabOrder() {
    std::vector<const Control*> order;
    for (const Control& c : Controls)
        if (TakesFocus(c)) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->tab_index < b->tab_index;
    });
    return order;
}

const Control& FirstFocus() {
    return *TabOrder().front();
}

const Control* LabelOf(std::string_view box) {
    const auto found = std::find_if(Controls.begin(), Controls.end(),
                                    [&](const Control& c) { return c.for_box == box; });
    return found != Controls.end() ? &*found : nullptr;
}

std::string_view DescriptionOf(std::string_view box) {
    for (const Description& d : EntryDescriptions)
        if (d.box == box) return d.text;
    return {};
}

}  // namespace form1
