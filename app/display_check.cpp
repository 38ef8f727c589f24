// SPDX-License-Identifier: MIT
#include "display_check.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Keeps its own copies of the context's strings, so that DisplayReached can rebuild a
// QMessageLogContext after the handler that received it has returned.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// Whatever handler was installed before CatchUnreachableDisplay; DisplayReached puts it back.
QtMessageHandler previous_handler = nullptr;
std::vector<HeldMessage> held;
QStringList displays_tried;

// The plugins' own words are the only report of which display they tried.
void NoteDisplayTried(const QString& text) {
    // The capture may be empty: "could not connect to display :1" gives ":1", while a message with
    // no name after "display" leads to the default-display wording.
    static const QRegularExpression x11("could not connect to display ?(\\S*)");
    if (const auto match = x11.match(text); match.hasMatch()) {
        const QString name = match.captured(1);
        displays_tried << (name.isEmpty() ? "X11 по умолчанию (переменная DISPLAY не задана)"
                                          : "X11 «" + name + "»");
    } else if (text.startsWith("Failed to create wl_display")) {
        // The Wayland message names no display, so the name comes from WAYLAND_DISPLAY, with
        // "wayland-0" when it is unset.
        const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0");
        displays_tried << "Wayland «" + name + "»";
    }
}

QString Sentence() {
    if (displays_tried.isEmpty())
        return "Не удалось открыть окно: Qt не нашёл дисплея, а программе нужен графический сеанс.";
    const QString displays = displays_tried.size() == 1 ? "дисплеем " : "дисплеями ";
    return "Не удалось открыть окно: нет связи с " + displays + displays_tried.join(" и ") +
           ", а программе нужен графический сеанс.";
}

void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // std::_Exit ends the process with status 1 before Qt can abort, and runs no atexit handlers.
    if (type == QtFatalMsg) {
        // Only the platform plugins can fail this early; Qt would abort next.
        std::fprintf(stderr, "%s\n", Sentence().toUtf8().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    NoteDisplayTried(text);
    // Each non-fatal message is held back unprinted until DisplayReached replays it.
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

void CatchUnreachableDisplay() {
    previous_handler = qInstallMessageHandler(OnStartMessage);
}

void DisplayReached() {
    // The old handler goes back first, so the replayed messages reach it instead of being held
    // again.
    qInstallMessageHandler(previous_handler);
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    held.clear();
    displays_tried.clear();
}
