// SPDX-License-Identifier: MIT
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "form1.h"
#include "russian_translation.h"

namespace {

// Without a display Qt would abort with a message about its platform plugin;
// say plainly what is wrong instead.
bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayAvailable()) {
        std::fputs(
            "Нет дисплея: программе нужен графический сеанс (не задана переменная DISPLAY).\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // Wayland compositors tie the window to its launcher, and so to its icon,
    // by this id; X11 docks use the WM_CLASS the launcher names.
    QGuiApplication::setDesktopFileName(PROGRESSION_APP_ID);
    InstallRussianTranslation(app);
    Form1 form;
    form.show();
    return app.exec();
}
