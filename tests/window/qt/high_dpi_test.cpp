// SPDX-License-Identifier: MIT
// The window at twice the scale (CTest runs this with QT_SCALE_FACTOR=2): the
// same layout in logical pixels, twice as many device pixels, every control
// at twice its place, and text drawn at the device's resolution.
#include <QPainter>
#include <QScreen>

#include "expected_qt.h"
#include "form1_fixture.h"

using namespace expected_qt;

namespace {

constexpr int kScale = 2;

}  // namespace

class HighDpiTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowIsTwiceAsLargeInDevicePixels();
    void controlsStandAtTwiceTheirPlaces_data();
    void controlsStandAtTwiceTheirPlaces();
    void writtenTextIsDrawnAtDeviceResolution();

private:
    // What the X server shows of the window, in device pixels.
    QImage Screen() {
        QTest::qWait(100);  // let the last paint reach the server
        const QPixmap shot = Form().screen()->grabWindow(Form().winId());
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }
};

void HighDpiTest::initTestCase() {
    Form1Fixture::initTestCase();
    // A blinking text cursor would make two pictures of Text1 differ.
    QApplication::setCursorFlashTime(0);
}

void HighDpiTest::windowIsTwiceAsLargeInDevicePixels() {
    QVERIFY2(Form().devicePixelRatio() == kScale, "run with QT_SCALE_FACTOR=2");
    QCOMPARE(Form().windowHandle()->devicePixelRatio(), qreal(kScale));
    QCOMPARE(Form().size(), QSize(1090, 768));
    QCOMPARE(Form().font().pixelSize(), 32);

    const QPixmap shot = Form().screen()->grabWindow(Form().winId());
    QCOMPARE(shot.size(), QSize(2180, 1536));
    QCOMPARE(Form().grab().size(), QSize(2180, 1536));
}

void HighDpiTest::controlsStandAtTwiceTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"Text1", "Command1", "Label1", "Text2", "Label2", "Label3", "Text3", "Command2", "Label4",
          "Text4", "Command3", "Command4", "Command5", "Command6"})
        QTest::newRow(name) << QString(name);
}

void HighDpiTest::controlsStandAtTwiceTheirPlaces() {
    QFETCH(QString, name);
    QWidget* control = Form().findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->grab().size(), control->size() * kScale);
    QCOMPARE(PixelsDifferingFromScreen(Screen(), control, control->geometry().topLeft() * kScale),
             0);
}

void HighDpiTest::writtenTextIsDrawnAtDeviceResolution() {
    Click("Command5");
    const OutputArea& output = Form().Output();
    const QRect line(0, 0, output.fontMetrics().horizontalAdvance(kName), output.LineHeight());

    // The line as Qt draws it straight onto an image of twice the resolution.
    QImage expected(line.size() * kScale, QImage::Format_RGB32);
    expected.setDevicePixelRatio(kScale);
    expected.fill(output.palette().color(QPalette::Window));
    QPainter painter(&expected);
    painter.setFont(output.font());
    painter.setPen(output.palette().color(QPalette::WindowText));
    painter.drawText(QPoint(0, output.fontMetrics().ascent()), kName);
    painter.end();
    expected.setDevicePixelRatio(1);

    const QImage shown = Screen().copy(QRect(line.topLeft() * kScale, line.size() * kScale));
    QCOMPARE(shown.size(), expected.size());
    QVERIFY2(shown == expected, "the written line is not drawn at the device's resolution");
}

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
