// SPDX-License-Identifier: MIT
#include "commands.h"

#include <array>

#include "calc/number_reading.h"

namespace form1 {

const std::string OutputClearedMessage = "Записанные строки стёрты.";
const std::string EntriesClearedMessage = "Поля ввода очищены.";
const std::string FailureTitle = "Число вне диапазона";
const std::string FailureCloseCaption = "Закрыть";

std::string Announcements::Next(const std::string& message) {
    if (message.empty()) return message;
    last_ = last_ == message ? message + "\u00A0" : message;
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
                        const std::function<calc::EntryTexts()>& capture, OutputLines& output,
                        const Room& room) {
    calc::PrintLine line;
    try {
        line = build(capture());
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
Effects Said(const std::string& message, bool Effects::*done) {
    Effects effects;
    effects.*done = true;
    effects.spoken = message;
    return effects;
}

}  // namespace

Effects RunCommand(Command command, const std::function<calc::EntryTexts()>& capture,
                   OutputLines& output, const Room& room) {
    switch (command) {
        case Command::Term:
            return WriteCalculated(calc::BuildTermLine, capture, output, room);
        case Command::Sum:
            return WriteCalculated(calc::BuildSumLine, capture, output, room);
        case Command::ClearOutput: {
            Effects effects = Said(OutputClearedMessage, &Effects::output_cleared);
            effects.erased = output.ClearOutput();
            return effects;
        }
        case Command::ClearEntries:
            return Said(EntriesClearedMessage, &Effects::entries_cleared);
        case Command::AuthorCredit:
            return WriteTexts(calc::AuthorCreditLines, output, room);
        case Command::InputRule:
            return WriteTexts(calc::InputRuleLines, output, room);
    }
    return {};
}

}  // namespace form1
