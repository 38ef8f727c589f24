// SPDX-License-Identifier: MIT
// The message box a failed calculation opens: a dialog of the program's own,
// since Windows' MessageBox would caption its button in the system's language
// and draw it in the system's font. It says the message beside a warning
// icon, in the layout's failure box font, with the one button «Закрыть».
#pragma once

#include <windows.h>

#include <string>

// Shows the box, modal, owned by the window, at the window's DPI, and returns
// once it is closed: by its button, Enter, Escape or its close box.
void ShowFailureBox(HWND owner, const std::string& message, int dpi);
