// SPDX-License-Identifier: MIT
#include "commands.h"

#include <gtest/gtest.h>

using namespace form1;

namespace {

const std::string kTerm29 = " 10 -ый член арифметической прогрессии равен:  29 ";
const std::string kSum155 = "сумма 10  членов арифм. прогрессии равна   155 ";
const std::string kName = "Тровенская Ильзара Вестовна ";
const std::string kPost = "учитель математики МОУ ЗОЛЕК";
const std::string kRule = "вместо запятой нужно ввести точку между целой и дробной частью";
const std::string kSite = "адрес сайта: trovenskaya-math.example";

constexpr Room kRoom{42, 1024};

std::vector<std::string> Texts(const std::vector<WrittenLine>& lines) {
    std::vector<std::string> texts;
    for (const WrittenLine& line : lines) texts.push_back(line.text);
    return texts;
}

}  // namespace

TEST(Commands, WhatEachClickLeadsTo) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* name;
        Command command;
        calc::EntryTexts entries;
        Lines written;
        std::string spoken;
        bool output_cleared, entries_cleared;
    } cases[] = {
        {"n-th term", Command::Term, {"2", "3", "10", ""}, {kTerm29}, kTerm29, false, false},
        {"sum", Command::Sum, {"2", "3", "10", ""}, {kSum155}, kSum155, false, false},
        {"author: both lines, spoken as one message",
         Command::AuthorCredit,
         {},
         {kName, kPost},
         kName + "\n" + kPost,
         false,
         false},
        {"input rule", Command::InputRule, {}, {kRule, kSite}, kRule + "\n" + kSite, false, false},
        {"clear output", Command::ClearOutput, {}, {}, OutputClearedMessage, true, false},
        {"clear entries", Command::ClearEntries, {}, {}, EntriesClearedMessage, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutputLines output;
        int captures = 0;
        const Effects effects = RunCommand(
            c.command, [&] { return ++captures, c.entries; }, output, kRoom);
        EXPECT_EQ(effects.failure, "");
        EXPECT_EQ(Texts(effects.written), c.written);
        EXPECT_EQ(Texts(output.Lines()), c.written);
        EXPECT_EQ(effects.spoken, c.spoken);
        EXPECT_EQ(effects.output_cleared, c.output_cleared);
        EXPECT_EQ(effects.entries_cleared, c.entries_cleared);
        // The boxes are read at the click, and only by the calculations.
        EXPECT_EQ(captures, c.command == Command::Term || c.command == Command::Sum ? 1 : 0);
    }
}

TEST(Commands, ClearingOutputForgetsTheLinesAndClearingEntriesKeepsThem) {
    OutputLines output;
    RunCommand(Command::AuthorCredit, {}, output, kRoom);
    RunCommand(Command::ClearEntries, {}, output, kRoom);
    EXPECT_EQ(output.Lines().size(), 2u);
    const Effects cleared = RunCommand(Command::ClearOutput, {}, output, kRoom);
    EXPECT_EQ(Texts(cleared.erased), (std::vector<std::string>{kName, kPost}));
    EXPECT_TRUE(output.Lines().empty());
    EXPECT_EQ(output.PrintPosition(), (Point{0, 0}));
}

TEST(Commands, AFailureNamesTheBoxAndChangesNothing) {
    const struct {
        Command command;
        calc::EntryTexts entries;
        const char* named;
    } cases[] = {
        {Command::Term, {"1e400", "3", "10", ""}, "«a1»"},
        {Command::Term, {"0", "1e308", "10", ""}, "an"},
        {Command::Sum, {"2", "3", "10", "-1e400"}, "«an»"},
        {Command::Sum, {"1e308", "0", "10", "0"}, "Sn"},
    };
    for (const auto& c : cases) {
        OutputLines output;
        RunCommand(Command::InputRule, {}, output, kRoom);
        const Effects effects = RunCommand(
            c.command, [&] { return c.entries; }, output, kRoom);
        EXPECT_NE(effects.failure.find(c.named), std::string::npos) << effects.failure;
        EXPECT_NE(effects.failure.find("диапазон"), std::string::npos) << effects.failure;
        EXPECT_TRUE(effects.written.empty());
        EXPECT_EQ(effects.spoken, "");
        EXPECT_EQ(Texts(output.Lines()), (std::vector<std::string>{kRule, kSite}));
        EXPECT_EQ(output.PrintPosition(), (Point{0, 2 * kRoom.line_height}));
    }
}

TEST(Commands, LinesOutOfSightAreNeitherPaintedNorSpoken) {
    OutputLines output;
    const Room room{42, 50};  // the second line of a pair starts at 42, the third below 50
    const Effects first = RunCommand(Command::AuthorCredit, {}, output, room);
    EXPECT_EQ(first.spoken, kName + "\n" + kPost);
    const Effects second = RunCommand(Command::AuthorCredit, {}, output, room);
    EXPECT_TRUE(second.written.empty());
    EXPECT_EQ(second.spoken, "");
    EXPECT_EQ(output.PrintPosition(), (Point{0, 4 * 42}));
}

TEST(Announcements, EveryOtherRepeatDiffersByAnInvisibleBlank) {
    const std::string nbsp = "\u00A0";
    const struct {
        const char* name;
        std::vector<std::string> messages, handed_over;
    } cases[] = {
        {"different messages go as they are", {"a", "b", "a"}, {"a", "b", "a"}},
        {"a repeat differs from the one before",
         {"a", "a", "a", "a"},
         {"a", "a" + nbsp, "a", "a" + nbsp}},
        {"a repeat after another message is plain again",
         {"a", "a", "b", "b"},
         {"a", "a" + nbsp, "b", "b" + nbsp}},
        {"nothing to say stays nothing, and breaks no run", {"a", "", "a"}, {"a", "", "a" + nbsp}},
    };
    for (const auto& c : cases) {
        Announcements announcements;
        std::vector<std::string> handed_over;
        for (const std::string& m : c.messages) handed_over.push_back(announcements.Next(m));
        EXPECT_EQ(handed_over, c.handed_over) << c.name;
    }
}
