// SPDX-License-Identifier: MIT
// What a click on one of Form1's buttons leads to, for any toolkit: the
// front end captures the entry texts when asked, then carries out the effects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/term_and_sum.h"
#include "layout.h"
#include "output_lines.h"

namespace form1 {

struct Effects {
    // Not empty when the command failed: show this message (Russian, UTF-8).
    // Nothing else has happened then.
    std::string failure;
    bool output_cleared = false;       // repaint the whole area
    std::vector<WrittenLine> erased;   // what it held
    bool entries_cleared = false;      // set Text1 to Text4 to "", in this order
    std::vector<WrittenLine> written;  // the kept lines just written: paint them
    // What a screen reader is told, at once, wherever the focus is; empty: nothing.
    std::string spoken;
};

// Runs the command on the written lines. capture() gives the entry texts at
// the moment of the click; only the two calculations call it.
Effects RunCommand(Command command, const std::function<calc::EntryTexts()>& capture,
                   OutputLines& output, const Room& room);

// What a screen reader is told after the service buttons that write nothing.
extern const std::string OutputClearedMessage;
extern const std::string EntriesClearedMessage;

// The message box that shows a failure: its title and its one button.
extern const std::string FailureTitle;
extern const std::string FailureCloseCaption;

// Messages for a screen reader that drops a message equal to the one it
// spoke last, even when something else was shown in between: every other
// repeat ends in an invisible no-break space, so that each is spoken.
class Announcements {
public:
    // The message to hand over; an empty message stays empty.
    std::string Next(const std::string& message);

private:
    std::string last_;
};

}  // namespace form1
