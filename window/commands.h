// SPDX-License-Identifier: MIT
// What a click on one of Form1's buttons leads to, for any toolkit: the
// front end hands over the boxes' texts when asked, then carries out the effects.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/term_and_sum.h"
#include "layout.h"
#include "output_lines.h"

namespace form1 {

struct Effects {
    // Not empty when the command failed: show this message (Russian, UTF-8)
    // in the failure box (layout.h). Nothing else has happened then.
    std::string failure;
    bool output_cleared = false;       // repaint the whole area
    std::vector<WrittenLine> erased;   // what it held
    bool entries_cleared = false;      // empty the boxes: ClearEntries
    std::vector<WrittenLine> written;  // the kept lines just written: paint them
    // What a screen reader is told, at once, wherever the focus is; empty: nothing.
    std::string spoken;
};

// The text of the entry box of that name, as the user has left it.
using EntryTextOf = std::function<std::string(std::string_view box)>;

// The boxes' texts at the moment of a click, each box read once.
calc::EntryTexts CaptureEntries(const EntryTextOf& text_of);

// Empties every entry box, in the order of EntryBoxes.
void ClearEntries(const std::function<void(std::string_view box)>& clear);

// What a screen reader is told. A reader may drop a message equal to the one
// it spoke last, even when something else was shown in between, so every
// other repeat ends in an invisible no-break space (RepeatMark) and each
// click's message is heard.
class Announcements {
public:
    // The message to hand over; an empty message stays empty.
    std::string Next(const std::string& message);

private:
    std::string last_;
};
inline constexpr std::string_view RepeatMark = "\u00A0";

// Runs the command on the written lines. text_of is asked for the boxes'
// texts at the moment of the click, and only by the two calculations; what
// is to be spoken is marked by said as a repeat where it is one.
Effects RunCommand(Command command, const EntryTextOf& text_of, OutputLines& output,
                   const Room& room, Announcements& said);

// What a screen reader is told after the service buttons that write nothing.
extern const std::string OutputClearedMessage;
extern const std::string EntriesClearedMessage;

// Every message a calculation can fail with: one for each box whose number
// is out of range, one for each quantity whose computation overflows.
std::vector<std::string> FailureMessages();

// Every text the program draws itself, one a line: the window's title and
// captions, the fixed texts of the written lines, the failure box and its
// messages. Numbers are written with the characters a pupil types.
std::string DrawnTexts();

// What a pupil may type and expect to see drawn: every printable ASCII
// character and the Russian alphabet, and the no-break space of a repeat.
std::string TypedCharacters();

}  // namespace form1
