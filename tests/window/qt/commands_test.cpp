// SPDX-License-Identifier: MIT
// The six buttons: what each click writes, clears or reports.
#include <QFontInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTranslator>

#include "expected_qt.h"
#include "form1_fixture.h"

using namespace expected_qt;

// Each slot is a Qt Test case that QTEST_MAIN runs in this one process: clicks runs once for each
// row clicks_data adds, the others once, and all of them reach the window only through the
// fixture's helpers.
class CommandsTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void linesStackOneLineHeightApart();
    void clearEntriesEmptiesTheBoxesInOrderAndKeepsTheOutput();
    void clearOutputKeepsTheEntries();
    void sumDoesNotFillText4();
    void overflowShowsAMessageAndChangesNothing();
    void cyrillicAndMixedTextInTheBoxes();
    void qtTextsAreRussian();
    void failureBoxIsTheProgramsOwnWithoutQtsTranslation();
};

// Each row gives the four box texts, the buttons clicked in order, and the lines expected on the
// output. With a1 2, d 3 and n 10 the term is 2 + 9·3 = 29 and the sum 10·(2 + 29)/2 = 155. A
// value that is not negative is written with a blank where the minus would stand, as in ':  33.5 '
// beside ': -1 '.
void CommandsTest::clicks_data() {
    QTest::addColumn<QStringList>("entries");  // Text1 to Text4
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("lines");

    const QStringList typical = {"2", "3", "10", ""};
    QTest::newRow("n-th term") << typical << QStringList{"Command1"} << QStringList{kTerm29};
    QTest::newRow("sum with an empty")
        << typical << QStringList{"Command2"} << QStringList{kSum155};
    QTest::newRow("term then sum")
        << typical << QStringList{"Command1", "Command2"} << QStringList{kTerm29, kSum155};
    // A typed an of 30 is used by the sum, 10·(2 + 30)/2 = 160, and the term clicked afterwards is
    // still computed, 29.
    QTest::newRow("sum with an typed")
        << QStringList{"2", "3", "10", "30"} << QStringList{"Command2", "Command1"}
        << QStringList{QStringLiteral("сумма 10  членов арифм. прогрессии равна   160 "), kTerm29};
    // A blank an counts as 0 rather than being computed: 10·(2 + 0)/2 = 10.
    QTest::newRow("sum with an of one blank")
        << QStringList{"2", "3", "10", " "} << QStringList{"Command2"}
        << QStringList{QStringLiteral("сумма 10  членов арифм. прогрессии равна   10 ")};
    QTest::newRow("negative term")
        << QStringList{"5", "-2", "4", ""} << QStringList{"Command1", "Command2"}
        << QStringList{QStringLiteral(" 4 -ый член арифметической прогрессии равен: -1 "),
                       QStringLiteral("сумма 4  членов арифм. прогрессии равна   8 ")};
    QTest::newRow("fraction written with a point in every locale")
        << QStringList{"2", "3.5", "10", ""} << QStringList{"Command1", "Command2"}
        << QStringList{QStringLiteral(" 10 -ый член арифметической прогрессии равен:  33.5 "),
                       QStringLiteral("сумма 10  членов арифм. прогрессии равна   177.5 ")};
    // Reading stops at the comma, so d is 2 and the third term is 1 + 2·2 = 5.
    QTest::newRow("comma ends the number")
        << QStringList{"1", "2,5", "3", ""} << QStringList{"Command1"}
        << QStringList{QStringLiteral(" 3 -ый член арифметической прогрессии равен:  5 ")};
    QTest::newRow("author twice") << typical << QStringList{"Command5", "Command5"}
                                  << QStringList{kName, kPost, kName, kPost};
    QTest::newRow("input rule") << typical << QStringList{"Command6"} << QStringList{kRule, kSite};
    // With every box emptied, each value reads as 0, and so does the term.
    QTest::newRow("clear entries, then term")
        << typical << QStringList{"Command4", "Command1"}
        << QStringList{QStringLiteral(" 0 -ый член арифметической прогрессии равен:  0 ")};
    QTest::newRow("clear output, then term")
        << typical << QStringList{"Command5", "Command3", "Command1"} << QStringList{kTerm29};
    QTest::newRow("clear output with nothing written")
        << typical << QStringList{"Command3", "Command6"} << QStringList{kRule, kSite};
    QTest::newRow("clear output leaves the area blank")
        << typical << QStringList{"Command1", "Command6", "Command3"} << QStringList{};
    QTest::newRow("clear entries keeps the lines")
        << typical << QStringList{"Command5", "Command4"} << QStringList{kName, kPost};
    QTest::newRow("repeated clicks")
        << typical << QStringList(5, "Command1") << QStringList(5, kTerm29);
}

void CommandsTest::clicks() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, lines);

    Fill(entries[0], entries[1], entries[2], entries[3]);
    for (const QString& button : buttons) Click(qPrintable(button));

    QCOMPARE(WrittenTexts(), lines);
    // After k written lines the print point is k line heights down at the left edge, and back at
    // (0, 0) when nothing is written.
    QCOMPARE(Form().Output().PrintPosition(), QPoint(0, lines.size() * LineHeight()));
    // An empty string from LinesOnScreenDiffer is what counts as the screen matching the expected
    // lines.
    QCOMPARE(LinesOnScreenDiffer(lines), QString());
}

void CommandsTest::linesStackOneLineHeightApart() {
    Fill("2", "3", "10", "");
    for (int i = 0; i < 3; ++i) Click("Command1");
    const int h = LineHeight();
    // A line height below the font's pixel size would let neighbouring lines overlap.
    QVERIFY(h >= Form().font().pixelSize());
    const auto& lines = Form().Output().Lines();
    QCOMPARE(lines.size(), 3u);
    for (int k = 0; k < 3; ++k) QCOMPARE(lines[k].position, (form1::Point{0, k * h}));
}

void CommandsTest::clearEntriesEmptiesTheBoxesInOrderAndKeepsTheOutput() {
    Fill("2", "3", "10", "30");
    Click("Command1");
    QStringList order;
    // The connections are made after Fill and Command1, so order records only what Command4
    // changes. Every box holds text beforehand, so each one is changed.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
        connect(Entry(box), &QLineEdit::textChanged, this, [&order, box] { order << box; });

    Click("Command4");

    QCOMPARE(order, (QStringList{"Text1", "Text2", "Text3", "Text4"}));
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
        QVERIFY(Entry(box)->text().isEmpty());
    QCOMPARE(WrittenTexts(), QStringList{kTerm29});
    // The written line stays, so the print point stays one line down.
    QCOMPARE(Form().Output().PrintPosition().y(), Form().Output().LineHeight());
}

void CommandsTest::clearOutputKeepsTheEntries() {
    Fill("2", "3", "10", "30");
    Click("Command2");
    Click("Command3");
    QVERIFY(WrittenTexts().isEmpty());
    QCOMPARE(Form().Output().PrintPosition(), QPoint(0, 0));
    // The four texts joined: "2" + "3" + "10" + "30".
    QCOMPARE(Entry("Text1")->text() + Entry("Text2")->text() + Entry("Text3")->text() +
                 Entry("Text4")->text(),
             QString("231030"));
}

void CommandsTest::sumDoesNotFillText4() {
    Fill("2", "3", "10", "");
    Click("Command2");
    // The sum works out an for itself but does not write it back into Text4.
    QVERIFY(Entry("Text4")->text().isEmpty());
    QCOMPARE(Entry("Text1")->text(), QString("2"));
}

void CommandsTest::overflowShowsAMessageAndChangesNothing() {
    Fill("2", "3", "10", "");
    // Command6 writes two lines first, so the loop can check that a failing click keeps them and
    // leaves the print point where it was.
    Click("Command6");
    const QPoint position = Form().Output().PrintPosition();

    const struct {
        const char* button;
        QStringList entries;
        const char* named;
    } cases[] = {
        {"Command1", {"1e400", "3", "10", ""}, "«a1»"},
        {"Command1", {"0", "1e308", "10", ""}, "an"},
        {"Command2", {"2", "3", "10", "-1e400"}, "«an»"},
        {"Command2", {"1e308", "0", "10", "0"}, "Sn"},
    };
    for (const auto& c : cases) {
        Fill(c.entries[0], c.entries[1], c.entries[2], c.entries[3]);
        ExpectDialog([&] { Click(c.button); },
                     [&](QWidget* dialog) {
                         auto* box = qobject_cast<QMessageBox*>(dialog);
                         QVERIFY(box != nullptr);
                         QCOMPARE(box->parentWidget(), &Form());
                         QCOMPARE(box->icon(), QMessageBox::Warning);
                         QVERIFY2(box->text().contains(c.named), qPrintable(box->text()));
                         QVERIFY2(box->text().contains("диапазон"), qPrintable(box->text()));
                         QCOMPARE(box->windowTitle(), kFailureTitle);
                         // Legible beside the window: at least its small font.
                         auto* text = box->findChild<QLabel*>("qt_msgbox_label");
                         QVERIFY(text != nullptr && text->isVisible());
                         // The log message gives the pixel size actually found.
                         QVERIFY2(QFontInfo(text->font()).pixelSize() >= 24,
                                  qPrintable(QString::number(QFontInfo(text->font()).pixelSize())));
                     });
        // A failure writes nothing and moves nothing, and the boxes keep what was typed.
        QCOMPARE(WrittenTexts(), (QStringList{kRule, kSite}));
        QCOMPARE(Form().Output().PrintPosition(), position);
        QCOMPARE(Entry("Text1")->text(), c.entries[0]);
        QCOMPARE(Entry("Text4")->text(), c.entries[3]);
    }

    // After four failures an ordinary click still writes its line.
    Fill("2", "3", "10", "");
    Click("Command1");
    QCOMPARE(WrittenTexts().last(), kTerm29);
}

void CommandsTest::cyrillicAndMixedTextInTheBoxes() {
    Fill("4 года", "1 2", "число 5", "");
    QCOMPARE(Entry("Text1")->text(), QString("4 года"));
    Click("Command1");
    QCOMPARE(WrittenTexts(),
             QStringList{QStringLiteral(" 0 -ый член арифметической прогрессии равен: -8 ")});
}

void CommandsTest::qtTextsAreRussian() {
    const QScopedPointer<QMenu> menu(Entry("Text1")->createStandardContextMenu());
    QStringList actions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) actions << action->text();
    // The '&' mnemonic markers are removed before the search, so the Russian "Вставить" is found
    // however the action text is marked.
    QVERIFY2(actions.join("").remove('&').contains("Вставить"), qPrintable(actions.join(", ")));

    ExpectDialog(
        [&] {
            // 1e400 is beyond the double range, so Text1 alone makes Command1 fail.
            Fill("1e400", "", "", "");
            Click("Command1");
        },
        [](QWidget* dialog) {
            const auto buttons = qobject_cast<QMessageBox*>(dialog)->buttons();
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(buttons.first()->text(), kClose);
        });
}

// On a desktop without Qt's Russian texts the failure box is still all
// Russian, and Escape closes it with nothing written.
void CommandsTest::failureBoxIsTheProgramsOwnWithoutQtsTranslation() {
    // Every translator the application owns is removed, Qt's included. If none were found the test
    // would prove nothing, hence the check.
    const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
    QVERIFY(!translators.isEmpty());
    for (QTranslator* translator : translators) QCoreApplication::removeTranslator(translator);
    // The author lines are written first; they must be all the output shows once the failing click
    // is over.
    Click("Command5");
    Fill("1e400", "", "", "");
    ExpectDialog([&] { Click("Command1"); },
                 [](QWidget* dialog) {
                     const auto buttons = qobject_cast<QMessageBox*>(dialog)->buttons();
                     QCOMPARE(buttons.size(), 1);
                     QCOMPARE(buttons.first()->text(), kClose);
                     // Escape must close a box with a single Close button.
                     QTest::keyClick(dialog, Qt::Key_Escape);
                     QVERIFY(!dialog->isVisible());
                 });
    // The translators are installed again so that later cases in this run see the same texts as
    // before.
    for (QTranslator* translator : translators) QCoreApplication::installTranslator(translator);
    QCOMPARE(WrittenTexts(), (QStringList{kName, kPost}));
    QCOMPARE(LinesOnScreenDiffer({kName, kPost}), QString());
}

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
