// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "output_area.h"

class QLabel;
class QLineEdit;

// What a screen reader needs beyond what Qt gives every widget: entry boxes
// named by their labels, and the written lines as the output area's text.

// Makes the label the box's buddy and its caption the box's accessible name.
void NameByLabel(QLabel* label, QLineEdit* box);

// Lets assistive technology read the output area's lines as its text, each
// ended by a line feed. Safe to call more than once.
void MakeOutputAreaReadable();

// Tell assistive technology what changed: the last kept line was appended,
// or the lines given were erased.
void AnnounceLineWritten(OutputArea* area);
void AnnounceOutputCleared(OutputArea* area, const std::vector<OutputArea::WrittenLine>& erased);
