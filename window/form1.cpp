// SPDX-License-Identifier: MIT
#include "form1.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <limits>

#include "accessibility.h"
#include "calc/calc.h"
#include "fonts.h"

namespace {

// Lengths in the layout are twips: 1/1440 inch, 15 to a 96-dpi pixel.
constexpr int Px(int twips) {
    return twips / 15;
}

enum class Kind { Entry, Button, Label };
enum class Font { Window, Small };

struct Control {
    const char* name;
    Kind kind;
    const char* caption;
    int left, top, width, height;  // twips
    Font font;
    void (Form1::*click)();
    const char* buddy;  // the entry box a label names
};

// In tab order; labels take no focus, so Tab passes over them.
// clang-format off
const Control kControls[] = {
//   name        kind          caption          left   top    width  height font          click                   buddy
    {"Text1",    Kind::Entry,  "",              14880, 1680,  1215,  855,   Font::Window, nullptr,                nullptr},
    {"Command1", Kind::Button, "an",            14520, 6600,  1335,  615,   Font::Window, &Form1::Command1_Click, nullptr},
    {"Label1",   Kind::Label,  "a1",            13920, 1800,  495,   615,   Font::Window, nullptr,                "Text1"},
    {"Text2",    Kind::Entry,  "",              14760, 2640,  1215,  975,   Font::Small,  nullptr,                nullptr},
    {"Label2",   Kind::Label,  "d",             13800, 2760,  615,   615,   Font::Window, nullptr,                "Text2"},
    {"Label3",   Kind::Label,  "n",             13920, 4080,  375,   495,   Font::Window, nullptr,                "Text3"},
    {"Text3",    Kind::Entry,  "",              14640, 3840,  1335,  975,   Font::Small,  nullptr,                nullptr},
    {"Command2", Kind::Button, "Sn",            14520, 7320,  1335,  615,   Font::Window, &Form1::Command2_Click, nullptr},
    {"Label4",   Kind::Label,  "an",            13440, 5400,  735,   855,   Font::Window, nullptr,                "Text4"},
    {"Text4",    Kind::Entry,  "",              14400, 5280,  1695,  975,   Font::Small,  nullptr,                nullptr},
    {"Command3", Kind::Button, "очистка",       14400, 8040,  1695,  735,   Font::Small,  &Form1::Command3_Click, nullptr},
    {"Command4", Kind::Button, "очистка2",      14160, 9000,  1695,  615,   Font::Small,  &Form1::Command4_Click, nullptr},
    {"Command5", Kind::Button, "автор проекта", 13440, 360,   2775,  975,   Font::Small,  &Form1::Command5_Click, nullptr},
    {"Command6", Kind::Button, "Правило ввода", 13200, 9600,  2655,  975,   Font::Small,  &Form1::Command6_Click, nullptr},
};
// clang-format on

constexpr QSize kClientSize(Px(16350), Px(11520));

// PNG renditions at every size the desktop may ask for. Qt reads PNG
// itself; told not to guess the format, it loads no image plugin either.
QIcon WindowIcon() {
    QIcon icon;
    for (const QFileInfo& png : QDir(":/icons").entryInfoList()) {
        QImageReader reader(png.filePath(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

QLineEdit* MakeEntry(QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    entry->setMaxLength(std::numeric_limits<int>::max());  // Qt's default cuts at 32 767
    entry->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return entry;
}

QPushButton* MakeButton(const Control& c, Form1* form) {
    auto* button = new QPushButton(QString::fromUtf8(c.caption), form);
    button->setAutoDefault(false);  // Enter and Escape press nothing
    button->setDefault(false);
    QObject::connect(button, &QPushButton::clicked, form, c.click);
    return button;
}

QLabel* MakeLabel(const Control& c, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(c.caption), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setAutoFillBackground(true);  // opaque, so written text passes behind it
    return label;
}

QWidget* MakeControl(const Control& c, Form1* form) {
    switch (c.kind) {
        case Kind::Entry:
            return MakeEntry(form);
        case Kind::Button:
            return MakeButton(c, form);
        case Kind::Label:
            return MakeLabel(c, form);
    }
    return nullptr;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle("Form1");
    setWindowIcon(WindowIcon());
    setFont(WindowFont());
    resize(kClientSize);

    output_ = new OutputArea(this);  // created first: every control stays on top of it
    output_->setGeometry(rect());
    CreateControls();
    Text1->setFocus();
}

void Form1::CreateControls() {
    const QFont small = SmallFont();
    QWidget* previous = nullptr;
    for (const Control& c : kControls) {
        QWidget* control = MakeControl(c, this);
        control->setObjectName(c.name);
        control->setGeometry(Px(c.left), Px(c.top), Px(c.width), Px(c.height));
        if (c.font == Font::Small) control->setFont(small);
        if (control->focusPolicy() == Qt::NoFocus) continue;
        if (previous != nullptr) setTabOrder(previous, control);
        previous = control;
    }
    // A label may come before its box in tab order, so labels are paired once all exist.
    for (const Control& c : kControls)
        if (c.buddy != nullptr)
            NameByLabel(findChild<QLabel*>(c.name), findChild<QLineEdit*>(c.buddy));
    Text1 = findChild<QLineEdit*>("Text1");
    Text2 = findChild<QLineEdit*>("Text2");
    Text3 = findChild<QLineEdit*>("Text3");
    Text4 = findChild<QLineEdit*>("Text4");
}

void Form1::resizeEvent(QResizeEvent* event) {
    // The output area grows and shrinks with the window; its lines stay put.
    output_->setGeometry(QRect(QPoint(0, 0), event->size()));
}

calc::EntryTexts Form1::CaptureEntries() const {
    return {Text1->text().toStdString(), Text2->text().toStdString(), Text3->text().toStdString(),
            Text4->text().toStdString()};
}

// False when the entries gave a number out of range: the message box said so.
bool Form1::WriteCalculated(calc::PrintLine (*build)(const calc::EntryTexts&)) {
    calc::PrintLine line;
    try {
        line = build(CaptureEntries());
    } catch (const calc::OutOfRange& e) {
        // Qt's Russian translation leaves "OK" in Latin letters; "Закрыть" it translates.
        QMessageBox box(QMessageBox::Warning, "Число вне диапазона", QString::fromUtf8(e.what()),
                        QMessageBox::Close, this);
        // A dialog does not take its owner's font; Qt's default is too small
        // beside the window's on a classroom projector.
        box.setFont(SmallFont());
        box.exec();
        return false;
    }
    output_->WriteLine(line);
    return true;
}

void Form1::WriteTextLines(const std::array<std::string, 2>& texts) {
    for (const std::string& text : texts) output_->WriteLine({text});
}

void Form1::ClearEntries() {
    for (QLineEdit* box : {Text1, Text2, Text3, Text4}) box->clear();
}

// Each click that did its work is also told to a screen reader, with the
// lines it wrote from `first_new` on.
void Form1::Command1_Click() {
    const std::size_t first_new = output_->Lines().size();
    if (WriteCalculated(calc::BuildTermLine))
        AnnounceClick(this, Command::Term, *output_, first_new);
}
void Form1::Command2_Click() {
    const std::size_t first_new = output_->Lines().size();
    if (WriteCalculated(calc::BuildSumLine)) AnnounceClick(this, Command::Sum, *output_, first_new);
}
void Form1::Command3_Click() {
    output_->ClearOutput();
    AnnounceClick(this, Command::EraseLines, *output_, output_->Lines().size());
}
void Form1::Command4_Click() {
    ClearEntries();
    AnnounceClick(this, Command::EmptyBoxes, *output_, output_->Lines().size());
}
void Form1::Command5_Click() {
    const std::size_t first_new = output_->Lines().size();
    WriteTextLines(calc::AuthorCreditLines);
    AnnounceClick(this, Command::AuthorCredit, *output_, first_new);
}
void Form1::Command6_Click() {
    const std::size_t first_new = output_->Lines().size();
    WriteTextLines(calc::InputRuleLines);
    AnnounceClick(this, Command::InputRule, *output_, first_new);
}
