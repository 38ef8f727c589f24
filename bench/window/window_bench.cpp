// SPDX-License-Identifier: MIT
// In-process figures for the window, each beside a yardstick measured in the
// same run:
//   - a click on "an" up to the finished repaint of its new line, against a
//     click on a bare Qt button that shows a line of the same text;
//   - the repaint of the whole window and the private resident memory after
//     a thousand, a hundred thousand and a million lines written, against
//     the thousand;
//   - a click with ten megabytes pasted into a box, its parts timed alone,
//     and the repaint of the same text in a bare QLineEdit.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "form1.h"
#include "russian_translation.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double TimeMs(const std::function<void()>& action) {
    const Clock::time_point start = Clock::now();
    action();
    return MsSince(start);
}

struct Stats {
    double median, p90, max;
};

Stats Summarize(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[values.size() * 9 / 10], values.back()};
}

long RssAnonKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    return -1;
}

// Counts the paint events of one widget. Waiting for one turns the event
// loop until it has come; the turn that delivers it also ends the repaint,
// with every dirty widget painted and the window flushed to the X server.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }

    int Paints() const { return paints_; }
    void WaitForPaintAfter(int seen) {
        while (paints_ == seen) QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_;
        return false;
    }

private:
    int paints_ = 0;
};

double TimeClickToPaint(QPushButton* button, PaintWatch& watch) {
    const int seen = watch.Paints();
    return TimeMs([&] {
        QTest::mouseClick(button, Qt::LeftButton);
        watch.WaitForPaintAfter(seen);
    });
}

// Windows compared with each other stand side by side on the wide screen
// that scripts/bench-window gives Xvfb: one that covers another would have
// less of its frame to put on the screen and look faster than it is.
void ShowInColumn(QWidget& window, int column) {
    window.move(column * 1110, 0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::fputs("window not shown\n", stderr);
}

void ShowAndActivate(QWidget& window, int column) {
    ShowInColumn(window, column);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) std::fputs("window not active\n", stderr);
}

QPushButton* Button(Form1& form, const char* name) {
    return form.findChild<QPushButton*>(name);
}

// The yardstick for a click: Qt's own cost of a button that puts a line of
// the same length on the screen, with none of the program's code.
class BareWindow {
public:
    BareWindow() : button_("an", &window_), label_(&window_) {
        window_.resize(1090, 768);
        button_.setGeometry(968, 440, 89, 41);
        label_.setGeometry(0, 0, 860, 40);
        QObject::connect(&button_, &QPushButton::clicked, [this] {
            label_.setText(
                QString(" %1 -ый член арифметической прогрессии равен:  29 ").arg(++clicks_));
        });
        ShowInColumn(window_, 1);
    }
    QPushButton& Button() { return button_; }
    QLabel& Label() { return label_; }

private:
    QWidget window_;
    QPushButton button_;
    QLabel label_;
    int clicks_ = 10;
};

void ReportClick() {
    constexpr int kClicks = 1000;
    BareWindow bare;
    PaintWatch label(&bare.Label());
    Form1 form;  // the active window, as when a person clicks in it
    ShowAndActivate(form, 0);
    form.Text1->setText("2");
    form.Text2->setText("3");
    form.Text3->setText("10");
    PaintWatch output(&form.Output());

    std::vector<double> ours, theirs;
    for (int i = 0; i < kClicks; ++i) {
        // Keep the new line in sight, where it has to be painted.
        if (form.Output().PrintPosition().y() + form.Output().LineHeight() > form.height()) {
            form.Run(form1::Command::ClearOutput);
            QCoreApplication::processEvents();
        }
        ours.push_back(TimeClickToPaint(Button(form, "Command1"), output));
        theirs.push_back(TimeClickToPaint(&bare.Button(), label));
    }
    const Stats a = Summarize(ours), b = Summarize(theirs);
    std::printf("click to repainted line, %d clicks each, alternating\n", kClicks);
    std::printf("  program  median %.3f ms  p90 %.3f ms  max %.3f ms  (target < 2 ms)\n", a.median,
                a.p90, a.max);
    std::printf("  bare Qt  median %.3f ms  p90 %.3f ms  max %.3f ms\n", b.median, b.p90, b.max);
    std::printf("  ratio of medians %.2f\n", a.median / b.median);
}

// A window with its boxes filled, as for the click, and nothing written yet.
class FilledForm : public Form1 {
public:
    explicit FilledForm(int column) {
        ShowInColumn(*this, column);
        Text1->setText("2");
        Text2->setText("3");
        Text3->setText("10");
    }
    // Through the handler of "an", with the event loop turning now and then
    // as between a person's clicks.
    void WriteUpTo(long lines) {
        for (; written_ < lines; ++written_) {
            Run(form1::Command::Term);
            if (written_ % 1000 == 0) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

private:
    long written_ = 0;
};

void ReportScale() {
    constexpr long kCounts[] = {1'000, 100'000, 1'000'000};
    constexpr int kRepaints = 50;
    std::printf(
        "after lines written by the \"an\" handler: RssAnon as one window grows;\n"
        "whole-window repaint of three windows at the three counts, alternating\n");
    // Memory: one window, read as it grows, so each figure includes the last.
    FilledForm growing(2);
    long memory_kb[3];
    for (int i = 0; i < 3; ++i) {
        growing.WriteUpTo(kCounts[i]);
        memory_kb[i] = RssAnonKb();
    }
    // Time: repaints taken in turn, so that a busy moment falls on all three.
    FilledForm thousand(0), hundred_thousand(1);
    thousand.WriteUpTo(kCounts[0]);
    hundred_thousand.WriteUpTo(kCounts[1]);
    // None of the three may be the active window, whose focused box alone
    // would draw a cursor.
    QWidget focus_holder;
    focus_holder.resize(20, 20);
    ShowAndActivate(focus_holder, 3);
    Form1* windows[] = {&thousand, &hundred_thousand, &growing};
    std::vector<double> repaint_ms[3];
    for (int round = 0; round < kRepaints; ++round)
        for (int i = 0; i < 3; ++i) repaint_ms[i].push_back(TimeMs([&] { windows[i]->repaint(); }));

    const double first_ms = Summarize(repaint_ms[0]).median;
    for (int i = 0; i < 3; ++i) {
        const double ms = Summarize(repaint_ms[i]).median;
        std::printf(
            "  %9ld lines  repaint %.3f ms (x%.2f)  RssAnon %ld kB (x%.2f)  lines kept %zu\n",
            kCounts[i], ms, ms / first_ms, memory_kb[i],
            static_cast<double>(memory_kb[i]) / memory_kb[0], windows[i]->Output().Lines().size());
    }
    std::printf("  (target: the million within x1.20 of the thousand)\n");
}

// Qt's own cost: the same text in a bare line edit with Qt's default font.
double BareLineEditRepaintMs(const QString& text, int rounds) {
    QLineEdit bare;
    bare.setMaxLength(std::numeric_limits<int>::max());
    bare.setText(text);
    ShowInColumn(bare, 1);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) times.push_back(TimeMs([&] { bare.repaint(); }));
    return Summarize(times).median;
}

// How often a 10 ms timer fires in the given time, and how often the box is
// painted, while the box has the focus and its cursor blinks.
struct Responsiveness {
    int timer_fired = 0, box_painted = 0;
};

Responsiveness WhileFocused(QLineEdit* box, int milliseconds) {
    box->setFocus();
    QTest::qWait(1000);  // past the repaint for the focus itself
    PaintWatch paints(box);
    Responsiveness r;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++r.timer_fired; });
    tick.start(10);
    QTest::qWait(milliseconds);
    r.box_painted = paints.Paints();
    return r;
}

struct HugeTextFigures {
    std::vector<double> click, click_again, box_repaint, to_utf8, calculation;
};

void MeasureHugeTextRound(Form1& form, PaintWatch& output, HugeTextFigures& figures) {
    // As after the paste: the box has the focus, and the click takes it away.
    form.Text1->setFocus();
    QCoreApplication::processEvents();
    figures.click.push_back(TimeClickToPaint(Button(form, "Command1"), output));
    // Now the button has the focus, and the box need not be painted again.
    figures.click_again.push_back(TimeClickToPaint(Button(form, "Command1"), output));

    figures.box_repaint.push_back(TimeMs([&] { form.Text1->repaint(); }));
    calc::EntryTexts entries{"", "3", "10", ""};
    figures.to_utf8.push_back(TimeMs([&] { entries.a1 = form.Text1->text().toStdString(); }));
    calc::PrintLine line;
    figures.calculation.push_back(TimeMs([&] { line = calc::BuildTermLine(entries); }));
    if (line.size() != 3) std::fputs("unexpected line\n", stderr);
}

void ReportHugeText() {
    constexpr int kRounds = 3;
    const QString text = QString(10'000'000, '0') + "2";
    Form1 form;
    ShowAndActivate(form, 0);
    form.Text2->setText("3");
    form.Text3->setText("10");
    PaintWatch box(form.Text1), output(&form.Output());

    QGuiApplication::clipboard()->setText(text);
    form.Text1->setFocus();
    QCoreApplication::processEvents();
    const int seen = box.Paints();
    const double paste_ms = TimeMs([&] {
        QTest::keyClick(form.Text1, Qt::Key_V, Qt::ControlModifier);
        box.WaitForPaintAfter(seen);
    });
    HugeTextFigures f;
    for (int i = 0; i < kRounds; ++i) MeasureHugeTextRound(form, output, f);
    const double bare_ms = BareLineEditRepaintMs(text, kRounds);
    constexpr int kLookMs = 10'000;
    const Responsiveness focused = WhileFocused(form.Text1, kLookMs);

    std::printf("ten megabytes (10 000 000 zeros and a 2) pasted into a1; medians of %d\n",
                kRounds);
    if (form.Output().Lines().size() != 2 * kRounds) std::printf("  LINES MISSING\n");
    std::printf("  paste to repainted box        %8.1f ms\n", paste_ms);
    std::printf("  click to repainted line       %8.1f ms  (the box loses the focus)\n",
                Summarize(f.click).median);
    std::printf("    its parts, each timed alone:\n");
    std::printf("    the box's repaint (Qt)      %8.1f ms  (a bare QLineEdit: %.1f ms)\n",
                Summarize(f.box_repaint).median, bare_ms);
    std::printf("    text to UTF-8 (ours)        %8.1f ms\n", Summarize(f.to_utf8).median);
    std::printf("    reading, the line (ours)    %8.1f ms\n", Summarize(f.calculation).median);
    std::printf("  the same click again          %8.1f ms  (the button kept the focus)\n",
                Summarize(f.click_again).median);
    std::printf(
        "  the box focused for %d s: painted %d times, a 10 ms timer fired %d times"
        " (%d with nothing to do)\n",
        kLookMs / 1000, focused.box_painted, focused.timer_fired, kLookMs / 10);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InstallRussianTranslation(app);
    std::printf("Qt %s, %s\n", qVersion(), qPrintable(QGuiApplication::platformName()));
    ReportClick();
    ReportScale();
    ReportHugeText();
    return 0;
}
