// SPDX-License-Identifier: MIT
// The window as a pupil with low vision sees it, in the palette the test run
// names (CMakeLists.txt: Qt's own, a dark one, a black high-contrast one),
// measured on the X server's pixels with the WCAG contrast ratio: the written
// lines at 7:1 or more against the window, every box's and button's edge at
// 3:1 or more, and a focus indicator that changes a band at least 2 pixels
// thick round the control by 3:1 or more and stands out 3:1 from what
// surrounds it.
#include <QScreen>
#include <algorithm>

#include "contrast.h"
#include "form1_fixture.h"

namespace {

double Contrast(QRgb a, QRgb b) {
    return contrast::Ratio({qRed(a), qGreen(a), qBlue(a)}, {qRed(b), qGreen(b), qBlue(b)});
}

QString Ratio(double contrast) {
    return QString::number(contrast, 'f', 2) + ":1";
}

// One side of a control: where its pixels start at the outside, the step
// along the side and the step inward.
struct Side {
    const char* name;
    QPoint start, along, inward;
    int length;
};

std::vector<Side> SidesOf(const QRect& r) {
    return {{"top", r.topLeft(), {1, 0}, {0, 1}, r.width()},
            {"bottom", r.bottomLeft(), {1, 0}, {0, -1}, r.width()},
            {"left", r.topLeft(), {0, 1}, {1, 0}, r.height()},
            {"right", r.topRight(), {0, 1}, {-1, 0}, r.height()}};
}

// The corners are rounded in some styles: they are left out.
constexpr int kCorner = 6;
// How deep into the control its edge, and its focus indicator, are looked for.
constexpr int kEdgeDepth = 3;
constexpr int kFocusDepth = 10;

}  // namespace

class ContrastTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenLinesStandOutFromTheWindow();
    void edgesStandOutFromTheWindow_data();
    void edgesStandOutFromTheWindow();
    void focusIsSeen_data();
    void focusIsSeen();

private:
    static void Controls();
    // The window's own colour on the screen: its bottom-left corner, where
    // nothing is written and no control stands.
    static QRgb WindowColour(const QImage& screen) { return screen.pixel(2, screen.height() - 3); }
    // What the screen shows with the focus on `focused`.
    QImage ShotWithFocusOn(QWidget* focused) {
        focused->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == focused; }))
            qWarning("%s did not take the focus", qPrintable(focused->objectName()));
        return SettledScreenShot();
    }
    QWidget* Control() { return Form().findChild<QWidget*>(QTest::currentDataTag()); }
};

void ContrastTest::initTestCase() {
    Form1Fixture::initTestCase();
    // A caret that blinks would make two pictures of a box differ.
    QApplication::setCursorFlashTime(0);
}

void ContrastTest::Controls() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Command1", "Command2", "Command3",
                             "Command4", "Command5", "Command6"})
        QTest::newRow(name) << QString(name);
}

void ContrastTest::writtenLinesStandOutFromTheWindow() {
    Fill("2", "3", "10", "");
    Click("Command5");
    Click("Command1");
    const QImage screen = SettledScreenShot();
    const QRgb window = WindowColour(screen);
    const QRegion uncovered = Uncovered();
    for (int k = 0; k < 3; ++k) {
        // The strongest pixel of a line is its text colour: the strokes of
        // glyphs this large cover whole pixels.
        double strongest = 1;
        const QRect line(0, k * LineHeight(), Form().width(), LineHeight());
        for (const QRect& rect : uncovered.intersected(line))
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    strongest = std::max(strongest, Contrast(screen.pixel(x, y), window));
        qInfo("line %d: %s", k, qPrintable(Ratio(strongest)));
        QVERIFY2(strongest >= 7, qPrintable(QString("line %1 at %2").arg(k).arg(Ratio(strongest))));
    }
}

void ContrastTest::edgesStandOutFromTheWindow_data() {
    Controls();
}

// Along every side, the outermost pixels of the control hold an edge that
// stands out from the window.
void ContrastTest::edgesStandOutFromTheWindow() {
    QWidget* control = Control();
    const QImage screen =
        ShotWithFocusOn(control == Entry("Text1") ? Entry("Text2") : Entry("Text1"));
    const QRgb window = WindowColour(screen);
    double weakest = 1e9;
    QString where;
    for (const Side& side : SidesOf(control->geometry()))
        for (int i = kCorner; i < side.length - kCorner; ++i) {
            double strongest = 1;
            for (int depth = 0; depth < kEdgeDepth; ++depth)
                strongest = std::max(strongest, Contrast(screen.pixel(side.start + i * side.along +
                                                                      depth * side.inward),
                                                         window));
            if (strongest < weakest) {
                weakest = strongest;
                where = QString("%1 side, pixel %2").arg(side.name).arg(i);
            }
        }
    qInfo("edge: %s", qPrintable(Ratio(weakest)));
    QVERIFY2(weakest >= 3, qPrintable(QString("%1 at %2").arg(Ratio(weakest), where)));
}

void ContrastTest::focusIsSeen_data() {
    Controls();
}

// WCAG's focus appearance, pixel by pixel: from the control's outside
// inward, a band at least 2 pixels thick whose pixels change by 3:1 or more
// when the focus comes, all round the control, in a colour 3:1 or more
// against the window and against what it encloses; and the pixels changed
// so, at least as many as a 2-pixel line round the control has.
void ContrastTest::focusIsSeen() {
    QWidget* control = Control();
    const QImage unfocused =
        ShotWithFocusOn(control == Entry("Text1") ? Entry("Text2") : Entry("Text1"));
    const QImage focused = ShotWithFocusOn(control);
    const QRgb window = WindowColour(focused);
    const auto changed = [&](QPoint p) {
        return Contrast(focused.pixel(p), unfocused.pixel(p)) >= 3;
    };

    double weakest_change = 1e9, weakest_against = 1e9;  // for the log
    for (const Side& side : SidesOf(control->geometry()))
        for (int i = kCorner; i < side.length - kCorner; ++i) {
            const QPoint outside = side.start + i * side.along;
            // The band starts at the edge or right inside it.
            int first = 0;
            while (first < 2 && !changed(outside + first * side.inward)) ++first;
            int last = first;
            while (last < kFocusDepth && changed(outside + last * side.inward)) ++last;
            const QString at = QString("%1 side, pixel %2").arg(side.name).arg(i);
            QVERIFY2(last - first >= 2,
                     qPrintable(QString("%1 pixels changed at %2").arg(last - first).arg(at)));
            const QRgb band = focused.pixel(outside + first * side.inward);
            const QRgb enclosed = focused.pixel(outside + last * side.inward);
            QVERIFY2(
                Contrast(band, window) >= 3,
                qPrintable("against the window " + Ratio(Contrast(band, window)) + " at " + at));
            QVERIFY2(
                Contrast(band, enclosed) >= 3,
                qPrintable("against the inside " + Ratio(Contrast(band, enclosed)) + " at " + at));
            for (int depth = first; depth < last; ++depth) {
                const QPoint p = outside + depth * side.inward;
                weakest_change =
                    std::min(weakest_change, Contrast(focused.pixel(p), unfocused.pixel(p)));
            }
            weakest_against =
                std::min({weakest_against, Contrast(band, window), Contrast(band, enclosed)});
        }
    qInfo("focus: changed by %s at least, against the window and the inside %s at least",
          qPrintable(Ratio(weakest_change)), qPrintable(Ratio(weakest_against)));

    const QRect r = control->geometry();
    int area = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) area += changed({x, y}) ? 1 : 0;
    const int perimeter = r.width() * r.height() - (r.width() - 4) * (r.height() - 4);
    qInfo("focus: %d pixels changed by 3:1 or more, a 2-pixel line round the control has %d", area,
          perimeter);
    QVERIFY2(area >= perimeter, qPrintable(QString("%1 of %2").arg(area).arg(perimeter)));
}

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
