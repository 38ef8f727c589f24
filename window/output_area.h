// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <vector>

#include "calc/printed_lines.h"

// The surface printed lines are drawn on: it covers the whole client area of
// its window, under every control, and paints no background of its own.
class OutputArea : public QWidget {
    Q_OBJECT

public:
    struct WrittenLine {
        QPoint position;  // top-left of the first character
        QString text;
    };

    explicit OutputArea(QWidget* window);

    // Draws the line at the PrintPosition, then moves the PrintPosition to
    // the left edge one line height lower.
    void WriteLine(const calc::PrintLine& line);
    // Erases every written line and returns the PrintPosition to the top-left.
    void ClearOutput();

    QPoint PrintPosition() const { return print_position_; }
    int LineHeight() const;
    // The written lines that can still come into sight, top to bottom; they
    // are also what screen readers read of the area (accessibility.h).
    const std::vector<WrittenLine>& Lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect LineRect(const WrittenLine& line) const;
    int LowestVisibleY() const;

    QPoint print_position_{0, 0};
    std::vector<WrittenLine> lines_;
};
