// SPDX-License-Identifier: MIT
// The window on a screen too small for it at its own size, framed by a
// window manager (with_window_manager.sh). CTest runs this on
// 1920 x 1080 at QT_SCALE_FACTOR=2 (960 x 540 logical pixels), where the
// window at its own size would take 2180 x 1536 device pixels, on 1366 x 768
// under a 32-pixel panel at the top (_NET_WORKAREA on the X server's root
// window), and on 800 x 480 under a 24-pixel panel, too small even for the
// smallest scale. The whole window is drawn smaller, uniformly; every control
// and every written line lies on the screen as the X server shows it; clicks
// write the same lines.
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include "expected_qt.h"
#include "form1_fixture.h"

using namespace expected_qt;

namespace {

struct SmallScreen {
    QSize logical;    // the screen in Qt's logical pixels
    QRect work_area;  // what the panel leaves
    QSize window;     // the client area drawn smaller
    int window_font;  // the window's font and the small font, in pixels
    int small_font;
    QRect text1;  // the top and bottom of the column
    QRect command6;
};

// twm frames the window with a 21-pixel title bar and 4-pixel borders: 8
// pixels of width and 29 of height (half as many logical pixels at scale 2).
// The window at 65 dpi (525 logical pixels of height hold 11 520 twips at
// 520), at 88 dpi (707 hold them at 704) and, where 427 do not hold even the
// smallest scale, at 64 dpi, whose small font is 16 pixels: twips × dpi /
// 1440, rounded.
const SmallScreen kSmallScreens[] = {
    {{960, 540}, {0, 0, 960, 540}, {738, 520}, 22, 16, {672, 76, 55, 39}, {596, 433, 120, 44}},
    {{1366, 768}, {0, 32, 1366, 736}, {999, 704}, 29, 22, {909, 103, 74, 52}, {807, 587, 162, 60}},
    {{800, 480}, {0, 24, 800, 456}, {727, 512}, 21, 16, {661, 75, 54, 38}, {587, 427, 118, 43}},
};

}  // namespace

class FittedWindowTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void windowIsDrawnSmallerUniformly();
    void everyControlIsWhollyOnTheScreen();
    void linesDownToTheBottomAreOnTheScreen();
    void aPanelThatGrowsShrinksTheWindowAndKeepsTheLines();

private:
    const SmallScreen* screen_ = nullptr;

    bool Fits() const { return screen_->work_area.height() >= screen_->window.height(); }

    // The whole screen as the X server shows it, in device pixels.
    QImage WholeScreen() {
        QTest::qWait(100);  // let the last paint reach the server
        return Form().screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The window and its frame as the window manager shows them (QWidget's
    // frameGeometry() keeps the margins it saw first).
    QRect Frame() { return Form().windowHandle()->frameGeometry(); }
    // Where the X server shows a point of the window, in device pixels.
    QPoint OnScreen(const QWidget* widget, QPoint point = {}) {
        return widget->mapToGlobal(point) * Form().devicePixelRatio();
    }
};

void FittedWindowTest::initTestCase() {
    Form1Fixture::initTestCase();
    // A blinking text cursor would make two pictures of Text1 differ.
    QApplication::setCursorFlashTime(0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    for (const SmallScreen& s : kSmallScreens)
        if (s.logical == screen->geometry().size()) screen_ = &s;
    QVERIFY2(screen_ != nullptr, "run on one of the small screens (CMakeLists.txt)");
    // Qt must have read the panel's room from the X server.
    QCOMPARE(screen->availableGeometry(), screen_->work_area);
}

// The window manager frames the window after it is shown; the window then
// fits itself again, frame and all.
void FittedWindowTest::init() {
    Form1Fixture::init();
    QTRY_VERIFY2(Frame().size() != Form().size(),
                 "no window manager framed the window (with_window_manager.sh)");
    QTRY_COMPARE(Form().size(), screen_->window);
    // The window manager moves it where it goes a moment later; the tests
    // below read the screen.
    QTRY_VERIFY2(Fits() ? screen_->work_area.contains(Frame())
                        : Frame().topLeft() == screen_->work_area.topLeft(),
                 "the window is not where it goes on the work area");
}

void FittedWindowTest::windowIsDrawnSmallerUniformly() {
    QCOMPARE(Form().size(), screen_->window);
    QCOMPARE(Form().font().pixelSize(), screen_->window_font);
    QCOMPARE(Entry("Text1")->geometry(), screen_->text1);
    QCOMPARE(Entry("Text2")->font().pixelSize(), screen_->small_font);
    QCOMPARE(Button("Command6")->geometry(), screen_->command6);
    QCOMPARE(Button("Command6")->font().pixelSize(), screen_->small_font);
    if (Fits()) {
        QTRY_VERIFY2(screen_->work_area.contains(Frame()),
                     "the window covers the panel or reaches beyond the screen");
    } else {
        // Its top-left part, where the pupil starts, stays in sight.
        QTRY_COMPARE(Frame().topLeft(), screen_->work_area.topLeft());
    }
}

// Each control, as Qt draws it, is on the X server's screen where the window
// says it is, whole.
void FittedWindowTest::everyControlIsWhollyOnTheScreen() {
    if (!Fits()) QSKIP("this screen is too small even for the smallest scale");
    const QImage screen = WholeScreen();
    for (QWidget* control : Form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == &Form().Output()) continue;
        QVERIFY2(PixelsDifferingFromScreen(screen, control, OnScreen(control)) == 0,
                 qPrintable(control->objectName() + " is not wholly on the screen"));
    }
}

void FittedWindowTest::linesDownToTheBottomAreOnTheScreen() {
    if (!Fits()) QSKIP("this screen is too small even for the smallest scale");
    Fill("2", "3", "10", "");
    Click("Command1");
    Click("Command2");
    QCOMPARE(WrittenTexts(), (QStringList{kTerm29, kSum155}));
    while (Form().Output().PrintPosition().y() < Form().height()) Click("Command5");
    QCOMPARE(WrittenTexts().mid(2, 4), (QStringList{kName, kPost, kName, kPost}));

    // The lines as the X server shows the window, and the window, whole, on the screen.
    QCOMPARE(LinesOnScreenDiffer(WrittenTexts()), QString());
    const QImage window = ScreenShot();
    const QImage screen = WholeScreen();
    QVERIFY2(screen.rect().contains(QRect(OnScreen(&Form()), window.size())),
             "the window reaches beyond the screen");
    QVERIFY2(screen.copy(QRect(OnScreen(&Form()), window.size())) == window,
             "the screen does not show the window's lines");
}

// A second panel, 136 pixels at the bottom, comes: the window is drawn
// at 71 dpi (571 pixels under the title bar hold 11 520 twips at 568), the
// lines already written move to their rows at the smaller line height.
void FittedWindowTest::aPanelThatGrowsShrinksTheWindowAndKeepsTheLines() {
    if (screen_->logical != QSize(1366, 768)) QSKIP("only on the 1366 x 768 screen");
    Click("Command5");
    Click("Command5");
    const auto set_work_area = [](const QString& area) {
        return QProcess::execute(
            "xprop", {"-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", area});
    };
    QCOMPARE(set_work_area("0, 32, 1366, 600"), 0);
    QTRY_COMPARE(Form().size(), QSize(806, 568));
    QCOMPARE(Form().font().pixelSize(), 24);
    QTRY_VERIFY(QRect(0, 32, 1366, 600).contains(Frame()));
    QCOMPARE(LinesOnScreenDiffer({kName, kPost, kName, kPost}), QString());
    QCOMPARE(set_work_area("0, 32, 1366, 736"), 0);
    QTRY_COMPARE(Form().size(), screen_->window);
}

QTEST_MAIN(FittedWindowTest)
#include "fitted_window_test.moc"
