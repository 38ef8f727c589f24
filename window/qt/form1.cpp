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
#include "fonts.h"

namespace {

// The layout's twips in Qt's logical pixels, which are pixels at the design
// DPI; Qt scales them for the display.
QRect Px(const form1::Rect& twips) {
    const form1::Rect px = form1::Pixels(twips, form1::DesignDpi);
    return {px.left, px.top, px.width, px.height};
}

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

QPushButton* MakeButton(const form1::Control& c, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(c.caption), parent);
    button->setAutoDefault(false);  // Enter and Escape press nothing
    button->setDefault(false);
    return button;
}

QLabel* MakeLabel(const form1::Control& c, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(c.caption), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setAutoFillBackground(true);  // opaque, so written text passes behind it
    return label;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(form1::Title));
    setWindowIcon(WindowIcon());
    setFont(QtFont(form1::WindowFont));
    resize(form1::Pixels(form1::ClientWidth, form1::DesignDpi),
           form1::Pixels(form1::ClientHeight, form1::DesignDpi));

    output_ = new OutputArea(this);  // created first: every control stays on top of it
    output_->setGeometry(rect());
    MakeOutputAreaReadable();
    CreateControls();
    findChild<QWidget*>(QString::fromUtf8(form1::FirstFocus().name))->setFocus();
}

QWidget* Form1::MakeControl(const form1::Control& c) {
    switch (c.kind) {
        case form1::Kind::Entry:
            return MakeEntry(this);
        case form1::Kind::Button: {
            QPushButton* button = MakeButton(c, this);
            connect(button, &QPushButton::clicked, this,
                    [this, command = *c.command] { Run(command); });
            return button;
        }
        case form1::Kind::Label:
            return MakeLabel(c, this);
    }
    return nullptr;
}

void Form1::CreateControls() {
    const QFont small = QtFont(form1::SmallFont);
    for (const form1::Control& c : form1::Controls) {
        QWidget* control = MakeControl(c);
        control->setObjectName(QString::fromUtf8(c.name));
        control->setGeometry(Px(c.twips));
        if (c.font == &form1::SmallFont) control->setFont(small);
    }
    QWidget* previous = nullptr;
    for (const form1::Control* c : form1::TabOrder()) {
        QWidget* control = findChild<QWidget*>(QString::fromUtf8(c->name));
        if (previous != nullptr) setTabOrder(previous, control);
        previous = control;
    }
    // A label may come before its box in tab order, so labels are paired once all exist.
    for (const form1::Control& c : form1::Controls)
        if (c.kind == form1::Kind::Label)
            NameByLabel(findChild<QLabel*>(QString::fromUtf8(c.name)),
                        findChild<QLineEdit*>(QString::fromUtf8(c.for_box)));
    Text1 = findChild<QLineEdit*>("Text1");
    Text2 = findChild<QLineEdit*>("Text2");
    Text3 = findChild<QLineEdit*>("Text3");
    Text4 = findChild<QLineEdit*>("Text4");
}

void Form1::resizeEvent(QResizeEvent* event) {
    // The output area grows and shrinks with the window; its lines stay put.
    output_->setGeometry(QRect(QPoint(0, 0), event->size()));
}

void Form1::Run(form1::Command command) {
    const form1::Effects effects = form1::RunCommand(
        command, [this](std::string_view box) { return Box(box)->text().toStdString(); },
        output_->Written(), output_->Room(), said_);
    if (!effects.failure.empty()) return ShowFailure(effects.failure);
    if (effects.entries_cleared)
        form1::ClearEntries([this](std::string_view box) { Box(box)->clear(); });
    output_->Repaint(effects);
    TellTextChanged(output_, effects);
    Announce(this, effects.spoken);
}

QLineEdit* Form1::Box(std::string_view name) const {
    return findChild<QLineEdit*>(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                 Qt::FindDirectChildrenOnly);
}

void Form1::ShowFailure(const std::string& message) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(form1::FailureBox.title),
                    QString::fromStdString(message), QMessageBox::NoButton, this);
    // A button of the program's own: Qt would caption a standard one from
    // whatever translation of its texts is installed, if any.
    QPushButton* close =
        box.addButton(QString::fromUtf8(form1::FailureBox.close_caption), QMessageBox::RejectRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    // A dialog does not take its owner's font; Qt's default is too small
    // beside the window's on a classroom projector.
    box.setFont(QtFont(*form1::FailureBox.font));
    box.exec();
}
