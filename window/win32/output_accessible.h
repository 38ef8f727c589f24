// SPDX-License-Identifier: MIT
// The written lines as screen readers read them: one static text object,
// read-only and never focused, named by the kept lines, top to bottom. Its
// parent, place, navigation and hit testing are Windows' standard object's.
// (Its interface is named by __uuidof(IAccessible): MinGW-w64's liboleacc.a
// supplies a wrong IID_IAccessible.)
#pragma once

#include <windows.h>
// after windows.h
#include <oleacc.h>

#include "output_lines.h"

// The object for the output area's client, holding one reference; nullptr
// when Windows makes no standard object. The lines must outlive it or be cut
// off first.
IAccessible* CreateOutputAccessible(HWND output_area, const form1::OutputLines& lines);

// As the window goes: every later call from a screen reader fails, and
// clients in other processes lose the object; then releases it.
void DisconnectOutputAccessible(IAccessible* object);
