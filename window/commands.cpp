// SPDX-License-Identifier: MIT
#include "commands.h"

#include <array>

#include "calc/number_reading.h"

namespace form1 {

const std::string OutputClearedMessage = "Записанные строки стёрты.";
const std::string EntriesClearedMessage = "Поля ввода очищены.";

calc::EntryTexts CaptureEntries(const EntryTextOf& text_of) {
    calc::EntryTexts texts;
    std::string* fields[] = {&texts.a1, &texts.d, &texts.n, &texts.an};
    for (std::size_t i = 0; i < EntryBoxes.size(); ++i) *fields[i] = text_of(EntryBoxes[i]);
    return texts;
}

void ClearEntries(const std::function<void(std::string_view box)>& clear) {
    for (const std::string_view box : EntryBoxes) clear(box);
}

std::string Announcements::Next(const std::string& message) {
    if (message.empty()) return message;
    last_ = last_ == message ? message + std::string(RepeatMark) : message;
    return last_;
}

namespace {

// Lines out of sight are not spoken either; lines written by one click are
// spoken as one message, read as the lines are read again later, since a
// second message sent straight after the first may replace it before it is
// heard.
Effects Write(const std::vector<calc::PrintLine>& lines, OutputLines& output, const Room& room) {
    Effects effects;
    for (const calc::PrintLine& line : lines) {
        if (const WrittenLine* kept = output.WriteLine(line, room))
            effects.written.push_back(*kept);
    }
    effects.spoken = ReadableText(effects.written);
    return effects;
}

Effects WriteCalculated(calc::PrintLine (*build)(const calc::EntryTexts&),
                        const EntryTextOf& text_of, OutputLines& output, const Room& room) {
    calc::PrintLine line;
    try {
        line = build(CaptureEntries(text_of));
    } catch (const calc::OutOfRange& e) {
        Effects failed;
        failed.failure = e.what();
        return failed;
    }
    return Write({line}, output, room);
}

Effects WriteTexts(const std::array<std::string, 2>& texts, OutputLines& output, const Room& room) {
    return Write({{texts[0]}, {texts[1]}}, output, room);
}

// The service buttons write nothing; a screen reader is told what they did.
Effects OutputCleared(OutputLines& output) {
    Effects effects;
    effects.output_cleared = true;
    effects.erased = output.ClearOutput();
    effects.spoken = OutputClearedMessage;
    return effects;
}

Effects EntriesCleared() {
    Effects effects;
    effects.entries_cleared = true;
    effects.spoken = EntriesClearedMessage;
    return effects;
}

Effects Run(Command command, const EntryTextOf& text_of, OutputLines& output, const Room& room) {
    switch (command) {
        case Command::Term:
            return WriteCalculated(calc::BuildTermLine, text_of, output, room);
        case Command::Sum:
            return WriteCalculated(calc::BuildSumLine, text_of, output, room);
        case Command::ClearOutput:
            return OutputCleared(output);
        case Command::ClearEntries:
            return EntriesCleared();
        case Command::AuthorCredit:
            return WriteTexts(calc::AuthorCreditLines, output, room);
        case Command::InputRule:
            return WriteTexts(calc::InputRuleLines, output, room);
    }
    return {};
}

// The failure of a calculation on these texts; "" when it succeeds.
std::string FailureOf(calc::PrintLine (*build)(const calc::EntryTexts&),
                      const calc::EntryTexts& texts) {
    try {
        build(texts);
    } catch (const calc::OutOfRange& e) {
        return e.what();
    }
    return {};
}

}  // namespace

Effects RunCommand(Command command, const EntryTextOf& text_of, OutputLines& output,
                   const Room& room, Announcements& said) {
    Effects effects = Run(command, text_of, output, room);
    effects.spoken = said.Next(effects.spoken);
    return effects;
}

std::vector<std::string> FailureMessages() {
    constexpr const char* kBeyond = "1e400";
    std::vector<std::string> messages;
    // The sum reads every box, each after the one before has been read.
    for (std::size_t box = 0; box < EntryBoxes.size(); ++box) {
        const EntryTextOf text_of = [&](std::string_view b) {
            return b == EntryBoxes[box] ? std::string(kBeyond) : std::string("1");
        };
        messages.push_back(FailureOf(calc::BuildSumLine, CaptureEntries(text_of)));
    }
    messages.push_back(FailureOf(calc::BuildTermLine, {"0", "1e308", "10", ""}));      // an
    messages.push_back(FailureOf(calc::BuildSumLine, {"1e308", "0", "10", "1e308"}));  // Sn
    return messages;
}

std::string DrawnTexts() {
    std::string texts = std::string(Title) + "\n";
    for (const Control& c : Controls) texts += std::string(c.caption) + "\n";
    for (const auto& group : {calc::SumLineTexts, calc::AuthorCreditLines, calc::InputRuleLines})
        for (const std::string& line : group) texts += line + "\n";
    texts += calc::TermLineText + "\n";
    texts += std::string(FailureBox.title) + "\n" + std::string(FailureBox.close_caption) + "\n";
    for (const std::string& message : FailureMessages()) texts += message + "\n";
    return texts;
}

std::string TypedCharacters() {
    std::string typed;
    for (char c = 0x20; c < 0x7F; ++c) typed += c;
    typed += "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    return typed + std::string(RepeatMark);
}

}  // namespace form1
