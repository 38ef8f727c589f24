// SPDX-License-Identifier: MIT
// What a screen reader is told of Form1's controls: each entry box is named
// by its label's caption and described, each button by its caption.
#pragma once

#include <windows.h>

// Names the child controls of Form1 (found by control id) through Windows'
// accessibility annotations. False when Windows offers no annotations.
bool NameControlsForScreenReaders(HWND form1);

// Takes the annotations back; called as the window goes.
void ForgetControlNames(HWND form1);
