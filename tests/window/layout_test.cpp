// SPDX-License-Identifier: MIT
#include "layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "expected_texts.h"

using namespace form1;

TEST(Layout, TabOrderPassesOverTheLabelsAndStartsAtText1) {
    std::vector<std::string_view> focus;
    for (const Control* c : TabOrder()) focus.push_back(c->name);
    const std::vector<std::string_view> expected = {"Text1",    "Command1", "Text2",    "Text3",
                                                    "Command2", "Text4",    "Command3", "Command4",
                                                    "Command5", "Command6"};
    EXPECT_EQ(focus, expected);
    EXPECT_EQ(FirstFocus().name, "Text1");
}

TEST(Layout, ControlsAreMadeInTabOrderEachLabelJustBeforeItsBox) {
    std::vector<std::string_view> made;
    for (const Control* c : CreationOrder()) made.push_back(c->name);
    const std::vector<std::string_view> expected = {
        "Label1",   "Text1",  "Command1", "Label2",   "Text2",    "Label3",   "Text3",
        "Command2", "Label4", "Text4",    "Command3", "Command4", "Command5", "Command6"};
    EXPECT_EQ(made, expected);
}

TEST(Layout, EntryBoxesInTheOrderOfTheirQuantities) {
    EXPECT_EQ(EntryBoxes, (std::array<std::string_view, 4>{"Text1", "Text2", "Text3", "Text4"}));
    for (const std::string_view box : EntryBoxes) EXPECT_EQ(ControlNamed(box).kind, Kind::Entry);
}

TEST(Layout, TheFailureBoxSpeaksRussianInTheSmallFont) {
    EXPECT_EQ(FailureBox.title, expected::failure_title);
    EXPECT_EQ(FailureBox.close_caption, expected::failure_close);
    EXPECT_EQ(FailureBox.font, &SmallFont);
}

TEST(Layout, EachButtonRunsItsCommandAndEachBoxHasOneLabel) {
    const struct {
        const char* button;
        Command command;
    } buttons[] = {
        {"Command1", Command::Term},         {"Command2", Command::Sum},
        {"Command3", Command::ClearOutput},  {"Command4", Command::ClearEntries},
        {"Command5", Command::AuthorCredit}, {"Command6", Command::InputRule},
    };
    for (const auto& b : buttons) EXPECT_EQ(ControlNamed(b.button).command, b.command) << b.button;

    const struct {
        const char* box;
        const char* label;
        const char* caption;
    } boxes[] = {{"Text1", "Label1", "a1"},
                 {"Text2", "Label2", "d"},
                 {"Text3", "Label3", "n"},
                 {"Text4", "Label4", "an"}};
    for (const auto& b : boxes) {
        ASSERT_NE(LabelOf(b.box), nullptr) << b.box;
        EXPECT_EQ(LabelOf(b.box)->name, b.label);
        EXPECT_EQ(LabelOf(b.box)->caption, b.caption);
        EXPECT_EQ(expected::captions.at(b.label), b.caption);
    }
    for (const auto& [name, caption] : expected::captions)
        EXPECT_EQ(ControlNamed(name).caption, caption);
    std::set<std::string_view> names;
    for (const Control& c : Controls) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name << " twice";
        EXPECT_EQ(c.command.has_value(), c.kind == Kind::Button) << c.name;
        EXPECT_EQ(!c.for_box.empty(), c.kind == Kind::Label) << c.name;
        EXPECT_EQ(c.caption.empty(), c.kind == Kind::Entry) << c.name;
    }
    EXPECT_THROW(ControlNamed("Command7"), std::out_of_range);

    // Every entry box, and nothing else, is described for screen readers.
    for (const Control& c : Controls)
        EXPECT_EQ(DescriptionOf(c.name).empty(), c.kind != Kind::Entry) << c.name;
    for (const auto& [box, description] : expected::descriptions)
        EXPECT_EQ(DescriptionOf(box), description);
}

TEST(Layout, FontsAreTheCyrillicFaceAtTwoSizes) {
    for (const Font* font : {&WindowFont, &SmallFont}) {
        EXPECT_EQ(font->face, "MS Sans Serif");
        EXPECT_EQ(font->weight, 400);
        EXPECT_EQ(font->charset, 204);
    }
    EXPECT_EQ(WindowFont.points, 24);
    EXPECT_EQ(SmallFont.points, 18);
    // Command1 and Command2 keep the window font; the longer captions are smaller.
    for (const char* name : {"Text1", "Command1", "Command2", "Label1", "Label4"})
        EXPECT_EQ(ControlNamed(name).font, &WindowFont) << name;
    for (const char* name : {"Text2", "Text3", "Text4", "Command3", "Command6"})
        EXPECT_EQ(ControlNamed(name).font, &SmallFont) << name;
}

TEST(Layout, TwipsBecomePixelsAtEveryDpi) {
    const struct {
        int twips, dpi, pixels;
    } cases[] = {
        {15, 96, 1},
        {ClientWidth, 96, 1090},
        {ClientHeight, 96, 768},
        {14880, 96, 992},
        {ClientWidth, 144, 1635},
        {1215, 144, 122},  // 121.5 rounds up
        {ClientWidth, 120, 1363},
        {14880, 120, 1240},
        {0, 144, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi << " dpi";

    // At 96 dpi every length in the table is a whole number of pixels.
    for (const Control& c : Controls) {
        const Rect px = Pixels(c.twips, 96);
        EXPECT_EQ((Rect{px.left * 15, px.top * 15, px.width * 15, px.height * 15}), c.twips)
            << c.name;
    }
    EXPECT_EQ(Pixels(ControlNamed("Command6").twips, 96), (Rect{880, 640, 177, 65}));

    EXPECT_EQ(DesignDpi, 96);
    EXPECT_EQ(FontPixels(WindowFont, 96), 32);
    EXPECT_EQ(FontPixels(SmallFont, 96), 24);
    EXPECT_EQ(FontPixels(WindowFont, 144), 48);
    EXPECT_EQ(FontPixels(SmallFont, 120), 30);
}

TEST(Layout, EverythingStandsRightOfTheWritingRoom) {
    // Lines have the client area left of x = 13200 twips to themselves.
    for (const Control& c : Controls) {
        EXPECT_GE(c.twips.left, 13200) << c.name;
        EXPECT_LE(c.twips.left + c.twips.width, ClientWidth) << c.name;
        EXPECT_LE(c.twips.top + c.twips.height, ClientHeight) << c.name;
    }
}
