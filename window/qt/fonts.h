// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

#include "layout.h"

// The face for every text of the window: the designed one where installed,
// else the first sans-serif face that shows Cyrillic and is narrow enough for
// the captions.
QString ChooseFace();

// A font of the layout in that face. Sizes are in the layout's own pixels at
// the design DPI (24 pt is 32 px), so the text keeps its proportion
// to the controls whatever DPI the display reports; Qt scales both together.
QFont QtFont(const form1::Font& font);
