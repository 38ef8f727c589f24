// SPDX-License-Identifier: MIT
#include "spoken_text.h"

std::string EntryDescription(std::string_view box) {
    if (box == "Text1") return "первый член прогрессии";
    if (box == "Text2") return "разность прогрессии";
    if (box == "Text3") return "номер члена";
    if (box == "Text4") return "n-й член, для суммы можно оставить пустым";
    return {};
}

std::string ClickMessage(Command command, const std::vector<std::string>& kept_lines) {
    switch (command) {
        case Command::EraseLines:
            return "Записанные строки стёрты.";
        case Command::EmptyBoxes:
            return "Поля ввода очищены.";
        case Command::Term:
        case Command::Sum:
        case Command::AuthorCredit:
        case Command::InputRule:
            break;
    }
    // One message for both lines of a click: a second one sent straight after
    // the first may replace it before it is spoken.
    std::string message;
    for (std::size_t i = 0; i < kept_lines.size(); ++i)
        message += (i == 0 ? "" : "\n") + kept_lines[i];
    return message;
}
