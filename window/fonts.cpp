// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// Wider faces such as DejaVu Sans overflow "Правило ввода" and "очистка2".
const QStringList kFacesByPreference = {"MS Sans Serif", "PT Sans", "Liberation Sans", "FreeSans"};

// True only for an installed family whose writing systems list Cyrillic.
bool ShowsCyrillic(const QString& face) {
    return QFontDatabase::hasFamily(face) &&
           QFontDatabase::writingSystems(face).contains(QFontDatabase::Cyrillic);
}

// The size is set in pixels, not points, so the display's DPI does not change it. The face is
// chosen anew on each call.
QFont FontOfPixels(int pixels) {
    QFont font(ChooseFace());
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

QString ChooseFace() {
    for (const QString& face : kFacesByPreference)
        if (ShowsCyrillic(face)) return face;
    // Where no preferred face shows Cyrillic, the system's general font is used as it is.
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont WindowFont() {
    // 32 and 24 pixels are 24 and 18 points at 96 dots per inch.
    return FontOfPixels(32);
}
QFont SmallFont() {
    return FontOfPixels(24);
}
