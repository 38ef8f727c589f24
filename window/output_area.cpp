// SPDX-License-Identifier: MIT
#include "output_area.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <limits>

#include "accessibility.h"
#include "calc/printed_lines.h"

OutputArea::OutputArea(QWidget* window) : QWidget(window) {
    setObjectName("OutputArea");
    setFocusPolicy(Qt::NoFocus);
    // Clicks on the empty area belong to nothing; let them fall to the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    MakeOutputAreaReadable();
}

int OutputArea::LineHeight() const {
    return fontMetrics().height();
}

void OutputArea::WriteLine(const calc::PrintLine& line) {
    const WrittenLine written{print_position_, QString::fromStdString(calc::FormatPrintLine(line))};
    // Far below every screen the position only has to keep from wrapping round.
    const qint64 next_y = qint64{print_position_.y()} + LineHeight();
    print_position_ = QPoint(0, int(std::min<qint64>(next_y, std::numeric_limits<int>::max())));
    // A line below the bottom of every screen can never be seen: the window
    // does not scroll and never moves its lines. Keeping it would only make
    // memory and painting grow with every click.
    if (written.position.y() >= LowestVisibleY()) return;
    lines_.push_back(written);
    update(LineRect(written));
    AnnounceLineWritten(this);
}

void OutputArea::ClearOutput() {
    std::vector<WrittenLine> erased;
    erased.swap(lines_);
    print_position_ = QPoint(0, 0);
    update();
    AnnounceOutputCleared(this, erased);
}

QRect OutputArea::LineRect(const WrittenLine& line) const {
    const QFontMetrics metrics = fontMetrics();
    // horizontalAdvance leaves out overhangs of slanted glyphs; allow for them.
    const int width = metrics.horizontalAdvance(line.text) + metrics.maxWidth();
    return QRect(line.position, QSize(width, LineHeight()));
}

int OutputArea::LowestVisibleY() const {
    int lowest = height();
    for (const QScreen* screen : QGuiApplication::screens())
        lowest = std::max(lowest, screen->virtualGeometry().height());
    return lowest;
}

void OutputArea::paintEvent(QPaintEvent* event) {
    const QRect exposed = event->rect();
    const int h = LineHeight();
    // Lines are kept top to bottom, so the ones to draw form one run.
    const auto first = std::partition_point(
        lines_.begin(), lines_.end(),
        [&](const WrittenLine& line) { return line.position.y() + h <= exposed.top(); });
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int ascent = fontMetrics().ascent();
    for (auto line = first; line != lines_.end() && line->position.y() <= exposed.bottom(); ++line)
        painter.drawText(line->position + QPoint(0, ascent), line->text);
}
