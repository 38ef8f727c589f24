// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

// Qt's own texts, such as the entry boxes' context menu, in Russian like
// everything else the program shows (the failure box's button is the
// program's own). Returns false where the translation is not installed; the
// program then works with Qt's English.
bool InstallRussianTranslation(QApplication& app);
