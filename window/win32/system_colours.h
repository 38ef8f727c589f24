// SPDX-License-Identifier: MIT
// Form1 draws only in the system's colours, and in the pairs the system
// makes: whatever lies on the 3D face (the window's background, the labels,
// the written lines, the failure box's message) is in the button text's
// colour, which a colour scheme sets to be read on that face. Windows'
// default for a static control, the window text's colour, belongs to the
// window's white, not to the face: in a scheme where the two differ it can
// be the face's own colour.
#pragma once

#include <windows.h>

// The answer to WM_CTLCOLORSTATIC for a static control on the 3D face.
inline LRESULT ButtonFaceColours(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}
