// SPDX-License-Identifier: MIT
#include "touch_arrangement.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <vector>

#include "layout.h"

using namespace form1;

TEST(TouchLayout, RowsFromTheTopEveryControlOnceEachBoxBesideItsLabel) {
    std::vector<std::pair<std::string_view, std::string_view>> rows;
    for (const touch::Row& row : touch::Rows) rows.emplace_back(row.first, row.second);
    const std::vector<std::pair<std::string_view, std::string_view>> expected = {
        {"Label1", "Text1"},      {"Label2", "Text2"},      {"Label3", "Text3"},
        {"Label4", "Text4"},      {"Command1", "Command2"}, {"Command3", "Command4"},
        {"Command5", "Command6"},
    };
    EXPECT_EQ(rows, expected);
    std::map<std::string_view, int> seen;
    for (const auto& [first, second] : rows) {
        ++seen[first];
        ++seen[second];
    }
    for (const Control& c : Controls) EXPECT_EQ(seen[c.name], 1) << c.name;
    EXPECT_GE(touch::TargetPixels, 44);
}
