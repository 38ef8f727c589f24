// SPDX-License-Identifier: MIT
// Form1's output area: a child window over the whole client area, lowest of
// Form1's children so that the controls stay on top of the written text. It
// keeps the written lines, paints them in the font it is given (WM_SETFONT),
// draws the focus ring round an entry box, and gives screen readers the
// lines' text as one object.
#pragma once

#include <windows.h>

#include "commands.h"
#include "output_lines.h"

// Made after every other child of Form1, which puts it below them all.
HWND CreateOutputArea(HWND window);

form1::OutputLines& WrittenLines(HWND output_area);

// The height of a line in the area's font.
int LineHeight(HWND output_area);

// Repaints what a command changed, and tells screen readers that the lines'
// text changed when it did.
void ShowEffects(HWND output_area, const form1::Effects& effects);

// A box shows its focus by more than its caret: a ring of that many pixels in
// the button text's colour, round the box, on the face between it and its
// neighbours. One box at a time; HideFocusRing takes it from that box only.
void ShowFocusRing(HWND output_area, HWND box, int pixels);
void HideFocusRing(HWND output_area, HWND box);

// Repaints every line, after a new line height moved them; text_changed when
// lines were forgotten meanwhile.
void ShowMovedLines(HWND output_area, bool text_changed);
