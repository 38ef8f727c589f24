// SPDX-License-Identifier: MIT
#include "output_lines.h"

#include <gtest/gtest.h>

#include <limits>

using namespace form1;

namespace {

constexpr int h = 42;
constexpr Room kRoom{h, 1024};

std::vector<Point> Positions(const OutputLines& output) {
    std::vector<Point> positions;
    for (const WrittenLine& line : output.Lines()) positions.push_back(line.position);
    return positions;
}

}  // namespace

TEST(OutputLines, LinesStackOneLineHeightApartFromTheTopLeft) {
    OutputLines output;
    EXPECT_EQ(output.PrintPosition(), (Point{0, 0}));
    const WrittenLine* first = output.WriteLine({10.0, calc::TermLineText, 29.0}, kRoom);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, " 10 -ый член арифметической прогрессии равен:  29 ");
    output.WriteLine({calc::AuthorCreditLines[0]}, kRoom);
    output.WriteLine({calc::AuthorCreditLines[1]}, kRoom);

    EXPECT_EQ(Positions(output), (std::vector<Point>{{0, 0}, {0, h}, {0, 2 * h}}));
    EXPECT_EQ(output.Lines()[1].text, "Тровенская Ильзара Вестовна ");
    EXPECT_EQ(output.PrintPosition(), (Point{0, 3 * h}));
}

TEST(OutputLines, ClearingStartsAgainAtTheTop) {
    OutputLines output;
    output.ClearOutput();  // with nothing written: nothing changes
    EXPECT_EQ(output.PrintPosition(), (Point{0, 0}));
    for (int i = 0; i < 3; ++i) output.WriteLine({"x"}, kRoom);
    output.ClearOutput();
    EXPECT_TRUE(output.Lines().empty());
    EXPECT_EQ(output.PrintPosition(), (Point{0, 0}));
    output.WriteLine({"y"}, kRoom);
    EXPECT_EQ(Positions(output), (std::vector<Point>{{0, 0}}));
}

TEST(OutputLines, LinesBelowTheBottomAreNotKeptButTheyMoveThePosition) {
    OutputLines output;
    const Room room{h, 100};  // lines at 0, 42 and 84 start above it
    for (int i = 0; i < 1000; ++i) {
        const WrittenLine* kept = output.WriteLine({"x"}, room);
        EXPECT_EQ(kept != nullptr, i < 3) << i;
    }
    EXPECT_EQ(output.Lines().size(), 3u);
    EXPECT_EQ(output.PrintPosition(), (Point{0, 1000 * h}));
}

TEST(OutputLines, PositionStopsAtTheLargestIntInsteadOfWrapping) {
    OutputLines output;
    const Room room{std::numeric_limits<int>::max() / 2 + 1, 100};
    for (int i = 0; i < 4; ++i) output.WriteLine({"x"}, room);
    EXPECT_EQ(output.PrintPosition(), (Point{0, std::numeric_limits<int>::max()}));
}

TEST(OutputLines, LinesMeetingAnExposedBand) {
    OutputLines output;
    for (int i = 0; i < 4; ++i) output.WriteLine({std::string(1, char('a' + i))}, kRoom);
    const struct {
        const char* name;
        int top, bottom;
        std::string texts;
    } cases[] = {
        {"the whole area", 0, 767, "abcd"},
        {"inside the second line", h + 5, h + 10, "b"},
        {"the last row of the first and the first of the second", h - 1, h, "ab"},
        {"the top row only", 0, 0, "a"},
        {"below every line", 4 * h, 500, ""},
        {"the bottom row of the last line", 4 * h - 1, 4 * h - 1, "d"},
    };
    for (const auto& c : cases) {
        std::string texts;
        for (const WrittenLine& line : output.LinesMeeting(c.top, c.bottom, h)) texts += line.text;
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

TEST(OutputLines, ANewLineHeightPutsEveryLineAtItsRow) {
    OutputLines output;
    for (int i = 0; i < 3; ++i) output.WriteLine({"x"}, kRoom);
    const int h144 = 63;  // the same font at 144 dpi
    output.SetLineHeight({h144, 1536});
    EXPECT_EQ(Positions(output), (std::vector<Point>{{0, 0}, {0, h144}, {0, 2 * h144}}));
    EXPECT_EQ(output.PrintPosition(), (Point{0, 3 * h144}));
    output.WriteLine({"y"}, {h144, 1536});
    EXPECT_EQ(output.Lines().back().row, 3);
    EXPECT_EQ(output.Lines().back().position, (Point{0, 3 * h144}));

    // Given a new height by WriteLine itself, the lines follow just the same.
    output.WriteLine({"z"}, kRoom);
    EXPECT_EQ(Positions(output),
              (std::vector<Point>{{0, 0}, {0, h}, {0, 2 * h}, {0, 3 * h}, {0, 4 * h}}));
}

TEST(OutputLines, ALineMovedBelowTheBottomByANewHeightIsForgotten) {
    OutputLines output;
    for (int i = 0; i < 3; ++i) output.WriteLine({std::string(1, char('a' + i))}, {h, 100});
    output.SetLineHeight({2 * h, 100});  // rows at 0, 84 and 168
    EXPECT_EQ(ReadableText(output.Lines()), "a\nb");
    EXPECT_EQ(output.PrintPosition(), (Point{0, 3 * 2 * h}));
}

TEST(OutputLines, ReadableTextJoinsTheLinesByLineFeeds) {
    OutputLines output;
    EXPECT_EQ(ReadableText(output.Lines()), "");
    EXPECT_EQ(LineEndedText(output.Lines()), "");
    output.WriteLine({calc::AuthorCreditLines[0]}, kRoom);
    EXPECT_EQ(ReadableText(output.Lines()), "Тровенская Ильзара Вестовна ");
    EXPECT_EQ(LineEndedText(output.Lines()), "Тровенская Ильзара Вестовна \n");
    output.WriteLine({calc::AuthorCreditLines[1]}, kRoom);
    EXPECT_EQ(ReadableText(output.Lines()),
              "Тровенская Ильзара Вестовна \nучитель математики МОУ ЗОЛЕК");
    EXPECT_EQ(LineEndedText(output.Lines()),
              "Тровенская Ильзара Вестовна \nучитель математики МОУ ЗОЛЕК\n");
}

TEST(Room, TheLowestYInSightIsTheTallestScreensOrTheWindowsBottom) {
    const struct {
        const char* name;
        int window_height;
        std::vector<int> screens;
        int bottom;
    } cases[] = {
        {"a window smaller than its screen", 768, {1024}, 1024},
        {"the tallest of several screens", 768, {1024, 1600, 900}, 1600},
        {"a window reaching below every screen", 2000, {1024, 1200}, 2000},
        {"no screen known: the window's own bottom", 768, {}, 768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoomFor(37, c.window_height, c.screens), (Room{37, c.bottom})) << c.name;
}
