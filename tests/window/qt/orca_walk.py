#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A blind pupil's walk through the window with the real screen reader.

Starts Debian's Orca on an X server (Xvfb) and a session bus of its own, with
a temporary HOME, then the program, and works the window with the keyboard
alone (xdotool): types into the boxes, moves with Tab, presses the buttons
with Space. After every key it waits for what Orca must say, read from the
SPEECH OUTPUT lines of Orca's debug log: the boxes' names and descriptions,
each written line, the two service buttons' messages, the text of the
out-of-range message box, and the written lines in a flat review. Any step
that Orca does not speak within its time fails the test with everything Orca
said; so does a screen reader that cannot start. Usage: orca_walk.py PROGRAM; with ORCA_WALK_LOG=FILE set, Orca's whole
debug log is copied to FILE.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# What the pupil must hear. Blanks are compared normalised: Orca's log and
# the speech synthesiser treat a run of blanks, or a line break, as one.
DESCRIPTIONS = {
    "a1": "первый член прогрессии",
    "d": "разность прогрессии",
    "n": "номер члена",
    "an": "n-й член, для суммы можно оставить пустым",
}
TERM_29 = " 10 -ый член арифметической прогрессии равен:  29 "
SUM_155 = "сумма 10  членов арифм. прогрессии равна   155 "
ERASED = "Записанные строки стёрты."
EMPTIED = "Поля ввода очищены."
AUTHOR = "Тровенская Ильзара Вестовна \nучитель математики МОУ ЗОЛЕК"
RULE = "вместо запятой нужно ввести точку между целой и дробной частью\nадрес сайта: trovenskaya-math.example"
OVERFLOW = ("При вычислении an получилось число, выходящее за пределы допустимого диапазона "
            "(по модулю примерно до 1.8e308). Вычисление не выполнено.")

WINDOW_TITLE = "Form1"
MESSAGE_BOX_TITLE = "Число вне диапазона"
LOWEST_CONTROL = "Правило ввода"

TOOLS = ["orca", "Xvfb", "dbus-run-session", "xdotool"]
STEP_SECONDS = 15  # a step Orca has not spoken by then has failed
START_SECONDS = 60  # Orca and the program starting, the first focus spoken


def normalised(text):
    return " ".join(text.split())


class Fail(Exception):
    pass


# --- Orca's debug log -------------------------------------------------------

# A message that spans lines goes on in lines indented by 18 blanks; after the
# closing quote come the voice, if any, and the voice's settings, if any (a
# dictionary, or a list of them).
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\[?\{.*\}\]?)?$", re.DOTALL)


def utterances(log_path):
    try:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            text = log.read()
    except FileNotFoundError:
        return []
    entries = re.split(r"\n(?! {18})", text)
    said = []
    for entry in entries:
        at = entry.find("SPEECH OUTPUT: '")
        if at < 0:
            continue
        match = SPEECH.match(entry[at:].rstrip("\n"))
        if match:
            said.append(normalised(match.group(1)))
    return said


def contains(utterance, phrase):
    """The phrase, normalised, as whole words of the utterance."""
    return re.search(r"(?:^|\s)" + re.escape(normalised(phrase)) + r"(?=$|[\s.,:])",
                     utterance) is not None


# --- The walk -----------------------------------------------------------------


class Walk:
    def __init__(self, log_path):
        self.log_path = log_path

    def said(self):
        return utterances(self.log_path)

    def mark(self):
        return len(self.said())

    def step(self, what, keys=(), typed=None, focus=None, expect=(), new=0, since=None,
             seconds=STEP_SECONDS):
        """Presses the keys, types the text or gives the keyboard to the window
        of that title, then waits until Orca has said each expected phrase, in
        this order, and at least `new` things, after that (or since the mark
        given)."""
        mark = self.mark() if since is None else since
        if typed is not None:
            xdotool("type", "--delay", "50", typed)
        for key in keys:
            xdotool("key", key)
        if focus is not None:
            give_keyboard_to(focus)
        deadline = time.monotonic() + seconds
        while True:
            heard = self.said()[mark:]
            missing = unheard(heard, expect) if len(heard) >= new else "anything"
            if missing is None:
                print(f"ok: {what}")
                return heard
            if time.monotonic() > deadline:
                raise Fail(f"{what}: Orca did not say {missing!r}; after the key it said "
                           f"{heard!r}")
            time.sleep(0.1)


def unheard(heard, expect):
    """The first expected phrase not said in order, or None when all were."""
    at = 0
    for phrase in expect:
        while at < len(heard) and not contains(heard[at], phrase):
            at += 1
        if at == len(heard):
            return phrase
        at += 1
    return None


def box(name):
    return [name, DESCRIPTIONS[name]]


def walk_the_window(walk):
    # Focus starts in a1. The tab order: a1, "an", d, n, "Sn", an, "очистка",
    # "очистка2", "автор проекта", "Правило ввода", and round to a1.
    walk.step("a1 has the focus", expect=box("a1"), seconds=START_SECONDS)
    walk.step("a1 = 2", typed="2", expect=["2"])
    walk.step("Tab to the button an", keys=["Tab"], expect=["an"])
    walk.step("Tab to d", keys=["Tab"], expect=box("d"))
    walk.step("d = 3", typed="3", expect=["3"])
    walk.step("Tab to n", keys=["Tab"], expect=box("n"))
    walk.step("n = 10", typed="10", expect=["0"])
    walk.step("Shift+Tab to d", keys=["shift+Tab"], expect=box("d"))
    walk.step("Shift+Tab to the button an", keys=["shift+Tab"], expect=["an"])
    walk.step("Space on an", keys=["space"], expect=[TERM_29])
    walk.step("Tab to d", keys=["Tab"], expect=box("d"))
    walk.step("Tab to n", keys=["Tab"], expect=box("n"))
    walk.step("Tab to Sn", keys=["Tab"], expect=["Sn"])
    walk.step("Space on Sn", keys=["space"], expect=[SUM_155])
    walk.step("Tab to the box an", keys=["Tab"], expect=box("an"))
    walk.step("Tab to очистка", keys=["Tab"], expect=["очистка"])
    walk.step("Space on очистка", keys=["space"], expect=[ERASED])
    walk.step("Tab to очистка2", keys=["Tab"], expect=["очистка2"])
    walk.step("Space on очистка2", keys=["space"], expect=[EMPTIED])
    walk.step("Tab to автор проекта", keys=["Tab"], expect=["автор проекта"])
    walk.step("Space on автор проекта", keys=["space"], expect=[AUTHOR])
    walk.step("Tab to Правило ввода", keys=["Tab"], expect=["Правило ввода"])
    walk.step("Space on Правило ввода", keys=["space"], expect=[RULE])
    review_the_window(walk, written=AUTHOR.split("\n") + RULE.split("\n"))

    # The boxes are empty now, so a1 reads as 0; d = 1e308 and n = 10 take
    # an beyond the range of a double.
    walk.step("Tab round to a1", keys=["Tab"], expect=box("a1"))
    walk.step("Tab to the button an", keys=["Tab"], expect=["an"])
    walk.step("Tab to d", keys=["Tab"], expect=box("d"))
    walk.step("d = 1e308", typed="1e308", expect=["8"])
    walk.step("Tab to n", keys=["Tab"], expect=box("n"))
    walk.step("n = 10", typed="10", expect=["0"])
    walk.step("Shift+Tab to d", keys=["shift+Tab"], expect=box("d"))
    walk.step("Shift+Tab to the button an", keys=["shift+Tab"], expect=["an"])
    # Qt gives the keyboard to the message box and back to the window by
    # itself, or leaves that to the window manager; either way it must be
    # spoken after the key.
    space = walk.mark()
    walk.step("Space on an, out of range", keys=["space"], expect=[OVERFLOW])
    walk.step("the message box has the keyboard", focus=MESSAGE_BOX_TITLE, since=space,
              expect=[OVERFLOW, "Закрыть"])
    walk.step("Escape closes it", keys=["Escape"], focus=WINDOW_TITLE, expect=["an"])
    for utterance in walk.said()[space:]:
        if "член арифметической прогрессии" in utterance:
            raise Fail(f"a click out of range was also spoken as a line: {utterance!r}")
    print("ok: the click out of range said nothing but its message box")


def review_the_window(walk, written):
    """Orca's flat review, line by line from the top of the window down to
    its lowest control: each written line is there once, and what was only
    spoken is not."""
    start = walk.mark()
    walk.step("flat review: the top line", keys=["Insert+KP_Home"], expect=[written[0]])
    for _ in range(30):
        if contains(walk.said()[-1], LOWEST_CONTROL):
            break
        walk.step("flat review: the next line", keys=["KP_Page_Up"], expect=[], new=1)
    else:
        raise Fail(f"flat review never reached {LOWEST_CONTROL!r}")
    review = walk.said()[start:]
    for line in written:
        times = sum(contains(utterance, line) for utterance in review)
        if times != 1:
            raise Fail(f"flat review read {line!r} {times} times: {review!r}")
    for utterance in review:
        if contains(utterance, RULE):
            raise Fail(f"flat review found the spoken message {utterance!r}")
    print("ok: flat review reads each written line once, and no spoken message")


def xdotool(*args):
    if subprocess.run(["xdotool", *args], timeout=30).returncode != 0:
        raise Fail(f"xdotool {' '.join(args)} failed")


def give_keyboard_to(title):
    # With no window manager a new window does not get the keyboard by
    # itself; this does what a desktop does when a window opens or closes.
    try:
        xdotool("search", "--sync", "--name", f"^{re.escape(title)}$", "windowfocus", "--sync")
    except subprocess.TimeoutExpired:
        raise Fail(f"no window {title!r} within 30 s") from None


# --- Orca and the program, on the private bus -----------------------------------


def one_orca_at_a_time():
    # Orca refuses to start while another Orca of the same user runs.
    deadline = time.monotonic() + 120
    while True:
        others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                capture_output=True, text=True).stdout.split()
        if not others:
            return
        if time.monotonic() > deadline:
            raise Fail(f"another Orca of this user is running (pid {', '.join(others)}) and "
                       "Orca allows one a user: stop it and run again")
        time.sleep(1)


def line_buffered_log(prefs_dir):
    # Orca opens its debug log with Python's default, block buffering, so the
    # last lines would wait in memory and be lost when Orca stops. Orca runs
    # the user's orca-customizations.py at start-up, after opening the log.
    os.makedirs(prefs_dir, exist_ok=True)
    with open(os.path.join(prefs_dir, "orca-customizations.py"), "w") as custom:
        custom.write("from orca import debug\n"
                     "if debug.debugFile:\n"
                     "    debug.debugFile.reconfigure(line_buffering=True)\n")


def start_orca(home, log_path):
    line_buffered_log(os.path.join(home, ".local", "share", "orca"))
    one_orca_at_a_time()
    out_path = os.path.join(home, "orca.out")
    orca = subprocess.Popen(["orca", "--debug-file", log_path], stdout=open(out_path, "w"),
                            stderr=subprocess.STDOUT)
    deadline = time.monotonic() + START_SECONDS
    while not utterances(log_path):
        if orca.poll() is not None:
            with open(out_path) as out:
                raise Fail(f"Orca stopped as it started (exit {orca.returncode}): "
                           f"{out.read().strip()}")
        if time.monotonic() > deadline:
            raise Fail("Orca said nothing within a minute of starting")
        time.sleep(0.1)
    return orca


def on_the_bus(program, home):
    log_path = os.path.join(home, "orca-debug.log")
    out_path = os.path.join(home, "program.out")
    orca = app = None
    try:
        orca = start_orca(home, log_path)
        app = subprocess.Popen([program], stdout=open(out_path, "w"), stderr=subprocess.STDOUT)
        give_keyboard_to(WINDOW_TITLE)
        walk_the_window(Walk(log_path))
        return 0
    except Fail as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if app is not None:
            if app.poll() is not None:
                print(f"The program had stopped, exit {app.returncode}.", file=sys.stderr)
            with open(out_path) as out:
                print(f"The program printed:\n{out.read()}", file=sys.stderr)
        return 1
    finally:
        for process in (app, orca):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
        if os.environ.get("ORCA_WALK_LOG") and os.path.exists(log_path):
            shutil.copy(log_path, os.environ["ORCA_WALK_LOG"])
        print("What Orca said:")
        for utterance in utterances(log_path):
            print(f"  {utterance}")


# --- The X server and the bus ----------------------------------------------------


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--on-the-bus":
        return on_the_bus(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"FAILED: Orca cannot run here: {', '.join(missing)} not installed "
              "(scripts/install-deps test installs them)", file=sys.stderr)
        return 1

    with tempfile.TemporaryDirectory(prefix="orca-walk-") as home:
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1280x1024x24", "-dpi", "96", "-nolisten", "tcp"],
                                pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as displayfd:
            display = displayfd.readline().strip()
        try:
            if not display:
                print("FAILED: Xvfb did not start", file=sys.stderr)
                return 1
            runtime = os.path.join(home, "runtime")
            os.mkdir(runtime, 0o700)
            env = dict(os.environ, DISPLAY=f":{display}", HOME=home,
                       XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                       XDG_CACHE_HOME=os.path.join(home, ".cache"),
                       XDG_RUNTIME_DIR=runtime)
            for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                         "QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
                env.pop(name, None)
            started = time.monotonic()
            code = subprocess.run(["dbus-run-session", "--", sys.executable,
                                   os.path.abspath(__file__), "--on-the-bus", program, home],
                                  env=env).returncode
            print(f"The walk took {time.monotonic() - started:.1f} s")
            return code
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
