// SPDX-License-Identifier: MIT
#include "output_area.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <vector>

namespace {

QPoint ToQPoint(form1::Point point) {
    return {point.x, point.y};
}

}  // namespace

OutputArea::OutputArea(QWidget* window) : QWidget(window) {
    setObjectName("OutputArea");
    setFocusPolicy(Qt::NoFocus);
    // Clicks on the empty area belong to nothing; let them fall to the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPoint OutputArea::PrintPosition() const {
    return ToQPoint(written_.PrintPosition());
}

int OutputArea::LineHeight() const {
    return fontMetrics().height();
}

form1::Room OutputArea::Room() const {
    std::vector<int> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->virtualGeometry().height());
    return form1::RoomFor(LineHeight(), height(), screens);
}

void OutputArea::Repaint(const form1::Effects& effects) {
    if (effects.output_cleared) update();
    for (const form1::WrittenLine& line : effects.written) update(LineRect(line));
}

QRect OutputArea::LineRect(const form1::WrittenLine& line) const {
    const QFontMetrics metrics = fontMetrics();
    // horizontalAdvance leaves out overhangs of slanted glyphs; allow for them.
    const int width =
        metrics.horizontalAdvance(QString::fromStdString(line.text)) + metrics.maxWidth();
    return QRect(ToQPoint(line.position), QSize(width, LineHeight()));
}

void OutputArea::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    written_.SetLineHeight(Room());
    update();
}

void OutputArea::paintEvent(QPaintEvent* event) {
    const QRect exposed = event->rect();
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int ascent = fontMetrics().ascent();
    for (const form1::WrittenLine& line :
         written_.LinesMeeting(exposed.top(), exposed.bottom(), LineHeight()))
        painter.drawText(ToQPoint(line.position) + QPoint(0, ascent),
                         QString::fromStdString(line.text));
}
