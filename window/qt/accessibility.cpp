// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtGlobal>
#include <span>
#include <vector>

namespace {

// Qt's text interface counts the line feed that ends each line, the last one too.
QString AccessibleText(std::span<const form1::WrittenLine> lines) {
    return QString::fromStdString(form1::LineEndedText(lines));
}

// A line as the text interface counts it: in UTF-16 code units, from the
// offset of its first character.
struct ReadableLine {
    QPoint position;
    QString text;
    int start;
};

// Static text, like a label's, that grows a line at a time. It has no caret
// and no selection: the lines can be read, not edited or selected.
class OutputAreaAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OutputAreaAccessible(OutputArea* area)
        : QAccessibleWidget(area, QAccessible::StaticText) {}

    OutputArea* Area() const { return static_cast<OutputArea*>(widget()); }
    QString Text() const { return AccessibleText(Area()->Lines()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Text() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return Text().mid(start, end - start); }
    int characterCount() const override { return Text().size(); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}  // the lines never scroll
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    std::vector<ReadableLine> ReadableLines() const {
        std::vector<ReadableLine> lines;
        int start = 0;
        for (const auto& line : Area()->Lines()) {
            lines.push_back(
                {{line.position.x, line.position.y}, QString::fromStdString(line.text), start});
            start += lines.back().text.size() + 1;
        }
        return lines;
    }
};

QRect OutputAreaAccessible::characterRect(int offset) const {
    if (offset < 0) return {};
    for (const ReadableLine& line : ReadableLines()) {
        const int column = offset - line.start;
        if (column > line.text.size()) continue;
        // At the line feed that ends the line: an empty box after its last character.
        const QFontMetrics metrics = Area()->fontMetrics();
        const int left = metrics.horizontalAdvance(line.text.left(column));
        const int width =
            column < line.text.size() ? metrics.horizontalAdvance(line.text[column]) : 0;
        const QPoint top_left = Area()->mapToGlobal(line.position + QPoint(left, 0));
        return QRect(top_left, QSize(width, Area()->LineHeight()));
    }
    return {};
}

int OutputAreaAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Area()->mapFromGlobal(point);
    const QFontMetrics metrics = Area()->fontMetrics();
    for (const ReadableLine& line : ReadableLines()) {
        const int top = line.position.y();
        if (local.y() < top || local.y() >= top + Area()->LineHeight()) continue;
        for (int column = 0; column < line.text.size(); ++column)
            if (local.x() <
                line.position.x() + metrics.horizontalAdvance(line.text.left(column + 1)))
                return line.start + column;
        return -1;  // right of the line's end
    }
    return -1;
}

QAccessibleInterface* OutputAreaFactory(const QString&, QObject* object) {
    auto* area = qobject_cast<OutputArea*>(object);
    return area != nullptr ? new OutputAreaAccessible(area) : nullptr;
}

// The name is the text, so every change of the text changes the name too.
void TellChange(OutputArea* area, QAccessibleEvent& change) {
    QAccessible::updateAccessibility(&change);
    QAccessibleEvent name_changed(area, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name_changed);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void AnnounceNow(QWidget* window, const QString& message) {
    QAccessibleAnnouncementEvent announcement(window, message);
    QAccessible::updateAccessibility(&announcement);
}

#else

// Qt before 6.8 has no announcements, and Orca 43 speaks no live region
// outside web pages; what it does present at once, wherever the focus is,
// is a notification that becomes showing. It speaks the notification's role
// and the labels within it, and puts those labels on the braille line; of a
// notification in a status bar, also labels that are not showing. So the
// message is a label in a notification in a status bar, none of them ever
// drawn or given the focus: hidden objects stay out of flat review.
class StatusBar : public QWidget {
public:
    explicit StatusBar(QWidget* window) : QWidget(window) {
        setObjectName("StatusBar");
        setFocusPolicy(Qt::NoFocus);
        hide();
        notification_ = new QWidget(this);
        notification_->setObjectName("Notification");
        message_ = new QLabel(notification_);
    }
    void Show(const QString& message) {
        message_->setText(message);
        QAccessibleEvent shown(notification_, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    QWidget* notification_ = nullptr;
    QLabel* message_ = nullptr;
};

QAccessibleInterface* StatusBarFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* bar = dynamic_cast<StatusBar*>(object))
        return new QAccessibleWidget(bar, QAccessible::StatusBar);
    if (widget != nullptr && widget->objectName() == "Notification" &&
        dynamic_cast<StatusBar*>(widget->parentWidget()) != nullptr)
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

void AnnounceNow(QWidget* window, const QString& message) {
    static const bool installed = (QAccessible::installFactory(StatusBarFactory), true);
    Q_UNUSED(installed);
    auto* bar = window->findChild<StatusBar*>("StatusBar", Qt::FindDirectChildrenOnly);
    if (bar == nullptr) bar = new StatusBar(window);
    bar->Show(message);
}

#endif

// Qt makes a message box an alert, which Orca speaks whole but brailles by
// its title alone. A dialog it brailles with the text it holds, before the
// focused button, as it does the page's message box.
QAccessibleInterface* FailureBoxFactory(const QString&, QObject* object) {
    auto* box = qobject_cast<QMessageBox*>(object);
    return box != nullptr && box->objectName() == "FailureBox"
               ? new QAccessibleWidget(box, QAccessible::Dialog)
               : nullptr;
}

}  // namespace

void MakeFailureBoxReadable(QMessageBox* box) {
    static const bool installed = (QAccessible::installFactory(FailureBoxFactory), true);
    Q_UNUSED(installed);
    box->setObjectName("FailureBox");
}

void NameByLabel(QLabel* label, QLineEdit* box) {
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    box->setAccessibleDescription(
        QString::fromUtf8(form1::DescriptionOf(box->objectName().toStdString())));
}

void MakeOutputAreaReadable() {
    static const bool installed = (QAccessible::installFactory(OutputAreaFactory), true);
    Q_UNUSED(installed);
}

void TellTextChanged(OutputArea* area, const form1::Effects& effects) {
    // Building the text costs a little on every line; skip it when nobody listens.
    if (!QAccessible::isActive()) return;
    if (!effects.erased.empty()) {
        QAccessibleTextRemoveEvent removed(area, 0, AccessibleText(effects.erased));
        TellChange(area, removed);
    }
    if (effects.written.empty()) return;
    const QString written = AccessibleText(effects.written);
    QAccessibleTextInsertEvent inserted(area, AccessibleText(area->Lines()).size() - written.size(),
                                        written);
    TellChange(area, inserted);
}

void Announce(QWidget* window, const std::string& message) {
    if (QAccessible::isActive() && !message.empty())
        AnnounceNow(window, QString::fromStdString(message));
}
