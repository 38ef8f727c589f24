// SPDX-License-Identifier: MIT
// The least a Qt 6 Widgets program does to show Form1's fourteen controls
// with their captions in the same places: no fonts of its own, no
// translation, no icon, no output area, no calculator. startup_bench
// compares the program's start-up with this one's.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

enum class Kind { Entry, Button, Label };

struct Control {
    Kind kind;
    const char* caption;
    int left, top, width, height;  // pixels at 96 dots per inch
};

// clang-format off
const Control kControls[] = {
    {Kind::Entry,  "",              992, 112, 81,  57},
    {Kind::Button, "an",            968, 440, 89,  41},
    {Kind::Label,  "a1",            928, 120, 33,  41},
    {Kind::Entry,  "",              984, 176, 81,  65},
    {Kind::Label,  "d",             920, 184, 41,  41},
    {Kind::Label,  "n",             928, 272, 25,  33},
    {Kind::Entry,  "",              976, 256, 89,  65},
    {Kind::Button, "Sn",            968, 488, 89,  41},
    {Kind::Label,  "an",            896, 360, 49,  57},
    {Kind::Entry,  "",              960, 352, 113, 65},
    {Kind::Button, "очистка",       960, 536, 113, 49},
    {Kind::Button, "очистка2",      944, 600, 113, 41},
    {Kind::Button, "автор проекта", 896, 24,  185, 65},
    {Kind::Button, "Правило ввода", 880, 640, 177, 65},
};
// clang-format on

QWidget* Make(const Control& c, QWidget* parent) {
    const QString caption = QString::fromUtf8(c.caption);
    switch (c.kind) {
        case Kind::Entry:
            return new QLineEdit(parent);
        case Kind::Button:
            return new QPushButton(caption, parent);
        case Kind::Label:
            return new QLabel(caption, parent);
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Form1");
    window.resize(1090, 768);
    for (const Control& c : kControls)
        Make(c, &window)->setGeometry(c.left, c.top, c.width, c.height);
    window.show();
    return app.exec();
}
