// SPDX-License-Identifier: MIT
// The output area as a person sees it on the screen: lines redrawn after the
// window was hidden or covered, the bottom edge, controls on top of the lines,
// and lines reaching as far as the window does.
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>

#include "expected_qt.h"
#include "form1_fixture.h"

using namespace expected_qt;

class OutputTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void linesAreRedrawnAfterTheWindowIsHiddenOrCovered();
    void linesBelowTheBottomAreOutOfSightAndNotKept();
    void controlsStayOnTopOfWrittenText();
    void aLongLineShowsBeyondTheDesignWidthOnceWidened();
    void textsLongerThanQtsDefaultLimitAreKeptWhole();

private:
    // Sum lines of about 1 380 pixels: they pass under the whole column.
    void FillForALongLine() {
        Fill("-0.123456789012345", "0", "-1.23456789012345e+100", "-0.123456789012345");
    }
    void WriteLongLines(int clicks) {
        for (int i = 0; i < clicks; ++i) Click("Command2");
    }
    int WidthOfTheFirstLine() {
        return QFontMetrics(Form().font()).horizontalAdvance(WrittenTexts().first());
    }
};

void OutputTest::linesAreRedrawnAfterTheWindowIsHiddenOrCovered() {
    Click("Command5");
    QCOMPARE(LinesOnScreenDiffer({kName, kPost}), QString());

    Form().hide();
    Form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form()));
    QCOMPARE(LinesOnScreenDiffer({kName, kPost}), QString());

    {
        QWidget cover;
        cover.setGeometry(Form().geometry());
        cover.setAutoFillBackground(true);
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
    }
    QCOMPARE(LinesOnScreenDiffer({kName, kPost}), QString());
}

void OutputTest::linesBelowTheBottomAreOutOfSightAndNotKept() {
    const int h = LineHeight();
    const int clicks = 3000;
    for (int i = 0; i < clicks; ++i) Click("Command5");

    QCOMPARE(Form().Output().PrintPosition(), QPoint(0, 2 * clicks * h));
    // Every line whose top is above the screen's bottom is kept, and no other.
    QCOMPARE(int(Form().Output().Lines().size()), (ScreenHeight() + h - 1) / h);

    Click("Command3");
    Click("Command6");
    QCOMPARE(Form().Output().Lines().front().position, (form1::Point{0, 0}));
    QCOMPARE(Form().Output().PrintPosition(), QPoint(0, 2 * h));
}

void OutputTest::controlsStayOnTopOfWrittenText() {
    FillForALongLine();
    Button("Command2")->setFocus();  // where the clicks leave it
    const QImage before = SettledScreenShot();
    WriteLongLines(Form().height() / LineHeight() + 1);  // lines across every control
    QVERIFY2(WidthOfTheFirstLine() > 1300, qPrintable(QString::number(WidthOfTheFirstLine())));
    QCOMPARE(LinesOnScreenDiffer(WrittenTexts()), QString());  // and in the gaps between them

    const QImage after = SettledScreenShot();
    for (QWidget* control : Form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == &Form().Output()) continue;
        // The style rounds the entry boxes' corners, which show what is behind.
        const QRect inside = control->geometry().adjusted(3, 3, -3, -3);
        QVERIFY2(after.copy(inside) == before.copy(inside),
                 qPrintable(control->objectName() + " shows written text"));
    }
}

void OutputTest::aLongLineShowsBeyondTheDesignWidthOnceWidened() {
    Form().resize(1600, 768);
    QTRY_COMPARE(Form().width(), 1600);
    FillForALongLine();
    WriteLongLines(1);
    QVERIFY2(WidthOfTheFirstLine() > 1300, qPrintable(QString::number(WidthOfTheFirstLine())));
    QCOMPARE(LinesOnScreenDiffer(WrittenTexts()), QString());
    // Right of the column there are no controls: the line itself must show.
    const QImage blank = ExpectedLines({}, Form().size());
    const QRect beyond(1100, 0, 200, LineHeight());
    QVERIFY(ScreenShot().copy(beyond) != blank.copy(beyond));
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
