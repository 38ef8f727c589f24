// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// Wider faces such as DejaVu Sans overflow "Правило ввода" and "очистка2".
const QStringList kFacesByPreference = {"MS Sans Serif", "PT Sans", "Liberation Sans", "FreeSans"};

bool ShowsCyrillic(const QString& face) {
    return QFontDatabase::hasFamily(face) &&
           QFontDatabase::writingSystems(face).contains(QFontDatabase::Cyrillic);
}

QString ChooseFace() {
    for (const QString& face : kFacesByPreference)
        if (ShowsCyrillic(face)) return face;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

QFont QtFont(const form1::Font& font, int dpi) {
    QFont qt_font(ChooseFace());
    qt_font.setPixelSize(form1::FontPixels(font, dpi));
    qt_font.setWeight(QFont::Weight(font.weight));
    qt_font.setStyleHint(QFont::SansSerif);
    return qt_font;
}
