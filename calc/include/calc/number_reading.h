// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string_view>

namespace calc {

// A value beyond the range of a double. The message is Russian and can be
// shown to the user as it stands.
class OutOfRange : public std::range_error {
public:
    using std::range_error::range_error;
};

// Reads the longest leading number of an entry text, after removing every
// blank, tab and line feed; a text without one reads as 0. The point is the
// only decimal separator, whatever the locale. The result is correctly
// rounded; a number beyond the largest double throws OutOfRange.
double NumberFromText(std::string_view text);

}  // namespace calc
