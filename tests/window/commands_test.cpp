// SPDX-License-Identifier: MIT
#include "commands.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "expected_texts.h"

using namespace form1;

namespace {

constexpr Room kRoom{42, 1024};
// What a message repeated straight away ends in, so that it is heard again.
const std::string kNbsp = expected::repeat_mark;

std::vector<std::string> Texts(const std::vector<WrittenLine>& lines) {
    std::vector<std::string> texts;
    for (const WrittenLine& line : lines) texts.push_back(line.text);
    return texts;
}

// Boxes as a front end holds them, which counts how often each is read.
struct Boxes {
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> read;
    EntryTextOf TextOf() {
        return [this](std::string_view box) {
            read.emplace_back(box);
            const auto found = texts.find(box);
            return found != texts.end() ? found->second : std::string();
        };
    }
};

Boxes Entered(const char* a1, const char* d, const char* n, const char* an) {
    return {{{"Text1", a1}, {"Text2", d}, {"Text3", n}, {"Text4", an}}, {}};
}

Effects Click(Command command, OutputLines& output, Boxes boxes = {}) {
    Announcements said;
    return RunCommand(command, boxes.TextOf(), output, kRoom, said);
}

}  // namespace

TEST(Commands, WhatEachClickLeadsTo) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* name;
        Command command;
        Boxes boxes;
        Lines written;
        std::string spoken;
        bool output_cleared, entries_cleared;
    } cases[] = {
        // clang-format off
        {"n-th term", Command::Term, Entered("2", "3", "10", ""),
         {expected::term_29}, expected::term_29, false, false},
        {"sum", Command::Sum, Entered("2", "3", "10", ""),
         {expected::sum_155}, expected::sum_155, false, false},
        {"sum with an typed", Command::Sum, Entered("2", "3", "10", "30"),
         {expected::sum_160}, expected::sum_160, false, false},
        {"author: both lines, spoken as one message", Command::AuthorCredit, {},
         {expected::author_name, expected::author_post},
         expected::author_name + "\n" + expected::author_post, false, false},
        {"input rule", Command::InputRule, {},
         {expected::rule, expected::site}, expected::rule + "\n" + expected::site, false, false},
        {"clear output", Command::ClearOutput, {}, {}, expected::output_cleared, true, false},
        {"clear entries", Command::ClearEntries, {}, {}, expected::entries_cleared, false, true},
        // clang-format on
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        OutputLines output;
        Announcements said;
        const Effects effects = RunCommand(c.command, c.boxes.TextOf(), output, kRoom, said);
        EXPECT_EQ(effects.failure, "");
        EXPECT_EQ(Texts(effects.written), c.written);
        EXPECT_EQ(Texts(output.Lines()), c.written);
        EXPECT_EQ(effects.spoken, c.spoken);
        EXPECT_EQ(effects.output_cleared, c.output_cleared);
        EXPECT_EQ(effects.entries_cleared, c.entries_cleared);
        // The boxes are read at the click, each once, and only by the calculations.
        const bool calculates = c.command == Command::Term || c.command == Command::Sum;
        const std::vector<std::string> read =
            calculates ? std::vector<std::string>{"Text1", "Text2", "Text3", "Text4"}
                       : std::vector<std::string>{};
        EXPECT_EQ(c.boxes.read, read);
    }
}

TEST(Commands, EntriesAreClearedFirstToLast) {
    std::vector<std::string> cleared;
    ClearEntries([&](std::string_view box) { cleared.emplace_back(box); });
    EXPECT_EQ(cleared, (std::vector<std::string>{"Text1", "Text2", "Text3", "Text4"}));
}

TEST(Commands, ClearingOutputForgetsTheLinesAndClearingEntriesKeepsThem) {
    OutputLines output;
    Click(Command::AuthorCredit, output);
    Click(Command::ClearEntries, output);
    EXPECT_EQ(output.Lines().size(), 2u);
    const Effects cleared = Click(Command::ClearOutput, output);
    EXPECT_EQ(Texts(cleared.erased),
              (std::vector<std::string>{expected::author_name, expected::author_post}));
    EXPECT_TRUE(output.Lines().empty());
    EXPECT_EQ(output.PrintPosition(), (Point{0, 0}));
}

TEST(Commands, AFailureNamesTheBoxAndChangesNothing) {
    const struct {
        Command command;
        Boxes boxes;
        std::string message;
    } cases[] = {
        {Command::Term, Entered("1e400", "3", "10", ""), expected::overflow_a1},
        {Command::Term, Entered("0", "1e308", "10", ""), expected::overflow_an},
        {Command::Sum, Entered("2", "3", "10", "-1e400"), "Число в поле «an» выходит"},
        {Command::Sum, Entered("1e308", "0", "10", "0"), "При вычислении Sn"},
    };
    for (const auto& c : cases) {
        OutputLines output;
        Click(Command::InputRule, output);
        const Effects effects = Click(c.command, output, c.boxes);
        EXPECT_EQ(effects.failure.substr(0, c.message.size()), c.message);
        EXPECT_TRUE(effects.written.empty());
        EXPECT_EQ(effects.spoken, "");
        EXPECT_EQ(Texts(output.Lines()),
                  (std::vector<std::string>{expected::rule, expected::site}));
        EXPECT_EQ(output.PrintPosition(), (Point{0, 2 * kRoom.line_height}));
    }
}

TEST(Commands, LinesOutOfSightAreNeitherPaintedNorSpoken) {
    OutputLines output;
    Announcements said;
    const Room room{42, 50};  // the second line of a pair starts at 42, the third below 50
    const Effects first = RunCommand(Command::AuthorCredit, {}, output, room, said);
    EXPECT_EQ(first.spoken, expected::author_name + "\n" + expected::author_post);
    const Effects second = RunCommand(Command::AuthorCredit, {}, output, room, said);
    EXPECT_TRUE(second.written.empty());
    EXPECT_EQ(second.spoken, "");
    EXPECT_EQ(output.PrintPosition(), (Point{0, 4 * 42}));
}

TEST(Commands, ARepeatedMessageEndsInANoBreakSpaceEveryOtherTime) {
    OutputLines output;
    Announcements said;
    const EntryTextOf none;
    std::vector<std::string> spoken;
    for (const Command command : {Command::ClearOutput, Command::ClearOutput, Command::ClearOutput,
                                  Command::ClearEntries, Command::ClearEntries})
        spoken.push_back(RunCommand(command, none, output, kRoom, said).spoken);
    EXPECT_EQ(spoken,
              (std::vector<std::string>{expected::output_cleared, expected::output_cleared + kNbsp,
                                        expected::output_cleared, expected::entries_cleared,
                                        expected::entries_cleared + kNbsp}));
}

TEST(Announcements, EveryOtherRepeatDiffersByAnInvisibleBlank) {
    const struct {
        const char* name;
        std::vector<std::string> messages, handed_over;
    } cases[] = {
        {"different messages go as they are", {"a", "b", "a"}, {"a", "b", "a"}},
        {"a repeat differs from the one before",
         {"a", "a", "a", "a"},
         {"a", "a" + kNbsp, "a", "a" + kNbsp}},
        {"a repeat after another message is plain again",
         {"a", "a", "b", "b"},
         {"a", "a" + kNbsp, "b", "b" + kNbsp}},
        {"nothing to say stays nothing, and breaks no run", {"a", "", "a"}, {"a", "", "a" + kNbsp}},
    };
    for (const auto& c : cases) {
        Announcements announcements;
        std::vector<std::string> handed_over;
        for (const std::string& m : c.messages) handed_over.push_back(announcements.Next(m));
        EXPECT_EQ(handed_over, c.handed_over) << c.name;
    }
}

// Each character as a whole UTF-8 sequence.
std::set<std::string> Characters(const std::string& text) {
    std::set<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.insert(text.substr(i, length));
        i += length;
    }
    return characters;
}

TEST(DrawnTexts, EveryFailureMessageAndEveryFixedTextIsAmongThem) {
    const std::vector<std::string> failures = FailureMessages();
    EXPECT_EQ(failures.size(), 6u);  // four boxes, and an and Sn
    for (const std::string& message : failures) EXPECT_NE(message, "");
    EXPECT_EQ(failures.front(), expected::overflow_a1);

    const std::set<std::string> drawn = Characters(DrawnTexts() + TypedCharacters());
    for (const std::string& text :
         {expected::overflow_a1, expected::overflow_an, expected::term_29, expected::sum_155,
          expected::author_name, expected::author_post, expected::rule, expected::site,
          expected::failure_title, expected::failure_close, std::string("Form1"), kNbsp,
          std::string(" -+.,0123456789eE")})  // what a pupil types as a number
        for (const std::string& c : Characters(text))
            EXPECT_TRUE(drawn.contains(c)) << "«" << c << "» of " << text;
    for (const auto& [name, caption] : expected::captions)
        for (const std::string& c : Characters(caption)) EXPECT_TRUE(drawn.contains(c)) << name;
}
