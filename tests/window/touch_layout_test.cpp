// SPDX-License-Identifier: MIT
#include "touch_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "layout.h"

using namespace form1;

TEST(TouchLayout, EveryControlOnceEachBoxBesideItsLabelButtonsInPairs) {
    std::map<std::string_view, int> rows;
    for (std::size_t row = 0; row < touch::Rows.size(); ++row)
        for (const std::string_view name : {touch::Rows[row].first, touch::Rows[row].second})
            EXPECT_TRUE(rows.emplace(name, int(row)).second) << name << " twice";
    for (const Control& c : Controls) {
        ASSERT_TRUE(rows.count(c.name)) << c.name << " missing on a touch screen";
        if (c.kind == Kind::Label) {
            EXPECT_EQ(rows.at(c.names), rows.at(c.name)) << c.name;
        }
    }
    for (const touch::Row& row : touch::Rows) {
        const Control& first = ControlNamed(row.first);
        const Control& second = ControlNamed(row.second);
        if (first.kind == Kind::Label) {
            EXPECT_EQ(first.names, row.second);
        } else {
            EXPECT_EQ((first.kind == Kind::Button) + (second.kind == Kind::Button), 2);
        }
    }
}

TEST(TouchLayout, TheWindowIsDrawnWhileItsSmallestTextStaysAtSixteenPixels) {
    // The small font, 18 pt, is 24 pixels: the window may shrink to 2/3.
    EXPECT_EQ(touch::SmallestTextPixels(), 24);
    EXPECT_DOUBLE_EQ(touch::SmallestWindowView().width, 1090.0 * 2 / 3);
    EXPECT_DOUBLE_EQ(touch::SmallestWindowView().height, 512.0);
    EXPECT_GE(touch::TextPixels, touch::MinTextPixels);
    EXPECT_GE(touch::TargetPixels, 44);
}
