// SPDX-License-Identifier: MIT
// The output area as a person sees it: pixels, positions, the bottom edge,
// and what the controls cover.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "form1_fixture.h"

namespace {

// Pixels in the rectangle that differ from the window's background.
int InkPixels(const QImage& image, const QRect& area, QRgb background) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background) ++ink;
    return ink;
}

}  // namespace

class OutputTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void writtenTextShowsAndClearingErasesIt();
    void linesAreRedrawnAfterTheWindowIsHiddenOrCovered();
    void linesBelowTheBottomAreOutOfSightAndNotKept();
    void controlsStayOnTopOfWrittenText();
    void textsLongerThanQtsDefaultLimitAreKeptWhole();

private:
    // What the X server shows, not what the window would paint.
    QImage GrabScreen() {
        return Form()
            .screen()
            ->grabWindow(Form().winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage Grab() { return Form().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb Background() { return Form().palette().color(QPalette::Window).rgb(); }
};

void OutputTest::writtenTextShowsAndClearingErasesIt() {
    const QRect firstLine(0, 0, 300, Form().Output().LineHeight());
    const QRect leftArea(0, 0, 860, 760);
    QCOMPARE(InkPixels(Grab(), leftArea, Background()), 0);

    Fill("2", "3", "10", "");
    Click("Command1");
    Click("Command2");
    const QImage written = Grab();
    QVERIFY(InkPixels(written, firstLine, Background()) > 200);
    QVERIFY(InkPixels(written, firstLine.translated(0, Form().Output().LineHeight()),
                      Background()) > 200);
    const QRgb text = Form().palette().color(QPalette::WindowText).rgb();
    bool text_colour_found = false;
    for (int x = 0; x < firstLine.width() && !text_colour_found; ++x)
        for (int y = 0; y < firstLine.height() && !text_colour_found; ++y)
            text_colour_found = written.pixel(x, y) == text;
    QVERIFY2(text_colour_found, "glyphs are drawn in the window's text colour");

    Click("Command3");
    QCOMPARE(InkPixels(Grab(), leftArea, Background()), 0);
}

void OutputTest::linesAreRedrawnAfterTheWindowIsHiddenOrCovered() {
    const QRect firstLine(0, 0, 300, Form().Output().LineHeight());
    Click("Command5");
    QTRY_VERIFY(InkPixels(GrabScreen(), firstLine, Background()) > 200);

    Form().hide();
    Form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form()));
    QTRY_VERIFY(InkPixels(GrabScreen(), firstLine, Background()) > 200);

    {
        QWidget cover;
        cover.setGeometry(Form().geometry());
        cover.setAutoFillBackground(true);
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
    }
    QTRY_VERIFY(InkPixels(GrabScreen(), firstLine, Background()) > 200);
}

void OutputTest::linesBelowTheBottomAreOutOfSightAndNotKept() {
    const int h = Form().Output().LineHeight();
    const int clicks = 3000;
    for (int i = 0; i < clicks; ++i) Click("Command5");

    QCOMPARE(Form().Output().PrintPosition(), QPoint(0, 2 * clicks * h));
    int screens = Form().height();
    for (const QScreen* screen : QGuiApplication::screens())
        screens = std::max(screens, screen->virtualGeometry().height());
    QVERIFY(static_cast<int>(Form().Output().Lines().size()) <= screens / h + 1);

    Click("Command3");
    Click("Command6");
    QCOMPARE(Form().Output().Lines().front().position, QPoint(0, 0));
    QCOMPARE(Form().Output().PrintPosition(), QPoint(0, 2 * h));
}

void OutputTest::controlsStayOnTopOfWrittenText() {
    for (int i = 0; i < 10; ++i) Click("Command6");  // the rule line reaches the column
    for (const char* name : {"Command5", "Text1", "Command6"}) {
        QWidget* control = Form().findChild<QWidget*>(name);
        QCOMPARE(Form().childAt(control->geometry().center()), control);
    }
    QVERIFY(Form().Output().geometry().contains(QRect(0, 0, 1090, 768)));
}

void OutputTest::textsLongerThanQtsDefaultLimitAreKeptWhole() {
    const QString pasted = "1" + QString(100000, '0');
    QGuiApplication::clipboard()->setText(pasted);
    Entry("Text3")->setFocus();
    QTest::keyClick(Entry("Text3"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Entry("Text3")->text(), pasted);

    QTest::keyClicks(Entry("Text3"), "23");  // typing goes on past the limit too
    QCOMPARE(Entry("Text3")->text(), pasted + "23");
}

QTEST_MAIN(OutputTest)
#include "output_test.moc"
