// SPDX-License-Identifier: MIT
// Texts nobody means to type: ten megabytes, nothing but blanks, a million
// digits, control characters, other scripts, broken UTF-16. The click must
// finish, the event loop must turn on, and the box must read by the usual
// rule: blanks, tabs and line feeds dropped, ASCII digits only, the longest
// leading number, 0 without one, the range warning beyond a double.
#include <QClipboard>
#include <QMessageBox>
#include <QSignalSpy>

#include "form1_fixture.h"

namespace {

constexpr qsizetype kTenMegabytes = 10'000'000;  // ASCII, so as many UTF-8 bytes
constexpr qsizetype kMillion = 1'000'000;

QString Utf16(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t unit : units) text += QChar(unit);
    return text;
}

}  // namespace

class HostileInputTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void clickReadsTheLeadingNumber_data();
    void clickReadsTheLeadingNumber();

private:
    // The way a person puts a long text in: select what is there and paste.
    static void Paste(QLineEdit* box, const QString& text);
    void ExpectEventLoopTurns();
};

void HostileInputTest::clickReadsTheLeadingNumber_data() {
    QTest::addColumn<QString>("box");  // the other boxes hold 2, 3, 10 and nothing
    QTest::addColumn<bool>("paste");   // else setText
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    // The whole line written for a1 = 2, d = 3, n = 10 and an empty an, but for
    // the one box; empty: the range warning, nothing written.
    QTest::addColumn<QString>("line");

    const QString sumOfTenFromZero =
        "сумма 10  членов арифм. прогрессии равна   10 ";  // an reads as 0

    QTest::newRow("10 MB of blanks, tabs and line feeds")
        << "Text3" << false << QString(" \t\n").repeated(kTenMegabytes / 3) << "Command1"
        << QString(" 0 -ый член арифметической прогрессии равен: -1 ");
    QTest::newRow("10 MB of leading zeros, then 12")
        << "Text3" << true << QString(kTenMegabytes, '0') + "12"
        << "Command1" << QString(" 12 -ый член арифметической прогрессии равен:  35 ");
    QTest::newRow("10 MB of digits is beyond range")
        << "Text1" << true << QString(kTenMegabytes, '9') << "Command1" << QString();
    QTest::newRow("a million digits scaled back by the exponent")
        << "Text3" << true << "1" + QString(kMillion, '0') + "e-" + QString::number(kMillion)
        << "Command1" << QString(" 1 -ый член арифметической прогрессии равен:  2 ");
    QTest::newRow("a million digits after the point")
        << "Text1" << false << "0." + QString(kMillion, '3') << "Command1"
        << QString(" 10 -ый член арифметической прогрессии равен:  27.3333333333333 ");
    QTest::newRow("a million digits is beyond range")
        << "Text4" << false << QString(kMillion, '1') << "Command2" << QString();

    QTest::newRow("only blanks, tabs and line feeds in an") << "Text4" << false << " \t\n\t "
                                                            << "Command2" << sumOfTenFromZero;
    QTest::newRow("line feeds and tabs inside the digits")
        << "Text3" << true << "\n1\t2 "
        << "Command1" << QString(" 12 -ый член арифметической прогрессии равен:  35 ");
    QTest::newRow("carriage return ends the number")
        << "Text3" << false << "1\r2"
        << "Command1" << QString(" 1 -ый член арифметической прогрессии равен:  2 ");
    QTest::newRow("NUL before the digits")
        << "Text3" << false << Utf16({0, u'7'}) << "Command1"
        << QString(" 0 -ый член арифметической прогрессии равен: -1 ");
    QTest::newRow("NUL ends the number")
        << "Text3" << false << Utf16({u'7', 0, u'7'}) << "Command1"
        << QString(" 7 -ый член арифметической прогрессии равен:  20 ");
    QTest::newRow("escape sequence before the digits")
        << "Text3" << false << "\x1b[31m5"
        << "Command1" << QString(" 0 -ый член арифметической прогрессии равен: -1 ");
    QTest::newRow("vertical tab, form feed and delete are not blanks")
        << "Text3" << false
        << "\v\f\x7f"
           "5"
        << "Command1" << QString(" 0 -ый член арифметической прогрессии равен: -1 ");
    QTest::newRow("no-break space ends the number")
        << "Text3" << false << "1\u00a0000"
        << "Command1" << QString(" 1 -ый член арифметической прогрессии равен:  2 ");

    QTest::newRow("Cyrillic word, then digits")
        << "Text3" << false << "пять 5"
        << "Command1" << QString(" 0 -ый член арифметической прогрессии равен: -1 ");
    QTest::newRow("digits, then Cyrillic word")
        << "Text3" << false << "12 рублей"
        << "Command1" << QString(" 12 -ый член арифметической прогрессии равен:  35 ");
    QTest::newRow("Arabic-Indic digits are not digits")
        << "Text3" << false << "3\u0664\u0665"
        << "Command1" << QString(" 3 -ый член арифметической прогрессии равен:  8 ");
    QTest::newRow("fullwidth digits are not digits") << "Text4" << false << "\uff11\uff12"
                                                     << "Command2" << sumOfTenFromZero;
    QTest::newRow("minus sign U+2212 is not a sign")
        << "Text3" << false << "\u22125"
        << "Command1" << QString(" 0 -ый член арифметической прогрессии равен: -1 ");
    QTest::newRow("emoji ends the number")
        << "Text3" << false
        << "4\U0001F600"
           "5"
        << "Command1" << QString(" 4 -ый член арифметической прогрессии равен:  11 ");
    QTest::newRow("right-to-left mark before the digits")
        << "Text3" << false << "\u200f5"
        << "Command1" << QString(" 0 -ый член арифметической прогрессии равен: -1 ");
    QTest::newRow("lone high surrogate before the digits")
        << "Text3" << false << Utf16({0xD83D, u'5'}) << "Command1"
        << QString(" 0 -ый член арифметической прогрессии равен: -1 ");
    QTest::newRow("lone low surrogate ends the number")
        << "Text3" << false << Utf16({u'6', 0xDE00, u'6'}) << "Command1"
        << QString(" 6 -ый член арифметической прогрессии равен:  17 ");
}

void HostileInputTest::clickReadsTheLeadingNumber() {
    QFETCH(QString, box);
    QFETCH(bool, paste);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, line);

    Fill("2", "3", "10", "");
    QLineEdit* entry = Entry(qPrintable(box));
    if (paste)
        Paste(entry, text);
    else
        entry->setText(text);
    // Not QCOMPARE: a failure would print ten megabytes.
    QVERIFY2(entry->text() == text, "the box keeps the text exactly as put in");

    if (line.isEmpty()) {
        ExpectDialog([&] { Click(qPrintable(button)); },
                     [](QWidget* dialog) {
                         auto* message = qobject_cast<QMessageBox*>(dialog);
                         QVERIFY(message != nullptr);
                         QCOMPARE(message->icon(), QMessageBox::Warning);
                     });
        QVERIFY(WrittenTexts().isEmpty());
        QCOMPARE(Form().Output().PrintPosition(), QPoint(0, 0));
    } else {
        Click(qPrintable(button));
        QCOMPARE(WrittenTexts(), QStringList{line});
    }
    QVERIFY2(entry->text() == text, "the click leaves the box as it was");
    ExpectEventLoopTurns();
}

void HostileInputTest::Paste(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void HostileInputTest::ExpectEventLoopTurns() {
    QTimer timer;
    timer.setSingleShot(true);
    QSignalSpy fired(&timer, &QTimer::timeout);
    timer.start(0);
    // A guard against a hang, far beyond any machine's time, not a time limit.
    QVERIFY2(fired.wait(120'000), "the event loop no longer turns after the click");
}

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
