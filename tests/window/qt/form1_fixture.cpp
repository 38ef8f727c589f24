// SPDX-License-Identifier: MIT
#include "form1_fixture.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <clocale>
#include <cstddef>

#include "russian_translation.h"

namespace {

struct RoleColour {
    QPalette::ColorRole role;
    const char* colour;
};

// A desktop's dark theme.
constexpr RoleColour kDark[] = {
    {QPalette::Window, "#2a2e32"},      {QPalette::WindowText, "#fcfcfc"},
    {QPalette::Base, "#1b1e20"},        {QPalette::AlternateBase, "#232629"},
    {QPalette::Text, "#fcfcfc"},        {QPalette::PlaceholderText, "#a1a9b1"},
    {QPalette::Button, "#31363b"},      {QPalette::ButtonText, "#fcfcfc"},
    {QPalette::BrightText, "#ffffff"},  {QPalette::Light, "#40464c"},
    {QPalette::Midlight, "#363b40"},    {QPalette::Mid, "#222528"},
    {QPalette::Dark, "#191b1d"},        {QPalette::Shadow, "#0f1012"},
    {QPalette::Highlight, "#3daee9"},   {QPalette::HighlightedText, "#fcfcfc"},
    {QPalette::Link, "#1d99f3"},        {QPalette::ToolTipBase, "#31363b"},
    {QPalette::ToolTipText, "#fcfcfc"},
};

// A black high-contrast theme: white text, a bright highlight.
constexpr RoleColour kHighContrast[] = {
    {QPalette::Window, "#000000"},      {QPalette::WindowText, "#ffffff"},
    {QPalette::Base, "#000000"},        {QPalette::AlternateBase, "#000000"},
    {QPalette::Text, "#ffffff"},        {QPalette::PlaceholderText, "#c0c0c0"},
    {QPalette::Button, "#000000"},      {QPalette::ButtonText, "#ffffff"},
    {QPalette::BrightText, "#ffffff"},  {QPalette::Light, "#ffffff"},
    {QPalette::Midlight, "#ffffff"},    {QPalette::Mid, "#ffffff"},
    {QPalette::Dark, "#ffffff"},        {QPalette::Shadow, "#ffffff"},
    {QPalette::Highlight, "#1aebff"},   {QPalette::HighlightedText, "#000000"},
    {QPalette::Link, "#ffff00"},        {QPalette::ToolTipBase, "#000000"},
    {QPalette::ToolTipText, "#ffffff"},
};

template <std::size_t N>
QPalette PaletteOf(const RoleColour (&colours)[N]) {
    QPalette palette;
    for (const RoleColour& c : colours) palette.setColor(c.role, QColor(c.colour));
    return palette;
}

}  // namespace

void Form1Fixture::initTestCase() {
    // The palette a desktop would give the program, as the test run names it
    // (CMakeLists.txt); none: Qt's own.
    const QString palette = qEnvironmentVariable("WINDOW_TEST_PALETTE");
    if (palette == "dark")
        QApplication::setPalette(PaletteOf(kDark));
    else if (palette == "high-contrast")
        QApplication::setPalette(PaletteOf(kHighContrast));
    else
        QVERIFY2(palette.isEmpty(), qPrintable("no palette named " + palette));

    // Each test runs once per locale (CMakeLists.txt); a run meant for the
    // comma locale must not pass quietly in C because the locale was missing.
    // Qt names the locale from the environment alone, so the C library's
    // separator shows whether the system has it too.
    const QString locale = qEnvironmentVariable("WINDOW_TEST_LOCALE");
    if (!locale.isEmpty()) {
        QCOMPARE(QLocale::system().name(), locale);
        QCOMPARE(QString::fromLocal8Bit(std::localeconv()->decimal_point),
                 QLocale::system().decimalPoint());
    }

    QVERIFY2(InstallRussianTranslation(*qobject_cast<QApplication*>(QCoreApplication::instance())),
             "Qt's Russian translation is not installed");
}

void Form1Fixture::init() {
    form_ = std::make_unique<Form1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));

    unexpected_dialog_.clear();
    dialog_expected_ = false;
    connect(&watchdog_, &QTimer::timeout, this, &Form1Fixture::CloseUnexpectedDialog,
            Qt::UniqueConnection);
    watchdog_.start(200);
}

void Form1Fixture::cleanup() {
    watchdog_.stop();
    form_.reset();
    QVERIFY2(unexpected_dialog_.isEmpty(), qPrintable("unexpected dialog: " + unexpected_dialog_));
}

void Form1Fixture::CloseUnexpectedDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog_expected_) return;
    unexpected_dialog_ = dialog->windowTitle();
    dialog->close();
}

void Form1Fixture::ExpectDialog(const std::function<void()>& action,
                                const std::function<void(QWidget*)>& inspect) {
    bool seen = false;
    QTimer poll;  // lives only while the action runs, so it never fires later
    connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        poll.stop();
        seen = true;
        inspect(dialog);
        dialog->close();
    });
    dialog_expected_ = true;
    poll.start(10);
    action();
    dialog_expected_ = false;
    QVERIFY2(seen, "no dialog was shown");
}

void Form1Fixture::Type(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

void Form1Fixture::Fill(const QString& a1, const QString& d, const QString& n, const QString& an) {
    const QString texts[] = {a1, d, n, an};
    const char* names[] = {"Text1", "Text2", "Text3", "Text4"};
    for (int i = 0; i < 4; ++i) {
        Entry(names[i])->clear();
        Type(Entry(names[i]), texts[i]);
    }
}

QStringList Form1Fixture::WrittenTexts() const {
    QStringList texts;
    for (const auto& line : form_->Output().Lines()) texts << QString::fromStdString(line.text);
    return texts;
}

QImage Form1Fixture::ScreenShot() {
    return Form()
        .screen()
        ->grabWindow(Form().winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage Form1Fixture::SettledScreenShot() {
    QImage previous = ScreenShot();
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(50);
        QImage now = ScreenShot();
        if (now == previous) break;
        previous = now;
    }
    return previous;
}

int Form1Fixture::LineHeight() const {
    return QFontMetrics(form_->font()).height();
}

QImage Form1Fixture::ExpectedLines(const QStringList& lines, QSize size) const {
    // At the screen's resolution: Qt draws text sharp at a larger scale.
    QImage image(size * form_->devicePixelRatio(), QImage::Format_RGB32);
    image.setDevicePixelRatio(form_->devicePixelRatio());
    image.fill(form_->palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setFont(form_->font());
    painter.setPen(form_->palette().color(QPalette::WindowText));
    const int ascent = QFontMetrics(form_->font()).ascent();
    for (int k = 0; k < lines.size(); ++k)
        painter.drawText(QPoint(0, k * LineHeight() + ascent), lines[k]);
    return image;
}

namespace {

// Compares in device pixels; the region and the line height are logical.
QString FirstDifference(const QImage& screen, const QImage& expected, const QRegion& region,
                        int line_height, int scale) {
    for (const QRect& logical : region) {
        const QRect rect(logical.topLeft() * scale, logical.size() * scale);
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (screen.pixel(x, y) != expected.pixel(x, y))
                    return QString("device pixel (%1, %2), in line %3, differs")
                        .arg(x)
                        .arg(y)
                        .arg(y / scale / line_height);
    }
    return {};
}

// Where controls overlap (in the layout "очистка2" and "Правило ввода" share
// a row of pixels) the screen shows one over the other.
QRegion OverlapWithOtherControls(QWidget* control) {
    QRegion overlap;
    for (const QWidget* other :
         control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != control && qobject_cast<const OutputArea*>(other) == nullptr)
            overlap += other->geometry().intersected(control->geometry());
    return overlap;
}

}  // namespace

int Form1Fixture::PixelsDifferingFromScreen(const QImage& screen, QWidget* control, QPoint origin) {
    const QImage own = control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal scale = control->devicePixelRatioF();
    const QRegion overlap = OverlapWithOtherControls(control);
    int differing = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QPoint on_screen = origin + QPoint(x, y);
            const QPoint in_window =
                control->geometry().topLeft() + QPoint(int(x / scale), int(y / scale));
            const QRgb pixel = own.pixel(x, y);
            if (qAlpha(pixel) != 255 || overlap.contains(in_window)) continue;
            if (!screen.rect().contains(on_screen) || screen.pixel(on_screen) != pixel) ++differing;
        }
    return differing;
}

QRegion Form1Fixture::Uncovered() const {
    QRegion uncovered(form_->rect());
    for (const QWidget* control : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != &form_->Output()) uncovered -= control->geometry();
    return uncovered;
}

QString Form1Fixture::LinesOnScreenDiffer(const QStringList& lines) {
    const QImage expected = ExpectedLines(lines, form_->size());
    QString difference;
    // Two seconds at most for the repaint to arrive, and, where a window
    // manager frames the window, for it to give the window its new size.
    for (int i = 0; i < 40; ++i) {
        const QImage screen = ScreenShot();
        difference = screen.size() != expected.size()
                         ? "the window is not all on the screen"
                         : FirstDifference(screen, expected, Uncovered(), LineHeight(),
                                           form_->devicePixelRatio());
        if (difference.isEmpty()) break;
        QTest::qWait(50);
    }
    return difference;
}
