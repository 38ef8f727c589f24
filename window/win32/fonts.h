// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "layout.h"

// A font of the layout at a display's DPI; the caller deletes it.
HFONT MakeFont(const form1::Font& font, int dpi);
