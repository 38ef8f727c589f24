#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A blind pupil's walk through the window with the real screen reader.

Starts Debian's Orca on an X server (Xvfb) and a session bus of its own, with
a temporary HOME, then the program, and works the window with the keyboard
alone (xdotool): types into the boxes, moves with Tab, presses the buttons
with Space. After every key it waits for what Orca must say, read from the
SPEECH OUTPUT lines of Orca's debug log, and after each button counts what
Orca said until it fell silent: each written line once and no other line,
each service message once, the out-of-range message box's title, text and
«Закрыть», each once or twice; then the written lines in a flat review.
Orca runs with braille on, and every click's lines, message, or the
message box's title, text and «Закрыть» must reach the braille line too.
Any step that Orca does not speak or braille as it must
fails the test with everything Orca said; so does a screen reader that
cannot start (tests/support/orca.py). Usage: orca_walk.py PROGRAM; with
ORCA_WALK_LOG=FILE set, Orca's whole debug log is copied to FILE.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import orca  # noqa: E402
from orca import AUTHOR, RULE, Fail  # noqa: E402
from expected import TEXTS  # noqa: E402

WINDOW_TITLE = "Form1"


def walk_the_window(walk):
    orca.walk_the_form(walk)
    # Flat review reads what is drawn, never what was only spoken.
    orca.review(walk, AUTHOR.split("\n") + RULE.split("\n"), "flat review", ["Insert+KP_Home"],
                ["KP_Page_Up"], never=[RULE])
    orca.to_the_overflow(walk)
    # Qt gives the keyboard to the message box and back to the window by
    # itself, or leaves that to the window manager; either way it must be
    # spoken after the key.
    space = walk.mark()
    walk.step("Space on an, out of range", keys=["space"],
              expect=[TEXTS.failure_title, TEXTS.overflow_an])
    walk.step("the message box has the keyboard", focus=TEXTS.failure_title, since=space,
              expect=[TEXTS.overflow_an, TEXTS.failure_close],
              at_most_twice=[TEXTS.failure_title, TEXTS.overflow_an, TEXTS.failure_close],
              brailled=[TEXTS.failure_title, TEXTS.overflow_an, TEXTS.failure_close])
    walk.step("Escape closes it", keys=["Escape"], focus=WINDOW_TITLE, expect=["an"])
    orca.nothing_written_since(walk, space)


def on_the_bus(program, home):
    log_path = os.path.join(home, "orca-debug.log")
    out_path = os.path.join(home, "program.out")
    screen_reader = app = None
    try:
        screen_reader = orca.start_orca(home, log_path)
        app = subprocess.Popen([program], stdout=open(out_path, "w"), stderr=subprocess.STDOUT)
        orca.give_keyboard_to(WINDOW_TITLE)
        walk_the_window(orca.Walk(log_path))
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
        orca.stop(app, screen_reader)
        orca.report(log_path)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--on-the-bus":
        return on_the_bus(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    if orca.missing_tools([]):
        return 1
    return orca.on_a_private_desktop(
        __file__, [os.path.abspath(sys.argv[1])],
        dropped_environment=("QT_QPA_PLATFORM", "QT_ACCESSIBILITY",
                             "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))


if __name__ == "__main__":
    sys.exit(main())
