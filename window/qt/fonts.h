// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

#include "layout.h"

// A font of the layout in the face for every text of the window: the
// designed one where installed, else the first sans-serif face that shows
// Cyrillic and is narrow enough for the captions. Its size is in Qt's
// logical pixels for the window drawn at `dpi` (24 pt is 32 px at the design
// DPI), so the text keeps its proportion to the controls; Qt scales both
// together for the display.
QFont QtFont(const form1::Font& font, int dpi);
