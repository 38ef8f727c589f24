// SPDX-License-Identifier: MIT
// The texts the window tests expect (tests/support/expected_texts.json), as
// Qt holds them, and what the tests' X screen is.
#pragma once

#include <QString>

#include "expected_texts.h"

namespace expected_qt {

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

inline const QString kTerm29 = Q(expected::term_29);
inline const QString kSum155 = Q(expected::sum_155);
inline const QString kName = Q(expected::author_name);
inline const QString kPost = Q(expected::author_post);
inline const QString kRule = Q(expected::rule);
inline const QString kSite = Q(expected::site);
inline const QString kErased = Q(expected::output_cleared);
inline const QString kEmptied = Q(expected::entries_cleared);
inline const QString kFailureTitle = Q(expected::failure_title);
inline const QString kClose = Q(expected::failure_close);
// The fixed texts between a line's numbers, for lines of other numbers.
inline const QString kTerm = "-ый член арифметической прогрессии равен: ";
inline const QString kSum = " членов арифм. прогрессии равна  ";
// What a message repeated straight away ends in, so that it is heard again.
inline const QString kRepeat = QString(QChar(0x00A0));

// The height of the tests' X screen (CMakeLists.txt), below the window's bottom.
constexpr int kScreenHeight = 1024;

}  // namespace expected_qt
