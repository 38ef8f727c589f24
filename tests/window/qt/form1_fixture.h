// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "form1.h"

// Every window test gets a fresh, shown Form1. A modal dialog that a test
// did not ask for never blocks the run: a watchdog closes it and the test fails.
class Form1Fixture : public QObject {
    Q_OBJECT

protected:
    Form1& Form() { return *form_; }
    QLineEdit* Entry(const char* name) { return Form().findChild<QLineEdit*>(name); }
    QPushButton* Button(const char* name) { return Form().findChild<QPushButton*>(name); }
    QLabel* Label(const char* name) { return Form().findChild<QLabel*>(name); }

    void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
    // keyClicks takes Latin-1 only; other text goes in as key events carrying it.
    static void Type(QWidget* target, const QString& text);
    void Fill(const QString& a1, const QString& d, const QString& n, const QString& an);

    QStringList WrittenTexts() const;

    // What the X server shows of the window now, not what the window would
    // paint if asked: a line never painted, or never erased, shows here.
    QImage ScreenShot();
    // The same, once nothing changes on it any more (a focus frame, say).
    QImage SettledScreenShot();
    // The line height of the window font, measured apart from the output area.
    int LineHeight() const;
    // Compares the screen, wherever no control covers the client area, with
    // the lines drawn alone in the window font one line height apart from
    // the top-left corner, on the window's background; waits a moment for a
    // repaint. Returns "" when they match, else where they first differ.
    QString LinesOnScreenDiffer(const QStringList& lines);
    // The client area that no control covers.
    QRegion Uncovered() const;
    // The lines as they should look: on the background in the window font.
    QImage ExpectedLines(const QStringList& lines, QSize size) const;

    // How many pixels that Qt draws for the control on its own differ from
    // the screen image where the control's top-left corner is at `origin`
    // (device pixels). Pixels the control leaves (partly) transparent show
    // what is behind it, and where controls overlap the screen shows one over
    // the other: both are skipped. A pixel beyond the image differs.
    static int PixelsDifferingFromScreen(const QImage& screen, QWidget* control, QPoint origin);

    // Runs the action, expecting it to open a modal dialog; inspect() sees the
    // dialog, which is then closed.
    void ExpectDialog(const std::function<void()>& action,
                      const std::function<void(QWidget*)>& inspect);

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    void CloseUnexpectedDialog();

    std::unique_ptr<Form1> form_;
    QTimer watchdog_;
    bool dialog_expected_ = false;
    QString unexpected_dialog_;
};
