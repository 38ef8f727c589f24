// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <string>
#include <string_view>

#include "commands.h"
#include "layout.h"
#include "output_area.h"

// The program's only window: the output area on the left and a column of
// entry boxes, labels and command buttons on the right, as the layout table
// has them. It is drawn at the design DPI where its screen's work area holds
// it, else uniformly smaller, as far as its smallest text allows: on
// showing, once a window manager has framed it, on another screen, and when
// the work area changes.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    OutputArea& Output() { return *output_; }

    // What a click on the button that runs the command does.
    void Run(form1::Command command);

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override;

private:
    void CreateControls();
    QWidget* MakeControl(const form1::Control& c);
    QLineEdit* Box(std::string_view name) const;
    void ShowFailure(const std::string& message);

    // Draws the window at the DPI its screen's work area leaves room for;
    // where that changes its size, or on the first showing, keeps it on the
    // work area.
    void FitToScreen();
    // Places, fonts and the window's size at dpi_.
    void LayOut();

    OutputArea* output_ = nullptr;
    form1::Announcements said_;
    int dpi_ = form1::DesignDpi;
    bool placed_ = false;
};
