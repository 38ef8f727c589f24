// SPDX-License-Identifier: MIT
#include "form1.h"

#include <xcb/xcb.h>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <limits>

#include "accessibility.h"
#include "contrast_style.h"
#include "fit.h"
#include "fonts.h"

namespace {

// The layout's twips in Qt's logical pixels for the window drawn at `dpi`
// (at the design DPI a logical pixel is a pixel); Qt scales them for the
// display.
QRect Px(const form1::Rect& twips, int dpi) {
    const form1::Rect px = form1::Pixels(twips, dpi);
    return {px.left, px.top, px.width, px.height};
}

form1::Rect Rect(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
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
    InstallContrastStyle();
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(form1::Title));
    setWindowIcon(WindowIcon());

    output_ = new OutputArea(this);  // created first: every control stays on top of it
    MakeOutputAreaReadable();
    CreateControls();
    LayOut();
    FitToScreen();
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
    for (const form1::Control& c : form1::Controls)
        MakeControl(c)->setObjectName(QString::fromUtf8(c.name));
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

void Form1::LayOut() {
    setFont(QtFont(form1::WindowFont, dpi_));
    for (const form1::Control& c : form1::Controls) {
        QWidget* control =
            findChild<QWidget*>(QString::fromUtf8(c.name), Qt::FindDirectChildrenOnly);
        control->setGeometry(Px(c.twips, dpi_));
        if (c.font != &form1::WindowFont) control->setFont(QtFont(*c.font, dpi_));
    }
    resize(form1::Pixels(form1::ClientWidth, dpi_), form1::Pixels(form1::ClientHeight, dpi_));
}

void Form1::FitToScreen() {
    // A panel may come, go or grow while the window is open.
    connect(screen(), &QScreen::availableGeometryChanged, this, &Form1::FitToScreen,
            Qt::UniqueConnection);
    const QRect work = screen()->availableGeometry();
    // The frame's margins, known once a window manager has framed the window
    // (QWidget::frameGeometry() keeps those it saw first).
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize room = work.size().shrunkBy(frame);
    const int dpi =
        form1::FittedDpi(form1::DesignDpi, {double(room.width()), double(room.height())});
    const bool resized = dpi != dpi_;
    if (resized) {
        dpi_ = dpi;
        LayOut();
    }
    if (isVisible() && (resized || !placed_)) {
        placed_ = true;
        const QRect framed = windowHandle()->frameGeometry();
        const form1::Point corner = form1::InWorkArea(Rect(framed), Rect(work));
        // Placed by its client area, as move() would by margins QWidget may
        // not have seen yet.
        setGeometry(QRect(QPoint(corner.x, corner.y) + QPoint(frame.left(), frame.top()), size()));
    }
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    connect(windowHandle(), &QWindow::screenChanged, this, &Form1::FitToScreen,
            Qt::UniqueConnection);
    FitToScreen();
}

void Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A move may take the window to another screen.
    if (isVisible()) FitToScreen();
}

bool Form1::nativeEvent(const QByteArray& type, void* message, qintptr* result) {
    // An X11 window manager shows the window in its frame once it has framed
    // it, and need not move it: the frame's margins are known from then on,
    // so the window, frame and all, is fitted and placed again.
    if (type == "xcb_generic_event_t" &&
        (static_cast<const xcb_generic_event_t*>(message)->response_type & ~0x80) == XCB_MAP_NOTIFY)
        QMetaObject::invokeMethod(
            this,
            [this] {
                placed_ = false;
                FitToScreen();
            },
            Qt::QueuedConnection);
    return QWidget::nativeEvent(type, message, result);
}

void Form1::Run(form1::Command command) {
    const form1::Effects effects = form1::RunCommand(
        command, [this](std::string_view box) { return Box(box)->text().toStdString(); },
        output_->WrittenLines(), output_->Room(), said_);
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
    QMessageBox box(this);
    MakeFailureBoxReadable(&box);  // before Qt tells a screen reader of it
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QString::fromUtf8(form1::FailureBox.title));
    box.setText(QString::fromStdString(message));
    // A button of the program's own: Qt would caption a standard one from
    // whatever translation of its texts is installed, if any.
    QPushButton* close =
        box.addButton(QString::fromUtf8(form1::FailureBox.close_caption), QMessageBox::RejectRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    // A dialog does not take its owner's font; Qt's default is too small
    // beside the window's on a classroom projector. The box, a few lines
    // large, keeps its size where the window is drawn smaller.
    box.setFont(QtFont(*form1::FailureBox.font, form1::DesignDpi));
    box.exec();
}
