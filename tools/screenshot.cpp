// SPDX-License-Identifier: MIT
// Opens the window, types and clicks as a pupil would, and saves what the
// screen shows of the window to the PNG file named on the command line.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "form1.h"
#include "russian_translation.h"

namespace {

void Click(Form1& form, const char* button) {
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
}

void Type(QLineEdit* box, const char* text) {
    box->setFocus();
    QTest::keyClicks(box, text);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    InstallRussianTranslation(app);
    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

    Type(form.Text1, "2");
    Type(form.Text2, "3");
    Type(form.Text3, "10");
    Click(form, "Command1");
    Click(form, "Command2");
    Type(form.Text4, "30");
    Click(form, "Command2");
    Type(form.Text2, ".5");
    Click(form, "Command1");
    Click(form, "Command6");
    form.Text1->setFocus();
    QTest::qWait(300);

    const QPixmap shot = form.screen()->grabWindow(form.winId());
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
