#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A blind pupil's walk through the page with the real screen reader.

Starts Debian's Orca and Chromium, in an ordinary browser window with its
accessibility on, on an X server (Xvfb) and a session bus of their own, with
a temporary HOME; opens the page alone from an empty folder and works it with
the keyboard alone (xdotool), as the window's walk does
(tests/window/qt/orca_walk.py, whose tools this one uses): the boxes' names and
descriptions, the tab cycle, every result, both service messages each pressed
twice in a row, the out-of-range message box's title and text, and the
written lines read again in browse mode. Any step that Orca does not speak
within its time fails the test with everything Orca said; so does a screen
reader or a browser that cannot start. Usage: orca_walk.py PAGE; with
ORCA_WALK_LOG=FILE set, Orca's whole debug log is copied to FILE.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
import browser  # noqa: E402


def window_walk():
    """The window's walk, whose texts, log reading and steps this one shares."""
    from importlib.machinery import SourceFileLoader
    import types
    path = os.path.join(HERE, "..", "qt", "orca_walk.py")
    module = types.ModuleType("window_orca_walk")
    module.__file__ = path
    SourceFileLoader(module.__name__, path).exec_module(module)
    return module


_w = window_walk()
AUTHOR, DESCRIPTIONS, EMPTIED, ERASED = _w.AUTHOR, _w.DESCRIPTIONS, _w.EMPTIED, _w.ERASED
MESSAGE_BOX_TITLE, OVERFLOW, RULE = _w.MESSAGE_BOX_TITLE, _w.OVERFLOW, _w.RULE
START_SECONDS, SUM_155, TERM_29 = _w.START_SECONDS, _w.SUM_155, _w.TERM_29
Fail, Walk, contains = _w.Fail, _w.Walk, _w.contains
start_orca, utterances = _w.start_orca, _w.utterances

QUIET_SECONDS = 0.5  # Orca has written nothing to its log for so long: it is idle
QUIET_AT_MOST = 5


class PacedWalk(Walk):
    """A pupil listens before pressing the next key. A key pressed while Orca
    was still busy with the last one's events had its focus change taken now
    and then by Orca for one already presented, and left unspoken: that is
    Orca's pace, not the page's, so each step waits for Orca to be idle."""

    def step(self, what, *args, **kwargs):
        deadline = time.monotonic() + QUIET_AT_MOST
        size, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            now = os.path.getsize(self.log_path) if os.path.exists(self.log_path) else 0
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET_SECONDS:
                break
            time.sleep(0.05)
        return super().step(what, *args, **kwargs)


TOOLS = ["orca", "Xvfb", "dbus-run-session", "xdotool", browser.CHROMIUM]
WINDOW = "Form1 - Chromium"
LOWEST_CONTROL = "Правило ввода"


def box(name):
    return [name, DESCRIPTIONS[name]]


def walk_the_page(walk, opened):
    # Focus starts in a1. The tab order: a1, "an", d, n, "Sn", an, "очистка",
    # "очистка2", "автор проекта", "Правило ввода", and round to a1.
    walk.step("a1 has the focus", expect=box("a1"), since=opened, seconds=START_SECONDS)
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
    walk.step("Space on очистка again", keys=["space"], expect=[ERASED])
    walk.step("Tab to очистка2", keys=["Tab"], expect=["очистка2"])
    walk.step("Space on очистка2", keys=["space"], expect=[EMPTIED])
    walk.step("Space on очистка2 again", keys=["space"], expect=[EMPTIED])
    walk.step("Tab to автор проекта", keys=["Tab"], expect=["автор проекта"])
    walk.step("Space on автор проекта", keys=["space"], expect=[AUTHOR])
    walk.step("Tab to Правило ввода", keys=["Tab"], expect=["Правило ввода"])
    walk.step("Space on Правило ввода", keys=["space"], expect=[RULE])
    review_the_page(walk, written=AUTHOR.split("\n") + RULE.split("\n"))

    # Round the cycle to a1; the boxes are empty now, so a1 reads as 0;
    # d = 1e308 and n = 10 take an beyond the range of a double.
    walk.step("Tab round to a1", keys=["Tab"], expect=box("a1"))
    walk.step("Shift+Tab round to Правило ввода", keys=["shift+Tab"], expect=["Правило ввода"])
    walk.step("Tab round to a1 again", keys=["Tab"], expect=box("a1"))
    walk.step("Tab to the button an", keys=["Tab"], expect=["an"])
    walk.step("Tab to d", keys=["Tab"], expect=box("d"))
    walk.step("d = 1e308", typed="1e308", expect=["8"])
    walk.step("Tab to n", keys=["Tab"], expect=box("n"))
    walk.step("n = 10", typed="10", expect=["0"])
    walk.step("Shift+Tab to d", keys=["shift+Tab"], expect=box("d"))
    walk.step("Shift+Tab to the button an", keys=["shift+Tab"], expect=["an"])
    space = walk.mark()
    walk.step("Space on an, out of range: the message box", keys=["space"],
              expect=[MESSAGE_BOX_TITLE, OVERFLOW])
    # The message holds "an" too: the button is what Orca says first of a line.
    closed = walk.mark()
    walk.step("Escape closes it", keys=["Escape"], expect=[], new=1)
    deadline = time.monotonic() + 15
    while not any(u.split()[:1] == ["an"] for u in walk.said()[closed:]):
        if time.monotonic() > deadline:
            raise Fail(f"the focus back on an was not spoken: {walk.said()[closed:]!r}")
        time.sleep(0.1)
    print("ok: the focus back on an")
    for utterance in walk.said()[space:]:
        if "член арифметической прогрессии" in utterance:
            raise Fail(f"a click out of range was also spoken as a line: {utterance!r}")
    print("ok: the click out of range said nothing but its message box")


def review_the_page(walk, written):
    """Browse mode from the top of the page, line by line down to the lowest
    control: each written line is read once, as a line of its own."""
    start = walk.mark()
    walk.step("browse mode: the top line", keys=["ctrl+Home"], expect=[written[0]])
    for _ in range(30):
        if contains(walk.said()[-1], LOWEST_CONTROL):
            break
        walk.step("browse mode: the next line", keys=["Down"], expect=[], new=1)
    else:
        raise Fail(f"browse mode never reached {LOWEST_CONTROL!r}")
    review = walk.said()[start:]
    # Orca closes each line it reads with a full stop.
    for line in written:
        said = [u for u in review if contains(u, line)]
        if len(said) != 1 or said[0].rstrip(".") != " ".join(line.split()).rstrip("."):
            raise Fail(f"browse mode did not read {line!r} once as a line of its own: {review!r}")
    print("ok: browse mode reads each written line once, as a line of its own")


def give_keyboard_to(title, seconds=30):
    """As the window's walk does, and again while Chromium, starting, makes
    and drops windows under xdotool's hands."""
    deadline = time.monotonic() + seconds
    pattern = f"^{re.escape(title)}$"
    while True:
        found = subprocess.run(["xdotool", "search", "--name", pattern], capture_output=True,
                               text=True, timeout=30).stdout.split()
        if found and subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]],
                                    capture_output=True, timeout=30).returncode == 0:
            return
        if time.monotonic() > deadline:
            raise Fail(f"no window {title!r} took the keyboard within {seconds} s")
        time.sleep(0.5)


def start_chromium(page, profile, out_path):
    flags = [f for f in browser.FLAGS if f not in ("--headless", "--hide-scrollbars")]
    return subprocess.Popen(
        [browser.CHROMIUM, *flags, f"--user-data-dir={profile}", "--force-renderer-accessibility",
         "--password-store=basic", "--window-position=0,0", "--window-size=1280,1000",
         "file://" + page], stdout=open(out_path, "w"), stderr=subprocess.STDOUT)


def on_the_bus(page, home):
    log_path = os.path.join(home, "orca-debug.log")
    out_path = os.path.join(home, "chromium.out")
    orca = chromium = None
    try:
        orca = start_orca(home, log_path)
        walk = PacedWalk(log_path)
        opened = walk.mark()
        chromium = start_chromium(page, os.path.join(home, "chromium-profile"), out_path)
        give_keyboard_to(WINDOW)
        walk_the_page(walk, opened)
        return 0
    except Fail as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if chromium is not None:
            if chromium.poll() is not None:
                print(f"Chromium had stopped, exit {chromium.returncode}.", file=sys.stderr)
            with open(out_path) as out:
                print(f"Chromium printed:\n{out.read()[-3000:]}", file=sys.stderr)
        return 1
    finally:
        for process in (chromium, orca):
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


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--on-the-bus":
        return on_the_bus(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"FAILED: Orca or Chromium cannot run here: {', '.join(missing)} not installed "
              "(scripts/install-deps test installs them)", file=sys.stderr)
        return 1

    page = browser.alone_in_a_folder(os.path.abspath(sys.argv[1]))
    with tempfile.TemporaryDirectory(prefix="orca-web-walk-") as home:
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
            for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
                env.pop(name, None)
            started = time.monotonic()
            code = subprocess.run(["dbus-run-session", "--", sys.executable,
                                   os.path.abspath(__file__), "--on-the-bus", page, home],
                                  env=env).returncode
            print(f"The walk took {time.monotonic() - started:.1f} s")
            return code
        finally:
            xvfb.terminate()
            xvfb.wait()
            shutil.rmtree(os.path.dirname(page), ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
