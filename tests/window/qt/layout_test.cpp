// SPDX-License-Identifier: MIT
// The window as the layout table draws it: places, sizes, fonts, captions,
// focus and keys.
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStyle>
#include <algorithm>

#include "form1_fixture.h"

class LayoutTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void fontsShowCyrillic();
    void captionsFitTheirControls();
    void focusStartsOnText1AndTabCycles();
    void enterAndEscapePressNothing();
    void resizingMovesNothing();
};

void LayoutTest::window() {
    QCOMPARE(Form().windowTitle(), QString("Form1"));
    QCOMPARE(Form().size(), QSize(1090, 768));
    QCOMPARE(Form().font().pixelSize(), 32);
    // The icon comes as renditions at the usual sizes, with no SVG plugin.
    const QList<QSize> sizes = {{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                {64, 64}, {128, 128}, {256, 256}};
    QList<QSize> available = Form().windowIcon().availableSizes();
    std::sort(available.begin(), available.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(available, sizes);
    QFile maps("/proc/self/maps");
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY2(!maps.readAll().contains("libqsvg"), "an SVG plugin was loaded");
    QVERIFY(Form().isWindow());
}

void LayoutTest::controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("rect");  // pixels: twips / 15
    QTest::addColumn<int>("pixelSize");

    // clang-format off
    QTest::newRow("Text1")     << "entry"  << ""              << QRect(992, 112, 81, 57)     << 32;
    QTest::newRow("Command1")  << "button" << "an"            << QRect(968, 440, 89, 41)     << 32;
    QTest::newRow("Label1")    << "label"  << "a1"            << QRect(928, 120, 33, 41)     << 32;
    QTest::newRow("Text2")     << "entry"  << ""              << QRect(984, 176, 81, 65)     << 24;
    QTest::newRow("Label2")    << "label"  << "d"             << QRect(920, 184, 41, 41)     << 32;
    QTest::newRow("Label3")    << "label"  << "n"             << QRect(928, 272, 25, 33)     << 32;
    QTest::newRow("Text3")     << "entry"  << ""              << QRect(976, 256, 89, 65)     << 24;
    QTest::newRow("Command2")  << "button" << "Sn"            << QRect(968, 488, 89, 41)     << 32;
    QTest::newRow("Label4")    << "label"  << "an"            << QRect(896, 360, 49, 57)     << 32;
    QTest::newRow("Text4")     << "entry"  << ""              << QRect(960, 352, 113, 65)    << 24;
    QTest::newRow("Command3")  << "button" << "очистка"       << QRect(960, 536, 113, 49)    << 24;
    QTest::newRow("Command4")  << "button" << "очистка2"      << QRect(944, 600, 113, 41)    << 24;
    QTest::newRow("Command5")  << "button" << "автор проекта" << QRect(896, 24, 185, 65)     << 24;
    QTest::newRow("Command6")  << "button" << "Правило ввода" << QRect(880, 640, 177, 65)    << 24;
    // clang-format on
}

void LayoutTest::controls() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, rect);
    QFETCH(int, pixelSize);
    const QString name = QTest::currentDataTag();

    QWidget* control = Form().findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), rect);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().weight(), QFont::Normal);
    QVERIFY(!control->font().italic() && !control->font().underline() &&
            !control->font().strikeOut());

    if (kind == "entry") {
        auto* entry = qobject_cast<QLineEdit*>(control);
        QVERIFY(entry != nullptr);
        QVERIFY(entry->text().isEmpty());
        QCOMPARE(entry->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(entry->maxLength(), std::numeric_limits<int>::max());
    } else if (kind == "button") {
        auto* button = qobject_cast<QPushButton*>(control);
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->isDefault() && !button->autoDefault());
    } else {
        auto* label = qobject_cast<QLabel*>(control);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY2(label->autoFillBackground(), "written text passes behind a label, not through it");
    }
}

void LayoutTest::fontsShowCyrillic() {
    const QString cyrillic = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    QList<QWidget*> widgets = Form().findChildren<QWidget*>();
    widgets << &Form();
    for (QWidget* control : widgets) {
        const QFontInfo resolved(control->font());
        QVERIFY2(QFontDatabase::writingSystems(resolved.family()).contains(QFontDatabase::Cyrillic),
                 qPrintable(control->objectName() + ": " + resolved.family()));
        const QFontMetrics metrics(control->font());
        for (const QChar c : cyrillic)
            QVERIFY2(metrics.inFont(c), qPrintable(resolved.family() + " lacks " + QString(c)));
    }
}

void LayoutTest::captionsFitTheirControls() {
    for (QPushButton* button : Form().findChildren<QPushButton*>()) {
        // The style draws a frame and a margin inside the button.
        const int frame =
            2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(text + frame <= button->width(), qPrintable(QString("%1: %2 + %3 px in %4 px")
                                                                 .arg(button->text())
                                                                 .arg(text)
                                                                 .arg(frame)
                                                                 .arg(button->width())));
    }
    for (QLabel* label : Form().findChildren<QLabel*>()) {
        const int text = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(text <= label->width(), qPrintable(label->text()));
    }
}

void LayoutTest::focusStartsOnText1AndTabCycles() {
    QCOMPARE(QApplication::focusWidget(), Entry("Text1"));
    const QStringList cycle = {"Command1", "Text2",    "Text3",    "Command2",
                               "Text4",    "Command3", "Command4", "Command5",
                               "Command6", "Text1",    "Command1"};
    for (const QString& expected : cycle) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text1"));
}

void LayoutTest::enterAndEscapePressNothing() {
    Fill("2", "3", "10", "");
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) {
        Entry(box)->setFocus();
        QTest::keyClick(Entry(box), Qt::Key_Return);
        QTest::keyClick(Entry(box), Qt::Key_Enter);
        QTest::keyClick(Entry(box), Qt::Key_Escape);
    }
    QVERIFY(WrittenTexts().isEmpty());
    QCOMPARE(Entry("Text3")->text(), QString("10"));
    QVERIFY(Form().isVisible());
}

void LayoutTest::resizingMovesNothing() {
    Fill("2", "3", "10", "");
    Click("Command1");
    const QPoint position = Form().Output().PrintPosition();
    const QRect text1 = Entry("Text1")->geometry();

    for (const QSize size : {QSize(400, 300), QSize(1600, 1000)}) {
        Form().resize(size);
        QTRY_COMPARE(Form().size(), size);
        QCOMPARE(Entry("Text1")->geometry(), text1);
        QCOMPARE(Form().Output().PrintPosition(), position);
        QCOMPARE(Form().Output().Lines().front().position, (form1::Point{0, 0}));
    }
    Form().resize(400, 300);
    QTRY_COMPARE(Form().size(), QSize(400, 300));
    QVERIFY2(Entry("Text1")->visibleRegion().isEmpty(),
             "a shrunk window hides the column instead of moving it");
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
