#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A blind pupil's walk through the page with the real screen reader, in
Chromium or in Firefox ESR.

Starts Debian's Orca and the browser, in an ordinary browser window with its
accessibility on, on an X server (Xvfb) and a session bus of their own, with
a temporary HOME (tests/support/orca.py, which the window's walk shares);
Firefox's window under a small window manager, which gives it the keyboard
as a desktop does. Opens the page alone from an empty folder and works it
with the keyboard alone (xdotool): the boxes' names and descriptions, the
tab cycle, every result and no other line, both service messages each
pressed twice in a row, the out-of-range message box's title, text and
«Закрыть» each said once or twice, and the written lines read again in
browse mode. Any step that Orca does not speak as it must fails the test with
everything Orca said; so does a screen reader or a browser that cannot
start. Usage: orca_walk.py chromium|firefox|webkit PAGE; with ORCA_WALK_LOG=FILE
set, Orca's whole debug log is copied to FILE.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import browser  # noqa: E402
import orca  # noqa: E402
from orca import AUTHOR, RULE, Fail  # noqa: E402
from expected import TEXTS  # noqa: E402

SKIPPED = 77  # CTest's SKIP_RETURN_CODE
BROWSERS = {"chromium": browser.CHROMIUM, "firefox": browser.FIREFOX, "webkit": browser.WEBKIT_WINDOW}
WINDOWS = {"chromium": "Form1 - Chromium", "firefox": "Form1 — Mozilla Firefox",
           "webkit": "Form1"}


# What Orca cannot present of the page in a WebKitGTK window, heard with
# Orca 48 and WebKitGTK 2.54 (Debian 13): WebKitGTK gives a box no
# description from aria-description, and tells Orca nothing when a live
# region's text changes, so a click's lines and messages go unsaid, though
# the lines are written; Orca's browse mode finds the page empty, so the
# lines cannot be read again. Each of these stays out of that walk. Orca 43
# (Debian 12) reads WebKitGTK with an older script: it leaves the first
# focus unsaid, and after the focus has gone round the tab cycle it may say
# nothing of it and take the keys typed next for commands; that walk is not
# run.
WEBKIT_FROM_ORCA = 48


def walk_the_page(walk, opened, engine):
    orca.walk_the_form(walk, opened, repeat_service=True, start_seconds=20)
    if engine != "webkit":
        orca.review(walk, AUTHOR.split("\n") + RULE.split("\n"), "browse mode", ["ctrl+Home"],
                    ["Down"], alone=True)
    walk.step("Tab round to a1", keys=["Tab"], expect=walk.box("a1"))
    walk.step("Shift+Tab round to Правило ввода", keys=["shift+Tab"], expect=["Правило ввода"])
    orca.to_the_overflow(walk)
    space = walk.mark()
    walk.step("Space on an, out of range: the message box", keys=["space"],
              at_most_twice=[TEXTS.failure_title, TEXTS.overflow_an, TEXTS.failure_close],
              never=orca.LINES,
              brailled=[TEXTS.failure_title, TEXTS.overflow_an, TEXTS.failure_close])
    # The message holds "an" too: the button is what Orca says first of a line.
    closed = walk.mark()
    walk.step("Escape closes it", keys=["Escape"], expect=[], new=1)
    deadline = time.monotonic() + 15
    while not any(u.split()[:1] == ["an"] for u in walk.said(closed)):
        if time.monotonic() > deadline:
            raise Fail(f"the focus back on an was not spoken: {walk.said(closed)!r}")
        time.sleep(0.1)
    print("ok: the focus back on an")
    orca.nothing_written_since(walk, space)


def start_chromium(page, home, out):
    flags = [f for f in browser.FLAGS if f not in ("--headless", "--hide-scrollbars")]
    return [subprocess.Popen(
        [browser.CHROMIUM, *flags, f"--user-data-dir={os.path.join(home, 'chromium-profile')}",
         "--force-renderer-accessibility", "--password-store=basic", "--window-position=0,0",
         "--window-size=1280,1000", "file://" + page], stdout=out, stderr=subprocess.STDOUT)]


def window_manager(out):
    # Without one, a browser's window is not active: Firefox's becomes so
    # only at the first key, which Orca then takes for a command of browse
    # mode, and a GTK window's stays inactive, its page unread.
    return subprocess.Popen(["matchbox-window-manager", "-use_titlebar", "no"], stdout=out,
                            stderr=subprocess.STDOUT)


def start_firefox(page, home, out):
    manager = window_manager(out)
    profile = os.path.join(home, "firefox-profile")
    os.makedirs(profile)
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.write(browser.firefox_user_js(browser.FIREFOX_PREFS))
    firefox = subprocess.Popen(
        [browser.FIREFOX, "--no-remote", "--profile", profile, "file://" + page], stdout=out,
        stderr=subprocess.STDOUT, env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
    return [firefox, manager]


def start_webkit(page, home, out):
    # A bare WebKitGTK window, as an application that shows a web view is.
    manager = window_manager(out)
    return [subprocess.Popen([browser.WEBKIT_WINDOW, "--page", "file://" + page],
                             stdout=out, stderr=subprocess.STDOUT), manager]


STARTS = {"chromium": start_chromium, "firefox": start_firefox, "webkit": start_webkit}


def on_the_bus(engine, page, home):
    log_path = os.path.join(home, "orca-debug.log")
    out_path = os.path.join(home, "browser.out")
    screen_reader, started = None, []
    try:
        screen_reader = orca.start_orca(home, log_path)
        webkit = engine == "webkit"
        walk = orca.Walk(log_path, paced=True, described=not webkit, announced=not webkit)
        opened = walk.mark()
        with open(out_path, "w") as out:
            started = STARTS[engine](page, home, out)
        orca.give_keyboard_to(WINDOWS[engine])
        walk_the_page(walk, opened, engine)
        return 0
    except Fail as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if started:
            if started[0].poll() is not None:
                print(f"The browser had stopped, exit {started[0].returncode}.", file=sys.stderr)
            with open(out_path) as out:
                print(f"The browser printed:\n{out.read()[-3000:]}", file=sys.stderr)
        return 1
    finally:
        orca.stop(*started, screen_reader)
        orca.report(log_path)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--on-the-bus":
        return on_the_bus(*sys.argv[2:])
    if len(sys.argv) != 3 or sys.argv[1] not in BROWSERS:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    engine = sys.argv[1]
    tools = [BROWSERS[engine]] + (["matchbox-window-manager"] if engine != "chromium" else [])
    if orca.missing_tools(tools):
        return 1
    if engine == "webkit" and orca.major_version() < WEBKIT_FROM_ORCA:
        print(f"SKIPPED: Orca {orca.major_version()} reads WebKitGTK too little for this walk "
              f"(see WEBKIT_FROM_ORCA)")
        return SKIPPED
    page = browser.alone_in_a_folder(os.path.abspath(sys.argv[2]))
    try:
        return orca.on_a_private_desktop(__file__, [engine, page])
    finally:
        shutil.rmtree(os.path.dirname(page), ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
