// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "commands.h"
#include "output_area.h"

class QLabel;
class QLineEdit;
class QMessageBox;
class QWidget;

// What a screen reader needs beyond what Qt gives every widget: entry boxes
// named by their labels and described, the written lines as the output
// area's text, and what each click did, spoken at once.

// Makes the label the box's buddy, its caption the box's accessible name, and
// the box's description from the layout its accessible description.
void NameByLabel(QLabel* label, QLineEdit* box);

// Lets assistive technology read the output area's lines as its text, each
// ended by a line feed. Safe to call more than once.
void MakeOutputAreaReadable();

// Presents the failure's message box as a dialog, so that a braille
// display shows its text with its title, not its title alone.
void MakeFailureBoxReadable(QMessageBox* box);

// Tells assistive technology that the area's text changed by the lines a
// click wrote or erased.
void TellTextChanged(OutputArea* area, const form1::Effects& effects);

// Asks a screen reader to say the message at once, wherever the focus is;
// an empty message says nothing.
void Announce(QWidget* window, const std::string& message);
