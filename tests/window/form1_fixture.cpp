// SPDX-License-Identifier: MIT
#include "form1_fixture.h"

#include <QKeyEvent>
#include <QLocale>
#include <clocale>

#include "russian_translation.h"

void Form1Fixture::initTestCase() {
    // Each test runs once per locale (CMakeLists.txt); a run meant for the
    // comma locale must not pass quietly in C because the locale was missing.
    // Qt names the locale from the environment alone, so the C library's
    // separator shows whether the system has it too.
    const QString locale = qEnvironmentVariable("WINDOW_TEST_LOCALE");
    if (!locale.isEmpty()) {
        QCOMPARE(QLocale::system().name(), locale);
        QCOMPARE(QString::fromLocal8Bit(std::localeconv()->decimal_point),
                 QLocale::system().decimalPoint());
    }

    QVERIFY2(InstallRussianTranslation(*qobject_cast<QApplication*>(QCoreApplication::instance())),
             "Qt's Russian translation is not installed");
}

void Form1Fixture::init() {
    form_ = std::make_unique<Form1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));

    unexpected_dialog_.clear();
    dialog_expected_ = false;
    connect(&watchdog_, &QTimer::timeout, this, &Form1Fixture::CloseUnexpectedDialog,
            Qt::UniqueConnection);
    watchdog_.start(200);
}

void Form1Fixture::cleanup() {
    watchdog_.stop();
    form_.reset();
    QVERIFY2(unexpected_dialog_.isEmpty(), qPrintable("unexpected dialog: " + unexpected_dialog_));
}

void Form1Fixture::CloseUnexpectedDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog_expected_) return;
    unexpected_dialog_ = dialog->windowTitle();
    dialog->close();
}

void Form1Fixture::ExpectDialog(const std::function<void()>& action,
                                const std::function<void(QWidget*)>& inspect) {
    bool seen = false;
    QTimer poll;  // lives only while the action runs, so it never fires later
    connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        poll.stop();
        seen = true;
        inspect(dialog);
        dialog->close();
    });
    dialog_expected_ = true;
    poll.start(10);
    action();
    dialog_expected_ = false;
    QVERIFY2(seen, "no dialog was shown");
}

void Form1Fixture::Type(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

void Form1Fixture::Fill(const QString& a1, const QString& d, const QString& n, const QString& an) {
    const QString texts[] = {a1, d, n, an};
    const char* names[] = {"Text1", "Text2", "Text3", "Text4"};
    for (int i = 0; i < 4; ++i) {
        Entry(names[i])->clear();
        Type(Entry(names[i]), texts[i]);
    }
}

QStringList Form1Fixture::WrittenTexts() const {
    QStringList texts;
    for (const auto& line : form_->Output().Lines()) texts << line.text;
    return texts;
}
