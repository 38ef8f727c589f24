// SPDX-License-Identifier: MIT
// The child control made for the layout table's row i has the id kFirstId + i.
// Ids start above IDOK and IDCANCEL, which Windows sends for Enter and Escape.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "layout.h"

constexpr int kFirstControlId = 100;
// Made after the table's controls, in this order: the announcer, which
// screen readers speak from, and the output area, lowest of all.
constexpr int kAnnouncerId = kFirstControlId + int(form1::Controls.size());
constexpr int kOutputAreaId = kAnnouncerId + 1;

inline HWND ControlOf(HWND window, std::size_t row) {
    return GetDlgItem(window, kFirstControlId + int(row));
}

inline HWND ControlNamed(HWND window, std::string_view name) {
    for (std::size_t row = 0; row < form1::Controls.size(); ++row)
        if (form1::Controls[row].name == name) return ControlOf(window, row);
    return nullptr;
}
