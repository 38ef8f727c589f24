// SPDX-License-Identifier: MIT
#include "output_lines.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace form1 {

namespace {

// Far below every screen a position only has to keep from wrapping round.
int RowTop(int row, int line_height) {
    return int(
        std::min<std::int64_t>(std::int64_t{row} * line_height, std::numeric_limits<int>::max()));
}

}  // namespace

Room RoomFor(int line_height, int window_height, std::span<const int> screen_heights) {
    int bottom = window_height;
    for (const int height : screen_heights) bottom = std::max(bottom, height);
    return {line_height, bottom};
}

const WrittenLine* OutputLines::WriteLine(const calc::PrintLine& line, const Room& room) {
    if (room.line_height != line_height_) SetLineHeight(room);
    const int row = next_row_;
    const int top = RowTop(row, line_height_);
    next_row_ = row < std::numeric_limits<int>::max() ? row + 1 : row;
    // Keeping lines that can never be seen would only make memory and
    // painting grow with every click.
    if (top >= room.bottom) return nullptr;
    lines_.push_back({row, {0, top}, calc::FormatPrintLine(line)});
    return &lines_.back();
}

void OutputLines::SetLineHeight(const Room& room) {
    line_height_ = room.line_height;
    for (WrittenLine& line : lines_) line.position = {0, RowTop(line.row, line_height_)};
    std::erase_if(lines_, [&](const WrittenLine& l) { return l.position.y >= room.bottom; });
}

std::vector<WrittenLine> OutputLines::ClearOutput() {
    next_row_ = 0;
    return std::exchange(lines_, {});
}

Point OutputLines::PrintPosition() const {
    return {0, RowTop(next_row_, line_height_)};
}

std::span<const WrittenLine> OutputLines::LinesMeeting(int top, int bottom, int line_height) const {
    // Lines are kept top to bottom, so the ones to paint form one run. (Made
    // from a pointer and a count: not every standard library has span's
    // iterator-pair constructor yet.)
    const auto first = std::partition_point(
        lines_.begin(), lines_.end(),
        [&](const WrittenLine& l) { return l.position.y + line_height <= top; });
    const auto last = std::partition_point(
        first, lines_.end(), [&](const WrittenLine& l) { return l.position.y <= bottom; });
    return {lines_.data() + (first - lines_.begin()), std::size_t(last - first)};
}

std::string ReadableText(std::span<const WrittenLine> lines) {
    std::string text;
    for (const WrittenLine& line : lines) {
        if (&line != &lines.front()) text += '\n';
        text += line.text;
    }
    return text;
}

std::string LineEndedText(std::span<const WrittenLine> lines) {
    return lines.empty() ? std::string() : ReadableText(lines) + '\n';
}

}  // namespace form1
