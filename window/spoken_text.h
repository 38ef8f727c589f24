// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a screen reader says of the window beyond the captions: a word on each
// entry box, and what each click did. Standard library only, UTF-8.

// The six buttons by what they do: Command1 ("an") to Command6 ("Правило ввода").
enum class Command { Term, Sum, EraseLines, EmptyBoxes, AuthorCredit, InputRule };

// Said of an entry box ("Text1" to "Text4") after its name; empty for other names.
std::string EntryDescription(std::string_view box);

// The message for a click that did its work, given the lines it wrote that
// the window kept. A line below the bottom of every screen is not kept, so is
// not spoken; empty means there is nothing to say.
std::string ClickMessage(Command command, const std::vector<std::string>& kept_lines);
