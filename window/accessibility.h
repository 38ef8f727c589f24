// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "output_area.h"
#include "spoken_text.h"

class QLabel;
class QLineEdit;

// What a screen reader needs beyond what Qt gives every widget: entry boxes
// named by their labels, the written lines as the output area's text, and
// what each click did, spoken at once.

// Makes the label the box's buddy, its caption the box's accessible name, and
// EntryDescription the box's accessible description.
void NameByLabel(QLabel* label, QLineEdit* box);

// Lets assistive technology read the output area's lines as its text, each
// ended by a line feed. Safe to call more than once.
void MakeOutputAreaReadable();

// Tell assistive technology what changed: the last kept line was appended,
// or the lines given were erased.
void AnnounceLineWritten(OutputArea* area);
void AnnounceOutputCleared(OutputArea* area, const std::vector<OutputArea::WrittenLine>& erased);

// Asks a screen reader to say at once, wherever the focus is, what the click
// did: ClickMessage of the output's kept lines from first_new_line on.
void AnnounceClick(QWidget* window, Command command, const OutputArea& output,
                   std::size_t first_new_line);
