// SPDX-License-Identifier: MIT
#include "layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace form1 {

const Control& ControlNamed(std::string_view name) {
    // Linear search over the fourteen rows; a name not in the table throws out_of_range with that
    // name in its message.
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
    // stable_sort keeps the table's order among equal tab indexes. Labels were already left out
    // above.
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->tab_index < b->tab_index;
    });
    return order;
}

std::vector<const Control*> CreationOrder() {
    std::vector<const Control*> order;
    const auto made = [&](const Control& c) {
        return std::find(order.begin(), order.end(), &c) != order.end();
    };
    // With this table the order begins Label1, Text1, Command1, Label2, Text2, Label3, Text3.
    for (const Control* c : TabOrder()) {
        if (const Control* label = LabelOf(c->name)) order.push_back(label);
        order.push_back(c);
    }
    // Labels already placed before their boxes are skipped here, so no control appears twice.
    for (const Control& c : Controls)
        if (!made(c)) order.push_back(&c);
    return order;
}

const Control& FirstFocus() {
    return *TabOrder().front();
}

const Control* LabelOf(std::string_view box) {
    // The first row in table order whose for_box equals the name.
    const auto found = std::find_if(Controls.begin(), Controls.end(),
                                    [&](const Control& c) { return c.for_box == box; });
    return found != Controls.end() ? &*found : nullptr;
}

std::string_view DescriptionOf(std::string_view box) {
    for (const Description& d : EntryDescriptions)
        if (d.box == box) return d.text;
    // An empty view when no description has that box.
    return {};
}

}  // namespace form1
