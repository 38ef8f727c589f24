#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A bare WebKitGTK browser: one window holding one web view and nothing
else, so that its view can be as small as a phone's.

For WebKitWebDriver, which starts it with --automation: it writes every
address the page loads to requests.txt in a folder, runs the script in that
folder's before.js, if there is one, before each page's own, and prints the
page's console messages on its standard output.
For a person or a screen reader, with --page: it opens the page, its window
titled as the page is.
Usage: webkit_window.py --automation FOLDER (in either order)
       webkit_window.py --page ADDRESS"""

import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import Gtk, WebKit2  # noqa: E402

FOLDER = next(a for a in sys.argv[1:] if not a.startswith("--"))
BEFORE = os.path.join(FOLDER, "before.js")
WINDOW_SIZE = (1090, 768)


def log(name, text):
    with open(os.path.join(FOLDER, name), "a", encoding="utf-8") as f:
        f.write(text.replace("\n", " ") + "\n")


def before_each_page(view, decision, kind):
    # A page's navigation is decided before it starts: the script in
    # before.js is made the one user script for the page about to load.
    if kind == WebKit2.PolicyDecisionType.NAVIGATION_ACTION:
        scripts = view.get_user_content_manager()
        scripts.remove_all_scripts()
        if os.path.exists(BEFORE):
            with open(BEFORE, encoding="utf-8") as f:
                scripts.add_script(WebKit2.UserScript.new(
                    f.read(), WebKit2.UserContentInjectedFrames.TOP_FRAME,
                    WebKit2.UserScriptInjectionTime.START, None, None))
    return False  # the default decision


def new_view(context):
    view = WebKit2.WebView(web_context=context, is_controlled_by_automation=True,
                           user_content_manager=WebKit2.UserContentManager())
    # Console messages go to the standard output, which is the driver's.
    view.get_settings().set_enable_write_console_messages_to_stdout(True)
    view.connect("decide-policy", before_each_page)
    view.connect("resource-load-started",
                 lambda _view, _resource, request: log("requests.txt", request.get_uri()[:200]))
    window = Gtk.Window()
    window.set_default_size(*WINDOW_SIZE)
    window.add(view)
    view.connect("close", lambda _view: window.destroy())
    window.show_all()
    return view


def show_page(address):
    view = WebKit2.WebView()
    window = Gtk.Window()
    window.set_default_size(*WINDOW_SIZE)
    window.add(view)
    view.connect("notify::title", lambda view, _: window.set_title(view.get_title() or ""))
    window.connect("destroy", Gtk.main_quit)
    view.load_uri(address)
    window.show_all()
    Gtk.main()


def main():
    if sys.argv[1] == "--page":
        return show_page(FOLDER)
    context = WebKit2.WebContext.get_default()
    context.set_automation_allowed(True)

    def started(_context, session):
        info = WebKit2.ApplicationInfo()
        info.set_name("webkit_window")
        info.set_version(1, 0, 0)
        session.set_application_info(info)
        session.connect("create-web-view", lambda _session: new_view(context))

    context.connect("automation-started", started)
    Gtk.main()


if __name__ == "__main__":
    main()
