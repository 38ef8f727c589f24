// SPDX-License-Identifier: MIT
#include <QApplication>

#include "display_check.h"
#include "form1.h"
#include "russian_translation.h"

// The program takes no arguments: Qt would read options such as
// -qwindowtitle or -style from them, so it is given only a name.
int main(int, char*[]) {
    char name[] = "arithmetic-progression";  // also the window's WM_CLASS
    char* arguments[] = {name, nullptr};
    int count = 1;

    CatchUnreachableDisplay();
    QApplication app(count, arguments);
    DisplayReached();
    // Wayland compositors tie the window to its launcher, and so to its icon,
    // by this id; X11 docks use the WM_CLASS the launcher names.
    QGuiApplication::setDesktopFileName(PROGRESSION_APP_ID);
    InstallRussianTranslation(app);
    Form1 form;
    form.show();
    return app.exec();
}
