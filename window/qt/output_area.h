// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QWidget>
#include <vector>

#include "commands.h"
#include "output_lines.h"

// The surface printed lines are drawn on: it covers the whole client area of
// its window, under every control, and paints no background of its own. The
// lines themselves and the PrintPosition are kept by form1::OutputLines.
class OutputArea : public QWidget {
    Q_OBJECT

public:
    explicit OutputArea(QWidget* window);

    // What a click writes into and erases: the kept lines and the PrintPosition.
    form1::OutputLines& WrittenLines() { return written_; }
    // The written lines that can still come into sight, top to bottom; they
    // are also what screen readers read of the area (accessibility.h).
    const std::vector<form1::WrittenLine>& Lines() const { return written_.Lines(); }
    QPoint PrintPosition() const;
    int LineHeight() const;
    // Where lines go: the line height, and the lowest y that can come into sight.
    form1::Room Room() const;

    // Repaints what a click wrote or erased.
    void Repaint(const form1::Effects& effects);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new window font, drawn at another DPI, puts every kept line at its row.
    void changeEvent(QEvent* event) override;

private:
    QRect LineRect(const form1::WrittenLine& line) const;

    form1::OutputLines written_;
};
