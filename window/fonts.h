// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

// The face for every text of the window: the designed one where installed,
// else the first sans-serif face that shows Cyrillic and is narrow enough for
// the captions.
QString ChooseFace();

// Sizes are in the layout's own 96-dots-per-inch pixels, so the text keeps
// its proportion to the controls whatever DPI the display reports.
QFont WindowFont();  // 24 pt
QFont SmallFont();   // 18 pt
