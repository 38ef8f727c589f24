// SPDX-License-Identifier: MIT
#include "output_lines.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace form1 {

const WrittenLine* OutputLines::WriteLine(const calc::PrintLine& line, const Room& room) {
    const Point top_left = print_position_;
    // Far below every screen the position only has to keep from wrapping round.
    const std::int64_t next_y = std::int64_t{top_left.y} + room.line_height;
    print_position_ = {0, int(std::min<std::int64_t>(next_y, std::numeric_limits<int>::max()))};
    // Keeping lines that can never be seen would only make memory and
    // painting grow with every click.
    if (top_left.y >= room.bottom) return nullptr;
    lines_.push_back({top_left, calc::FormatPrintLine(line)});
    return &lines_.back();
}

std::vector<WrittenLine> OutputLines::ClearOutput() {
    print_position_ = {0, 0};
    return std::exchange(lines_, {});
}

std::span<const WrittenLine> OutputLines::LinesMeeting(int top, int bottom, int line_height) const {
    // Lines are kept top to bottom, so the ones to paint form one run.
    const auto first = std::partition_point(
        lines_.begin(), lines_.end(),
        [&](const WrittenLine& l) { return l.position.y + line_height <= top; });
    const auto last = std::partition_point(
        first, lines_.end(), [&](const WrittenLine& l) { return l.position.y <= bottom; });
    return {first, last};
}

}  // namespace form1
