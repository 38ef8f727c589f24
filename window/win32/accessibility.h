// SPDX-License-Identifier: MIT
// What a screen reader is told of Form1: each entry box is named by its
// label's caption and described, each button by its caption, and every
// message of a click is spoken from the announcer, a live region.
#pragma once

#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <string>

// Annotates Form1's children (found by control id): the boxes' and buttons'
// names and descriptions, and the announcer as an assertive live region.
// Windows 7 and Wine refuse some or all of it; the controls then keep what
// Windows guesses for them, so refusals are not errors.
void AnnotateForScreenReaders(IAccPropServices& services, HWND window);
// Takes every annotation back; called as the window goes.
void ForgetAnnotations(IAccPropServices& services, HWND window);

// The same through Windows' own annotation service, where there is one.
void AnnotateForScreenReaders(HWND window);
void ForgetAnnotations(HWND window);

// A visible static of no size, without a tab stop, made after every control
// so that neither the tab order nor the names Windows guesses change.
HWND CreateAnnouncer(HWND window);

// Has screen readers speak the message at once, wherever the focus is:
// the announcer's text, then a live-region change, even for the same text as
// the last time. An empty message says nothing.
void Announce(HWND announcer, const std::string& message);
