// SPDX-License-Identifier: MIT
// The window as a screen reader meets it: names, descriptions and roles of
// the controls, labels tied to their boxes, the written lines as readable text
// that announces every change, and what each click asks to be spoken at once.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QGuiApplication>
#include <QtGlobal>

#include "expected_qt.h"
#include "form1_fixture.h"

using namespace expected_qt;

namespace {

struct Announcement {
    QAccessible::Event type;
    int position;
    QString text;
};

// Qt's update handler is a plain function, so what it hears of the output
// area goes here. (The entry boxes announce every key typed.)
std::vector<Announcement> heard;
// The messages a screen reader is asked to speak at once, wherever the focus is.
QStringList spoken;

// Qt 6.8 has announcements; before it a notification that becomes showing
// is what Orca speaks at once (window/qt/accessibility.cpp). Orca speaks and
// brailles the labels in it, and those not showing only in a status bar.
void HearSpoken(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        spoken << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
    QAccessibleInterface* source = event->accessibleInterface();
    if (event->type() != QAccessible::ObjectShow || source == nullptr ||
        source->role() != QAccessible::Notification)
        return;
    QCOMPARE(source->parent()->role(), QAccessible::StatusBar);
    QCOMPARE(source->childCount(), 1);
    QCOMPARE(source->child(0)->role(), QAccessible::StaticText);
    spoken << source->child(0)->text(QAccessible::Name);
#endif
}

void Hear(QAccessibleEvent* event) {
    HearSpoken(event);
    if (qobject_cast<OutputArea*>(event->object()) == nullptr) return;
    if (event->type() == QAccessible::TextInserted) {
        auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        heard.push_back({event->type(), inserted->changePosition(), inserted->textInserted()});
    } else if (event->type() == QAccessible::TextRemoved) {
        auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        heard.push_back({event->type(), removed->changePosition(), removed->textRemoved()});
    } else if (event->type() == QAccessible::NameChanged) {
        heard.push_back({event->type(), -1, {}});
    }
}

QString Joined(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + '\n';
    return text;
}

}  // namespace

class AccessibilityTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void labelsAreBuddiesOfTheirBoxes_data();
    void labelsAreBuddiesOfTheirBoxes();
    void outputAreaIsReadOnlyTextInTheWindow();
    void writtenLinesAreTheText_data();
    void writtenLinesAreTheText();
    void changesAreAnnounced();
    void spokenMessageStaysOutOfSight();
    void failedClickSaysNothingMore();
    void linesOutOfSightAreNotExposed();
    void textGeometryMatchesTheDrawnLines();

private:
    QAccessibleInterface* Accessible(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* Output() { return Accessible(&Form().Output()); }

    QAccessible::UpdateHandler previous_handler_ = nullptr;
};

void AccessibilityTest::init() {
    Form1Fixture::init();
    heard.clear();
    spoken.clear();
    previous_handler_ = QAccessible::installUpdateHandler(Hear);
    // As if a screen reader had started: Qt sends no events before one does.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void AccessibilityTest::cleanup() {
    QAccessible::installUpdateHandler(previous_handler_);
    Form1Fixture::cleanup();
}

void AccessibilityTest::controls_data() {
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // The description tells the box "an" from the button "an".
    // clang-format off
    QTest::newRow("Text1")    << QAccessible::EditableText << "a1" << "первый член прогрессии";
    QTest::newRow("Text2")    << QAccessible::EditableText << "d"  << "разность прогрессии";
    QTest::newRow("Text3")    << QAccessible::EditableText << "n"  << "номер члена";
    QTest::newRow("Text4")    << QAccessible::EditableText << "an" << "n-й член, для суммы можно оставить пустым";
    QTest::newRow("Label1")   << QAccessible::StaticText   << "a1" << "";
    QTest::newRow("Label2")   << QAccessible::StaticText   << "d"  << "";
    QTest::newRow("Label3")   << QAccessible::StaticText   << "n"  << "";
    QTest::newRow("Label4")   << QAccessible::StaticText   << "an" << "";
    QTest::newRow("Command1") << QAccessible::PushButton   << "an" << "";
    QTest::newRow("Command2") << QAccessible::PushButton   << "Sn" << "";
    QTest::newRow("Command3") << QAccessible::PushButton   << "очистка" << "";
    QTest::newRow("Command4") << QAccessible::PushButton   << "очистка2" << "";
    QTest::newRow("Command5") << QAccessible::PushButton   << "автор проекта" << "";
    QTest::newRow("Command6") << QAccessible::PushButton   << "Правило ввода" << "";
    // clang-format on
}

void AccessibilityTest::controls() {
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QAccessibleInterface* control = Accessible(Form().findChild<QWidget*>(QTest::currentDataTag()));
    QVERIFY(control != nullptr && control->isValid());
    QCOMPARE(control->role(), role);
    QCOMPARE(control->text(QAccessible::Name), name);
    QCOMPARE(control->text(QAccessible::Description), description);
    QVERIFY2(!control->state().invisible, "a screen reader skips invisible controls");
}

void AccessibilityTest::labelsAreBuddiesOfTheirBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("Label1") << "Text1";
    QTest::newRow("Label2") << "Text2";
    QTest::newRow("Label3") << "Text3";
    QTest::newRow("Label4") << "Text4";
}

void AccessibilityTest::labelsAreBuddiesOfTheirBoxes() {
    QFETCH(QString, box);
    QLabel* label = Label(QTest::currentDataTag());
    QCOMPARE(label->buddy(), Entry(qPrintable(box)));

    // What AT-SPI reports as "labelled by": the box's relations name the label.
    const auto relations = Accessible(Entry(qPrintable(box)))->relations(QAccessible::Label);
    QCOMPARE(relations.size(), 1);
    QCOMPARE(relations.first().first->object(), label);
}

void AccessibilityTest::outputAreaIsReadOnlyTextInTheWindow() {
    QAccessibleInterface* output = Output();
    QVERIFY(output != nullptr && output->isValid());
    QCOMPARE(output->role(), QAccessible::StaticText);
    QVERIFY(output->state().readOnly);
    QVERIFY(output->state().multiLine);
    QVERIFY(!output->state().focusable);
    QVERIFY(output->textInterface() != nullptr);
    QVERIFY(output->text(QAccessible::Name).isEmpty());

    // A screen reader walking the window's tree reaches it.
    QAccessibleInterface* window = Accessible(&Form());
    QCOMPARE(output->parent(), window);
    QVERIFY(window->indexOfChild(output) >= 0);
}

void AccessibilityTest::writtenLinesAreTheText_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("said");  // spoken at once, one message a click

    const QString credit = kName + '\n' + kPost;
    using L = QStringList;
    // clang-format off
    QTest::newRow("nothing written")           << L{}                                   << L{}                           << L{};
    QTest::newRow("term then sum")             << L{"Command1", "Command2"}             << L{kTerm29, kSum155}           << L{kTerm29, kSum155};
    QTest::newRow("author twice")              << L{"Command5", "Command5"}             << L{kName, kPost, kName, kPost} << L{credit, credit + kRepeatMark};
    QTest::newRow("input rule")                << L{"Command6"}                         << L{kRule, kSite}               << L{kRule + '\n' + kSite};
    QTest::newRow("erased")                    << L{"Command1", "Command5", "Command3"} << L{}                           << L{kTerm29, credit, kErased};
    QTest::newRow("nothing to erase")          << L{"Command3"}                         << L{}                           << L{kErased};
    QTest::newRow("erased, then sum")          << L{"Command5", "Command3", "Command2"} << L{kSum155}                    << L{credit, kErased, kSum155};
    QTest::newRow("entries emptied, lines kept") << L{"Command1", "Command4"}             << L{kTerm29}                    << L{kTerm29, kEmptied};
    // clang-format on
}

void AccessibilityTest::writtenLinesAreTheText() {
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, said);

    Fill("2", "3", "10", "");
    for (const QString& button : buttons) Click(qPrintable(button));

    const QString expected = Joined(lines);
    QAccessibleTextInterface* text = Output()->textInterface();
    QCOMPARE(text->characterCount(), expected.size());
    QCOMPARE(text->text(0, text->characterCount()), expected);
    QCOMPARE(Output()->text(QAccessible::Name), expected);
    QCOMPARE(spoken, said);
}

void AccessibilityTest::changesAreAnnounced() {
    Fill("2", "3", "10", "");
    Click("Command3");  // nothing to erase: nothing to tell
    QCOMPARE(heard.size(), 0u);

    Click("Command1");
    Click("Command2");
    Click("Command3");

    const std::vector<Announcement> expected = {
        {QAccessible::TextInserted, 0, kTerm29 + '\n'},
        {QAccessible::NameChanged, -1, {}},
        {QAccessible::TextInserted, int(kTerm29.size()) + 1, kSum155 + '\n'},
        {QAccessible::NameChanged, -1, {}},
        {QAccessible::TextRemoved, 0, Joined({kTerm29, kSum155})},
        {QAccessible::NameChanged, -1, {}},
    };
    QCOMPARE(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(heard[i].type, expected[i].type);
        QCOMPARE(heard[i].position, expected[i].position);
        QCOMPARE(heard[i].text, expected[i].text);
    }
}

// The pupil presses Space on a button; the message must not take the focus,
// show anything, or join what a screen reader's review finds in the window.
void AccessibilityTest::spokenMessageStaysOutOfSight() {
    QPushButton* erase = Button("Command3");
    erase->setFocus();
    QTest::keyClick(erase, Qt::Key_Space);
    QCOMPARE(spoken, QStringList{kErased});
    QCOMPARE(QApplication::focusWidget(), erase);

    // What is shown: the output area and the fourteen controls, nothing more,
    // and the same in the accessible tree a review walks.
    QAccessibleInterface* window = Accessible(&Form());
    int showing = 0;
    for (int i = 0; i < window->childCount(); ++i)
        if (!window->child(i)->state().invisible) ++showing;
    QCOMPARE(showing, 15);
    int visible = 0;
    for (const QWidget* child : Form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) ++visible;
    QCOMPARE(visible, 15);
    QVERIFY(Output()->text(QAccessible::Name).isEmpty());
}

void AccessibilityTest::failedClickSaysNothingMore() {
    Fill("0", "1e308", "10", "");
    // A dialog, not Qt's alert: Orca brailles a dialog with the text in it.
    ExpectDialog([&] { Click("Command1"); },
                 [&](QWidget* box) {
                     QAccessibleInterface* dialog = Accessible(box);
                     QCOMPARE(dialog->role(), QAccessible::Dialog);
                     QCOMPARE(dialog->text(QAccessible::Name), kFailureTitle);
                     QStringList texts;
                     for (int i = 0; i < dialog->childCount(); ++i)
                         if (dialog->child(i)->role() == QAccessible::StaticText)
                             texts << dialog->child(i)->text(QAccessible::Name);
                     QVERIFY2(texts.contains(kOverflowAn), qPrintable(texts.join(" | ")));
                 });
    Fill("1e400", "3", "10", "");
    ExpectDialog([&] { Click("Command2"); }, [](QWidget*) {});
    QCOMPARE(spoken, QStringList{});
}

void AccessibilityTest::linesOutOfSightAreNotExposed() {
    const int h = LineHeight();
    const int bottom = ScreenHeight();
    const int clicks = bottom / h;  // two lines a click: twice as many as fit
    for (int i = 0; i < clicks; ++i) Click("Command5");

    QStringList exposed = Output()->text(QAccessible::Name).split('\n');
    exposed.removeLast();  // after the last line feed
    QCOMPARE(exposed, WrittenTexts());
    QCOMPARE(exposed.size(), (bottom + h - 1) / h);  // every line whose top is above the bottom
    // One text change (and its name change) for each click that kept a line,
    // and nothing said of the others.
    QCOMPARE(heard.size(), 2u * ((exposed.size() + 1) / 2));
    QCOMPARE(spoken.size(), (exposed.size() + 1) / 2);  // one message a click that kept a line
    // The same message every click, so every other one ends in the repeat mark.
    const QString credit = kName + '\n' + kPost;
    QCOMPARE(spoken.first(4),
             (QStringList{credit, credit + kRepeatMark, credit, credit + kRepeatMark}));
}

void AccessibilityTest::textGeometryMatchesTheDrawnLines() {
    Fill("2", "3", "10", "");
    Click("Command5");
    Click("Command1");
    QAccessibleTextInterface* text = Output()->textInterface();
    const QFontMetrics metrics(Form().font());
    const int h = LineHeight();
    const int second = kName.size() + 1;  // the first offset of the second line

    // At each line's end, where its line feed stands: an empty box right
    // after its last character.
    int end_of_line = -1;
    int k = 0;
    for (const QString& line : {kName, kPost, kTerm29}) {
        end_of_line += line.size() + 1;
        const QRect at_end = text->characterRect(end_of_line);
        QCOMPARE(at_end.topLeft(),
                 Form().Output().mapToGlobal(QPoint(metrics.horizontalAdvance(line), k++ * h)));
        QCOMPARE(at_end.size(), QSize(0, h));
    }
    QCOMPARE(text->characterRect(end_of_line + 1), QRect());  // past the text

    const QRect first_char = text->characterRect(0);
    QCOMPARE(first_char.topLeft(), Form().Output().mapToGlobal(QPoint(0, 0)));
    QCOMPARE(first_char.size(), QSize(metrics.horizontalAdvance(kName[0]), h));
    const QRect fourth_of_second = text->characterRect(second + 3);
    QCOMPARE(fourth_of_second.top(), Form().Output().mapToGlobal(QPoint(0, h)).y());
    QCOMPARE(fourth_of_second.left(),
             Form().Output().mapToGlobal(QPoint(metrics.horizontalAdvance(kPost.left(3)), 0)).x());

    QCOMPARE(text->offsetAtPoint(fourth_of_second.center()), second + 3);
    QCOMPARE(text->offsetAtPoint(Form().Output().mapToGlobal(QPoint(1, 3 * h))), -1);

    int start = -1, end = -1;
    QCOMPARE(text->textAtOffset(second + 3, QAccessible::LineBoundary, &start, &end), kPost + '\n');
    QCOMPARE(start, second);
    QCOMPARE(end, second + int(kPost.size()) + 1);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
