// SPDX-License-Identifier: MIT
// The written lines of Form1 and its PrintPosition, without drawing them:
// each toolkit paints what is kept here. Positions are the window's pixels;
// each line also keeps its row, so that a new line height (the window moved
// to a screen of another DPI) puts every line where it would have been
// written at that height.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "calc/printed_lines.h"
#include "layout.h"

namespace form1 {

struct WrittenLine {
    int row;           // 0 for the first line below the top edge
    Point position;    // top-left of the first character: (0, row × line height)
    std::string text;  // UTF-8, as FormatPrintLine gives it
};

// Where lines go: the height of a line in the window font, and the lowest y
// that can ever come into sight.
struct Room {
    int line_height;
    int bottom;
    friend bool operator==(const Room&, const Room&) = default;
};

// The room of a window of that height, on screens of those heights, all in
// the window's own pixels. The window never scrolls and never moves its
// lines, so no line can come into sight below the bottom of the tallest
// screen, or of the window itself where it reaches lower.
Room RoomFor(int line_height, int window_height, std::span<const int> screen_heights);

class OutputLines {
public:
    // Writes the line at the PrintPosition and moves the PrintPosition to the
    // left edge one line lower. Returns the line when it is kept, nullptr when
    // it starts below room.bottom: the window never scrolls and never moves
    // its lines, so such a line can never be seen.
    const WrittenLine* WriteLine(const calc::PrintLine& line, const Room& room);

    // Forgets every line and returns the PrintPosition to the top-left
    // corner. Returns the lines erased.
    std::vector<WrittenLine> ClearOutput();

    // Moves every kept line, and the PrintPosition, to its row at the new
    // line height, and forgets the lines that now start below room.bottom.
    // WriteLine does the same when it is given a new height.
    void SetLineHeight(const Room& room);

    Point PrintPosition() const;
    // The kept lines, top to bottom.
    const std::vector<WrittenLine>& Lines() const { return lines_; }
    // The kept lines that reach into the rows from top to bottom (both
    // included): those to paint for an exposed part of the window.
    std::span<const WrittenLine> LinesMeeting(int top, int bottom, int line_height) const;

private:
    int next_row_ = 0;
    int line_height_ = 0;
    std::vector<WrittenLine> lines_;
};

// What a screen reader reads of the written lines: their texts, top to
// bottom, joined by line feeds.
std::string ReadableText(std::span<const WrittenLine> lines);
// The same with every line ended by a line feed, the last one too, for text
// interfaces that count a line's end as one of its characters.
std::string LineEndedText(std::span<const WrittenLine> lines);

}  // namespace form1
