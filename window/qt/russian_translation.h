// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

// Qt's own texts (the entry boxes' context menu, the message box's button)
// in Russian like everything else the program shows. Returns false where
// the translation is not installed; the program then works with Qt's English.
bool InstallRussianTranslation(QApplication& app);
