// SPDX-License-Identifier: MIT
// The texts the window tests expect (tests/support/expected_texts.json), as
// Qt holds them, and what the tests' X screen is.
#pragma once

#include <QGuiApplication>
#include <QScreen>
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
inline const QString kOverflowAn = Q(expected::overflow_an);
// What a message repeated straight away ends in, so that it is heard again.
inline const QString kRepeatMark = Q(expected::repeat_mark);

// The height of the tests' X screen in logical pixels (CMakeLists.txt: 1024,
// or 540 at scale 2 on 1080), below the window's bottom.
inline int ScreenHeight() {
    return QGuiApplication::primaryScreen()->geometry().height();
}

}  // namespace expected_qt
