// SPDX-License-Identifier: MIT
#include "russian_translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallRussianTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}
