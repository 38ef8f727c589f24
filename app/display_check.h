// SPDX-License-Identifier: MIT
#pragma once

// Where no display can be reached, Qt's platform plugins report it in
// English warnings and abort the program. Between these two calls such a
// failure is told instead in one Russian sentence, naming the display that
// was tried, and the program exits with status 1. Messages of a start that
// succeeds are passed on as Qt would have written them.
void CatchUnreachableDisplay();
void DisplayReached();
