// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QWidget>

#include "calc/term_and_sum.h"
#include "output_area.h"

// The program's only window: the output area on the left and a column of
// entry boxes, labels and command buttons on the right.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    OutputArea& Output() { return *output_; }

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    calc::EntryTexts CaptureEntries() const;
    bool WriteCalculated(calc::PrintLine (*build)(const calc::EntryTexts&));
    void WriteTextLines(const std::array<std::string, 2>& texts);
    void ClearEntries();

    OutputArea* output_ = nullptr;
};
