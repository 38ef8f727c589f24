#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page as a person uses it, in one engine (chromium, firefox or webkit),
one browser for the whole run: opened alone from an empty folder with no
network, Form1 as the layout table has it, the keys, every button's lines,
the message box, what a screen reader is told, the pixels on the screen, the
window scaled to fit a smaller view, the touch arrangement on a phone's
view (in Chromium also in its phone emulation, with touch), and the font's
characters. Usage: page_test.py ENGINE PAGE LAYOUT_JSON [unittest arguments]
(the folder of LAYOUT_JSON also holds drawn-texts.txt)."""

import base64
import collections
import io
import json
import math
import os
import re
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import browser  # noqa: E402
from expected import TEXTS  # noqa: E402

ENGINE = PAGE = LAYOUT = None
BROWSER = None  # one for the whole run

NBSP = TEXTS.repeat_mark  # what a message repeated straight away ends in
AUTHOR = [TEXTS.author_name, TEXTS.author_post]
RULE = [TEXTS.rule, TEXTS.site]
WAIT = 10  # seconds for the page to do what it must

# Phones upright and sideways, and views of a desktop browser made small:
# where the window scaled to fit would draw text under 16 CSS pixels.
PHONES = [(360, 800), (390, 844), (412, 915), (844, 390)]
SMALL_VIEWS = PHONES + [(667, 375), (1090, 500)]
# Where the window is scaled and its text stays at 16 pixels or more: a
# tablet upright, a small laptop; and the scale it is drawn at there.
SCALED_VIEWS = [(768, 1024, 0.70459), (800, 600, 0.73394)]
MIN_TEXT = 16  # CSS pixels
MIN_TARGET = 44  # CSS pixels either way: a fingertip

LINES_JS = """return Array.from(document.querySelectorAll('#OutputArea > .line'),
    l => [l.textContent, l.offsetLeft, l.offsetTop, l.offsetHeight]);"""

# How large each text is drawn, and each box and button, on the screen.
DRAWN_JS = """const form = document.getElementById('Form1');
    const scale = form.getBoundingClientRect().width / form.offsetWidth;
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const texts = Array.from(document.querySelectorAll(
        '#Form1 > label, #Form1 > input, #Form1 > button, #OutputArea > .line'), e => [
        e.id || e.textContent, parseFloat(getComputedStyle(e).fontSize) * scale]);
    const dialog = document.getElementById('Failure');
    if (dialog.open) for (const e of dialog.querySelectorAll('h1, p, button'))
        texts.push([e.id, parseFloat(getComputedStyle(e).fontSize)]);
    const targets = Array.from(document.querySelectorAll('#Form1 > input, #Form1 > button'),
        e => { const r = e.getBoundingClientRect(); return [e.id, r.width, r.height]; });
    const root = document.documentElement;
    return {texts, targets, scrollWidth: root.scrollWidth, width: root.clientWidth,
            innerWidth: innerWidth};"""

# Scrolls a line into view if asked, and tells whether it is wholly in view
# and whether the area it is written in cuts it. What shows of a line is its
# words: blanks at a wrap or at its end may hang beyond the edge unseen.
LINE_IN_VIEW_JS = """const line = document.querySelectorAll('#OutputArea > .line')[arguments[0]];
    if (arguments[1]) line.scrollIntoView({block: 'nearest', inline: 'nearest'});
    const a = document.getElementById('OutputArea').getBoundingClientRect();
    const root = document.documentElement;
    const view = {left: 0, top: 0, right: root.clientWidth, bottom: root.clientHeight};
    const inside = (o, i) => i.left >= o.left - 0.5 && i.top >= o.top - 0.5 &&
        i.right <= o.right + 0.5 && i.bottom <= o.bottom + 0.5;
    const node = line.firstChild, words = [];
    for (const word of node.textContent.matchAll(/\\S+/g)) {
        const range = document.createRange();
        range.setStart(node, word.index);
        range.setEnd(node, word.index + word[0].length);
        words.push(...Array.from(range.getClientRects()).filter(r => r.width > 0));
    }
    return {inView: words.every(w => inside(view, w)), inArea: words.every(w => inside(a, w)),
            bottom: Math.max(...words.map(w => w.bottom)), text: line.textContent};"""


def px(twips):
    return twips / 15  # 15 twips a CSS pixel at 96 dpi


def table():
    with open(LAYOUT, encoding="utf-8") as f:
        return json.load(f)


class PageFixture(unittest.TestCase):
    """A fresh page for each test, in the one browser of the run."""

    @classmethod
    def setUpClass(cls):
        cls.browser = BROWSER
        cls.page = PAGE
        cls.layout = table()

    def setUp(self):
        self.view(1090, 768)
        self.open()

    # --- what the test does, as a person would ---

    def view(self, width, height, phone=False, pixel_ratio=None):
        """A view of so many CSS pixels, at so many device pixels a CSS pixel
        (a phone's own three unless said, else one); a phone's (Chromium's)
        with touch."""
        if phone:
            self.browser.set_view(width, height, phone=True, pixel_ratio=pixel_ratio)
        elif self.browser.name == "webkit":
            if pixel_ratio not in (None, 1):
                raise browser.CannotDo("WebKitWebDriver sets no device pixel ratio")
            self.browser.set_view(width, height)
        else:
            self.browser.set_view(width, height, pixel_ratio=pixel_ratio or 1)

    def open(self, page=None):
        """Opens the page and waits until it has been drawn since it loaded:
        the first box takes the focus (autofocus) at a frame, which may come
        after the load, and scrolls the touch arrangement up to that box; a
        click aimed before then lands where the page has since scrolled away
        from."""
        self.browser.open(page or self.page)
        self.wait_for(lambda: self.js("return document.readyState") == "complete", "the page loads")
        self.js("window.pageTestFrames = 0; requestAnimationFrame(() => requestAnimationFrame("
                "() => { window.pageTestFrames = 2; }))")
        self.wait_for(lambda: self.js("return window.pageTestFrames") == 2, "the page drawn")

    def js(self, code, *args):
        return self.browser.script(code, *args)

    def type_into(self, box, text):
        self.browser.click(box)
        self.browser.type_text(text)

    def fill(self, a1="", d="", n="", an=""):
        for box, text in zip(("Text1", "Text2", "Text3", "Text4"), (a1, d, n, an)):
            self.js("document.getElementById(arguments[0]).value = ''", box)
            if text:
                self.type_into(box, text)

    def values(self):
        return self.js("return ['Text1', 'Text2', 'Text3', 'Text4'].map("
                       "b => document.getElementById(b).value)")

    def click(self, button, lines_after=None):
        self.browser.click(button)
        if lines_after is not None:
            self.wait_for(lambda: len(self.lines()) == lines_after,
                          f"{lines_after} lines after a click on {button}",
                          why=lambda: self.js("""return {lines: document.querySelectorAll(
                              '#OutputArea > .line').length, moduleStarted:
                              !document.getElementById('Form1Wasm'), focus:
                              document.activeElement.id, ready: document.readyState}"""))

    def keys(self, *keys, shift=False):
        self.browser.keys(*keys, shift=shift)

    def lines(self):
        return self.js(LINES_JS)

    def texts(self):
        return [line[0] for line in self.lines()]

    def focused(self):
        return self.js("return document.activeElement.id")

    def announced(self):
        return self.js("return document.getElementById('Announcement').textContent")

    def wait_for(self, condition, what, seconds=WAIT, why=None):
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                self.fail(f"not within {seconds} s: {what}" + (f" ({why()})" if why else ""))
            time.sleep(0.02)

    def wait_announced(self, message):
        self.wait_for(lambda: self.announced() == message,
                      f"announced {message!r} (the live region holds {self.announced()!r})")

    def controls(self, kind=None):
        return [c for c in self.layout["controls"] if kind is None or c["kind"] == kind]

    def tab_order(self):
        return [c["name"] for c in sorted(self.controls(), key=lambda c: c["tab"])
                if c["kind"] != "label"]

    def dialog(self):
        return self.js("""const d = document.getElementById('Failure');
            return {open: d.open, modal: d.matches(':modal'),
                    title: d.querySelector('h1').textContent,
                    text: d.querySelector('p').textContent,
                    button: d.querySelector('button').textContent}""")

    def dialog_labels(self):
        """What names and describes the message box, and whether anything in
        it is hidden from screen readers."""
        return self.js("""const d = document.getElementById('Failure');
            const text = (ids) => (ids || '').split(' ').filter(Boolean).map(
                id => document.getElementById(id).textContent).join(' ');
            return {name: text(d.getAttribute('aria-labelledby')),
                    description: text(d.getAttribute('aria-describedby')),
                    hidden: d.querySelectorAll('[aria-hidden]').length,
                    live: d.querySelectorAll('[aria-live]').length}""")


class OpenedAlone(PageFixture):
    # Every breach of the page's policy is also told in the console.
    POLICY_TOLD = """document.addEventListener('securitypolicyviolation', (e) =>
        console.error('policy: ' + e.violatedDirective + ' ' + e.blockedURI));"""

    def test_the_page_makes_no_request_and_breaks_no_rule_of_its_policy(self):
        self.browser.requests()  # forget the ones before this page's load
        self.browser.console()
        with self.browser.before_page(self.POLICY_TOLD):
            self.open()
            self.click("Command5", lines_after=2)
            self.fill("", "1e308", "10")
            self.click("Command1")
            self.wait_for(lambda: self.dialog()["open"], "the message box opens")
        self.assertEqual(self.texts(), AUTHOR)
        own = "file://" + os.path.abspath(self.page)
        # The font is a data: address in the page's own style, decoded in the
        # browser without a request to anywhere.
        requests = [url[:80] for url in self.browser.requests()
                    if url != own and not url.startswith("data:font/woff2;base64,")]
        self.assertEqual(requests, [], "requests beyond the page itself")
        self.assertEqual(self.browser.console(), [], "the console reports")
        csp = self.js("""return document.querySelector(
            'meta[http-equiv="Content-Security-Policy"]').content""")
        self.assertIn("default-src 'none'", csp)
        self.assertNotIn("unsafe-inline", csp)
        self.assertNotIn("'unsafe-eval'", csp)

    def test_the_folder_holds_nothing_but_the_page(self):
        self.assertEqual(os.listdir(os.path.dirname(self.page)), [os.path.basename(PAGE)])


class Window(PageFixture):
    def test_title_language_and_no_translation(self):
        self.assertEqual(self.js("return document.title"), self.layout["title"])
        self.assertEqual(self.js("return document.documentElement.lang"), "ru")
        self.assertEqual(self.js("return document.querySelector('meta[name=google]').content"),
                         "notranslate")

    def test_every_control_where_the_table_puts_it_with_its_caption_and_font(self):
        self.wait_for(lambda: self.js("return document.fonts.status") == "loaded", "the font")
        for c in self.controls():
            with self.subTest(control=c["name"]):
                got = self.js("""const e = document.getElementById(arguments[0]);
                    const r = e.getBoundingClientRect(), s = getComputedStyle(e);
                    return {tag: e.tagName, type: e.getAttribute('type'), x: r.x, y: r.y,
                            w: r.width, h: r.height, text: e.textContent,
                            font: s.fontSize, family: s.fontFamily,
                            used: document.fonts.check(s.fontSize + ' ' + s.fontFamily),
                            maxLength: e.maxLength, description: e.getAttribute('aria-description'),
                            for: e.htmlFor || null}""", c["name"])
                self.assertEqual((got["x"], got["y"], got["w"], got["h"]),
                                 (px(c["left"]), px(c["top"]), px(c["width"]), px(c["height"])))
                self.assertEqual(got["font"], f"{round(c['points'] * 96 / 72)}px")
                # Quoted or not, as the engine writes a family name back.
                self.assertTrue(got["family"].replace('"', "").startswith("Form1 Sans,"),
                                got["family"])
                self.assertTrue(got["used"], "the embedded font is loaded")
                if c["kind"] == "entry":
                    self.assertEqual((got["tag"], got["type"]), ("INPUT", "text"))
                    self.assertEqual(got["maxLength"], -1, "no length limit")
                    self.assertEqual(got["description"], c["description"])
                elif c["kind"] == "button":
                    self.assertEqual((got["tag"], got["type"], got["text"]),
                                     ("BUTTON", "button", c["caption"]))
                else:
                    self.assertEqual((got["tag"], got["text"], got["for"]),
                                     ("LABEL", c["caption"], c["for"]))

    def test_the_window_area_and_the_output_area_at_the_top_left(self):
        form = self.js("const r = document.getElementById('Form1').getBoundingClientRect();"
                       "return [r.x, r.y, r.width, r.height]")
        self.assertEqual(form, [0, 0, px(self.layout["width"]), px(self.layout["height"])])
        area = self.js("const r = document.getElementById('OutputArea').getBoundingClientRect();"
                       "return [r.x, r.y, r.width, r.height]")
        self.assertEqual(area, [0, 0, 1090, 768])
        self.assertEqual(self.js("return [scrollX, scrollY, document.documentElement.scrollHeight]"),
                         [0, 0, 768], "the page does not scroll")

    def test_the_focus_starts_in_the_first_box(self):
        self.assertEqual(self.focused(), self.tab_order()[0])


class Keys(PageFixture):
    def test_tab_goes_round_the_window_and_shift_tab_back(self):
        order = self.tab_order()
        # A click into the first box, as a person's, gives the page the keyboard
        # (WebKitGTK 2.54 gives its view the keyboard only at the first key).
        self.browser.click(order[0])
        seen = []
        for _ in order:
            self.keys("Tab")
            seen.append(self.focused())
        self.assertEqual(seen, order[1:] + order[:1])
        if ENGINE == "webkit":
            self.skipTest("WebKitWebDriver sends Shift+Tab as a key named \"Unidentified\": "
                          "the way back is not tested in WebKitGTK")
        seen = []
        for _ in order:
            self.keys("Tab", shift=True)
            seen.append(self.focused())
        self.assertEqual(seen, list(reversed(order)))

    def test_enter_and_escape_press_no_button(self):
        self.fill("2", "3", "10", "30")
        self.click("Command5", lines_after=2)
        for name in self.tab_order():
            self.js("document.getElementById(arguments[0]).focus()", name)
            self.keys("Enter", "Escape")
        time.sleep(0.3)
        self.assertEqual(self.texts(), AUTHOR, "no line written or erased")
        self.assertEqual(self.values(), ["2", "3", "10", "30"])
        if ENGINE == "firefox":
            self.skipTest("Firefox's WebDriver key input presses no button with Space "
                          "(the Orca walk presses it in Firefox with the X server's keys)")
        self.js("document.getElementById('Command5').focus()")
        self.keys("Space")  # Space does press a button
        self.wait_for(lambda: len(self.lines()) == 4, "Space presses the focused button")


class Buttons(PageFixture):
    def test_every_button_writes_its_lines_byte_exact_at_their_rows(self):
        self.fill("2", "3", "10")
        self.click("Command1", 1)
        self.click("Command2", 2)
        self.type_into("Text4", "30")
        self.click("Command2", 3)
        self.click("Command5", 5)
        self.click("Command6", 7)
        self.fill("5", "-2,5", "4")  # the comma ends the number: d = -2
        self.click("Command1", 8)
        lines = self.lines()
        self.assertEqual([line[0] for line in lines],
                         [TEXTS.term_29, TEXTS.sum_155, TEXTS.sum_160, *AUTHOR, *RULE,
                          " 4 -ый член арифметической прогрессии равен: -1 "])
        h = lines[0][3]
        self.assertGreater(h, 32, "a line is taller than the font's size")
        for k, (text, x, y, height) in enumerate(lines):
            self.assertEqual((x, y, height), (0, k * h, h), f"line {k}: {text!r}")
        self.assertEqual(self.js("""return getComputedStyle(
            document.querySelector('#OutputArea > .line')).whiteSpace"""), "pre")

    def test_clearing_the_output_keeps_the_boxes_and_starts_again_at_the_top(self):
        self.fill("2", "3", "10")
        self.click("Command1", 1)
        self.click("Command5", 3)
        self.click("Command3", 0)
        self.assertEqual(self.js("return document.getElementById('OutputArea').childElementCount"), 0)
        self.assertEqual(self.values()[2], "10")
        self.click("Command1", 1)
        self.assertEqual(self.lines()[0][:3], [TEXTS.term_29, 0, 0])

    def test_clearing_the_boxes_keeps_the_lines(self):
        self.fill("2", "3", "10", "30")
        self.click("Command1", 1)
        self.click("Command4")
        self.wait_for(lambda: self.values() == ["", "", "", ""], "boxes emptied")
        self.assertEqual(self.texts(), [TEXTS.term_29])
        self.click("Command1", 2)
        self.assertEqual(self.texts()[1], " 0 -ый член арифметической прогрессии равен:  0 ")

    def test_clicks_made_as_soon_as_the_page_is_parsed_are_all_carried_out(self):
        # Three clicks the moment the markup is parsed, before the module has
        # even begun to compile (the test's script runs before the page's).
        early = """document.addEventListener('DOMContentLoaded', () => {
            for (let i = 0; i < 3; ++i) document.getElementById('Command5').click();
            window.earlyLines = document.getElementById('OutputArea').childElementCount;
        });"""
        with self.browser.before_page(early):
            self.open()
        self.assertEqual(self.js("return window.earlyLines"), 0, "clicked before it was ready")
        self.wait_for(lambda: len(self.lines()) == 6, "six lines from three early clicks")
        self.assertEqual(self.texts(), AUTHOR * 3)


class NeverDead(PageFixture):
    """Whatever a mode, an engine or a missing font does to the page's
    waiting for its font, the buttons work: at once, or after a short wait."""

    CASES = {
        "waiting throws": """FontFace.prototype.load = function () { throw new Error('no'); };
            FontFaceSet.prototype.load = function () { throw new Error('no'); };""",
        "the font never comes": """FontFace.prototype.load = () => new Promise(() => {});
            FontFaceSet.prototype.load = () => new Promise(() => {});""",
        "no font to wait for": """Object.defineProperty(Document.prototype, 'fonts',
            {get() { throw new Error('no'); }});""",
    }

    def test_every_button_works_however_the_font_fails(self):
        for case, script in self.CASES.items():
            with self.subTest(case):
                with self.browser.before_page(script):
                    self.open()
                self.fill("2", "3", "10")
                self.click("Command1", 1)
                self.click("Command2", 2)
                self.assertEqual(self.texts(), [TEXTS.term_29, TEXTS.sum_155], case)
                self.wait_announced(TEXTS.live_region_sum_155)
                h = self.lines()[1][2]
                self.assertGreater(h, 30, f"{case}: the second line a line's height lower")


class Failure(PageFixture):
    def test_out_of_range_opens_a_modal_message_and_writes_nothing(self):
        cases = [("an beyond the range", ("", "1e308", "10"), "Command1", TEXTS.overflow_an),
                 ("a1 beyond the range", ("1e400", "", ""), "Command2", TEXTS.overflow_a1)]
        for name, entries, button, message in cases:
            with self.subTest(name):
                self.fill(*entries)
                self.click("Command5", 2)
                self.wait_announced(TEXTS.live_region_author)
                self.click(button)
                self.wait_for(lambda: self.dialog()["open"], "the message box opens")
                self.assertEqual(self.dialog(), {
                    "open": True, "modal": True, "title": TEXTS.failure_title, "text": message,
                    "button": TEXTS.failure_close})
                self.wait_for(lambda: self.focused() == "FailureClose", "the focus on Закрыть")
                self.assertEqual(self.dialog_labels(), {
                    "name": TEXTS.failure_title, "description": message, "hidden": 0, "live": 0},
                    "named by its title, described by its text, all of it in sight of a reader")
                self.assertEqual(self.announced(), "", "the live region is emptied first")
                self.assertEqual(self.texts(), AUTHOR, "nothing written")
                self.keys("Escape")
                self.wait_for(lambda: not self.dialog()["open"], "Escape closes it")
                self.wait_for(lambda: self.focused() == button, f"the focus back on {button}")
                self.assertEqual(self.texts(), AUTHOR)
                self.click("Command3", 0)

    def test_the_box_takes_the_focus_itself_and_then_gives_it_to_its_button(self):
        # A screen reader says the box's title and text as the box takes the
        # focus, and «Закрыть» as the button takes it after. The focus is
        # noted as the box opens, once the script that opened it has run,
        # and then each time it moves, timed; no focus event is waited for,
        # which Firefox does not send to a page without the keyboard.
        self.js("""const dialog = document.getElementById('Failure');
            const steps = window.focusSteps = [];
            const note = () => { const id = document.activeElement.id;
                if (!steps.length || steps[steps.length - 1][0] !== id)
                    steps.push([id, performance.now()]); };
            new MutationObserver(() => { if (dialog.open) { note(); setInterval(note, 10); } })
                .observe(dialog, {attributes: true, attributeFilter: ['open']});""")
        self.fill("", "1e308", "10")
        self.click("Command1")
        noted = lambda: self.js("return window.focusSteps")
        self.wait_for(lambda: noted() and noted()[-1][0] == "FailureClose",
                      "the focus on Закрыть", why=noted)
        steps = noted()
        self.assertEqual([step[0] for step in steps], ["Failure", "FailureClose"],
                         "the focus, from the box's opening on")
        self.assertGreaterEqual(steps[1][1] - steps[0][1], 300,
                                "the box holds the focus long enough to be heard")

    def test_a_screen_reader_finds_the_box_named_by_its_title_its_text_and_its_button(self):
        if ENGINE != "chromium":
            self.skipTest("the accessibility tree is read through Chromium's DevTools")
        self.fill("", "1e308", "10")
        self.click("Command1")
        self.wait_for(lambda: self.focused() == "FailureClose", "the focus on Закрыть")
        driver = self.browser.driver
        nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        value = lambda node, key: (node.get(key) or {}).get("value")
        shown = [n for n in nodes if not n.get("ignored")]
        dialogs = [n for n in shown if value(n, "role") == "dialog"]
        self.assertEqual([(value(d, "name"), value(d, "description")) for d in dialogs],
                         [(TEXTS.failure_title, TEXTS.overflow_an)])
        self.assertIn((("heading", TEXTS.failure_title)),
                      [(value(n, "role"), value(n, "name")) for n in shown])
        texts = [value(n, "name") for n in shown if value(n, "role") == "StaticText"]
        self.assertIn(TEXTS.failure_title, texts, "the visible title is in the tree")
        self.assertIn(TEXTS.overflow_an, texts, "the visible text is in the tree")
        buttons = [value(n, "name") for n in shown if value(n, "role") == "button"]
        self.assertIn(TEXTS.failure_close, buttons, "the button is named «Закрыть»")

    def test_the_close_button_closes_it(self):
        self.fill("", "1e308", "10")
        self.click("Command1")
        self.wait_for(lambda: self.dialog()["open"], "the message box opens")
        self.click("FailureClose")
        self.wait_for(lambda: not self.dialog()["open"], "Закрыть closes it")
        self.wait_for(lambda: self.focused() == "Command1", "the focus back on Command1")


class Heard(PageFixture):
    def test_each_click_is_announced_and_a_repeat_differs(self):
        live = self.js("""const a = document.getElementById('Announcement');
            return [a.getAttribute('aria-live'), a.getAttribute('aria-atomic')]""")
        self.assertEqual(live, ["assertive", "true"])
        self.fill("2", "3", "10")
        steps = [("Command1", TEXTS.live_region_term_29), ("Command2", TEXTS.live_region_sum_155),
                 ("Command5", TEXTS.live_region_author), ("Command6", TEXTS.live_region_rule),
                 ("Command3", TEXTS.output_cleared), ("Command3", TEXTS.output_cleared + NBSP),
                 ("Command3", TEXTS.output_cleared),
                 ("Command4", TEXTS.entries_cleared), ("Command4", TEXTS.entries_cleared + NBSP),
                 ("Command1", TEXTS.live_region_term_0)]
        for button, message in steps:
            self.click(button)
            self.wait_announced(message)


class Pixels(PageFixture):
    """What is on the screen: the lines as the same font draws them alone,
    and the controls on top of them."""

    def screenshot(self):
        from PIL import Image
        self.browser.point_at(0, 767)  # over no control, which would show it
        return Image.open(io.BytesIO(self.browser.png())).convert("RGB")

    def lines_alone(self, texts, h):
        """The lines drawn by the browser alone, on a page of their own, in the
        page's own font, one line height apart."""
        style = self.js("return document.querySelector('style').textContent")
        font_face = style[style.index("@font-face"):style.index("}", style.index("@font-face")) + 1]
        html = ("<!DOCTYPE html><meta charset=utf-8><style>" + font_face +
                "html,body{margin:0;background:ButtonFace;color:ButtonText}"
                "div{position:absolute;left:0;white-space:pre;font:32px 'Form1 Sans'}</style>" +
                "".join(f"<div style='top:{k * h}px'>{t}</div>" for k, t in enumerate(texts)))
        folder = tempfile.mkdtemp(prefix="form1-lines-")
        try:
            path = os.path.join(folder, "lines.html")
            with open(path, "w", encoding="utf-8") as f:
                f.write(html)
            self.browser.open(path)
            self.wait_for(lambda: self.js("return document.fonts.status") == "loaded", "font")
            time.sleep(0.2)
            return self.screenshot()
        finally:
            shutil.rmtree(folder)

    def differing(self, a, b, box):
        """Where the two differ by more than WebKitGTK's compositing, which
        rounds a pixel of text now and then one level apart."""
        from PIL import ImageChops
        difference = ImageChops.difference(a.crop(box), b.crop(box))
        return difference.point(lambda level: 255 if level > 2 else 0).getbbox()

    def test_the_lines_on_screen_are_the_lines_drawn_alone_and_controls_stay_on_top(self):
        if ENGINE == "webkit":
            self.skipTest("WebKitGTK draws some glyphs of a long line a fraction of a pixel "
                          "apart from the same line on a page of its own: not compared there")
        # Long lines that pass under every control, down to the bottom edge.
        self.fill("-0.123456789012345", "0", "-1.23456789012345e+100", "-0.123456789012345")
        for count in range(1, 16):
            self.click("Command2", count)
        self.click("Command6", 17)
        self.click("Command5", 19)
        self.wait_for(lambda: self.announced() != "", "the last click announced")
        texts = self.texts()
        h = self.lines()[0][3]
        self.js("document.activeElement.blur()")
        time.sleep(0.3)
        shot = self.screenshot()
        if os.environ.get("PAGE_TEST_SHOTS"):
            shot.save(os.path.join(os.environ["PAGE_TEST_SHOTS"], f"lines-{ENGINE}.png"))
        shot_before_masking = shot.copy()
        self.click("Command3", 0)
        self.js("document.activeElement.blur()")
        time.sleep(0.3)
        without_lines = self.screenshot()
        alone = self.lines_alone(texts, h)

        # Everywhere but on the controls, the gaps between them included, the
        # screen shows the lines as drawn alone.
        from PIL import ImageDraw
        boxes = {c["name"]: (round(px(c["left"])), round(px(c["top"])),
                             round(px(c["left"] + c["width"])) - 1,
                             round(px(c["top"] + c["height"])) - 1) for c in self.controls()}
        for image in (shot, alone):
            for box in boxes.values():
                ImageDraw.Draw(image).rectangle(box, fill=(255, 0, 255))
        from PIL import ImageChops
        self.assertIsNone(self.differing(shot, alone, (0, 0, 1090, 768)),
                          "beside the controls the screen shows the lines as drawn alone; "
                          f"levels apart: {ImageChops.difference(shot, alone).getextrema()}")
        self.assertIsNotNone(self.differing(shot, without_lines, (0, 0, 1090, 768)),
                             "lines were drawn at all")
        for name, (left, top, right, bottom) in boxes.items():
            # The browser's style rounds the controls' corners, which show what is behind.
            inside = (left + 3, top + 3, right - 2, bottom - 2)
            with self.subTest(control=name):
                self.assertIsNone(self.differing(shot_before_masking, without_lines, inside),
                                  "a written line shows through the control")


class Fit(PageFixture):
    def rects(self):
        return self.js("""return Array.from(document.querySelectorAll('#Form1 > [id]'),
            e => { const r = e.getBoundingClientRect(); return [e.id, r.x, r.y, r.width, r.height]; })""")

    def test_the_window_is_scaled_down_whole_where_its_text_stays_readable(self):
        for width, height, s in SCALED_VIEWS:
            with self.subTest(view=f"{width}x{height}"):
                self.view(width, height)
                self.open()
                got = {r[0]: r[1:] for r in self.rects()}
                for c in self.controls():
                    expected = [px(c[k]) * s for k in ("left", "top", "width", "height")]
                    for g, e in zip(got[c["name"]], expected):
                        self.assertAlmostEqual(g, e, delta=0.5, msg=c["name"])
                self.assertAlmostEqual(got["OutputArea"][2], width, delta=1,
                                       msg="the lines' area covers the view's width")
                self.assertAlmostEqual(got["OutputArea"][3], height, delta=1,
                                       msg="the lines' area covers the view's height")
                self.assertEqual(self.js("return [document.documentElement.scrollWidth,"
                                         "document.documentElement.scrollHeight]"),
                                 [width, height], "nothing cut, nothing to scroll")
                drawn = self.js(DRAWN_JS)
                for name, size in drawn["texts"]:
                    self.assertGreaterEqual(size, MIN_TEXT - 0.01, name)
                # Lines down to the lowest row kept: every one of them shows.
                while True:
                    said, count = self.announced(), len(self.lines())
                    self.click("Command5")
                    self.wait_for(lambda: self.announced() != said, "the click announced")
                    if len(self.lines()) == count:
                        break
                lowest = 0
                for k in range(count):
                    seen = self.js(LINE_IN_VIEW_JS, k, False)
                    if seen["inView"]:
                        self.assertTrue(seen["inArea"], f"line {k} cut off: {seen['text']!r}")
                        lowest = max(lowest, seen["bottom"])
                self.assertGreater(lowest, 0.9 * height, "lines in view down to its bottom")
                self.assertEqual(self.js("return [scrollX, scrollY]"), [0, 0])

    def test_a_larger_view_keeps_the_window_at_scale_one(self):
        self.view(1400, 1000)
        self.open()
        got = {r[0]: r[1:] for r in self.rects()}
        for c in self.controls():
            self.assertEqual(got[c["name"]],
                             [px(c[k]) for k in ("left", "top", "width", "height")])


class Touch(PageFixture):
    """A view too small for the window's text: the touch arrangement."""

    phone = False

    def check_arrangement(self, where):
        drawn = self.js(DRAWN_JS)
        for name, size in drawn["texts"]:
            self.assertGreaterEqual(size, MIN_TEXT, f"{where}: the text of {name}")
        for name, width, height in drawn["targets"]:
            self.assertGreaterEqual(min(width, height), MIN_TARGET, f"{where}: {name}")
        self.assertLessEqual(drawn["scrollWidth"], drawn["width"], f"{where}: scrolls sideways")
        if self.phone:
            self.assertEqual(drawn["innerWidth"], drawn["width"],
                             f"{where}: the browser widened its view to the page")

    def check_lines_in_view(self, where, expected):
        self.assertEqual(self.texts(), expected, where)
        for k in range(len(expected)):
            seen = self.js(LINE_IN_VIEW_JS, k, True)
            self.assertTrue(seen["inView"], f"{where}: line {k} not wholly in view: {seen}")

    def newest_line_in_view(self):
        return self.js("""const lines = document.querySelectorAll('#OutputArea > .line');
            const r = lines[lines.length - 1].getBoundingClientRect();
            return r.top >= 0 && r.bottom <= document.documentElement.clientHeight;""")

    def check_rows(self, where):
        """From the top: a1, d, n and an, each beside its label, then the
        buttons two by two, as the arrangement's rows are."""
        tops = self.js("""return Object.fromEntries(Array.from(
            document.querySelectorAll('#Form1 > [id]'),
            e => [e.id, Math.round(e.getBoundingClientRect().top)]))""")
        rows = [["Text1", "Label1"], ["Text2", "Label2"], ["Text3", "Label3"],
                ["Text4", "Label4"], ["Command1", "Command2"], ["Command3", "Command4"],
                ["Command5", "Command6"]]
        for row in rows:
            self.assertAlmostEqual(tops[row[0]], tops[row[1]], delta=8, msg=f"{where}: {row}")
        order = [tops[row[0]] for row in rows]
        self.assertEqual(order, sorted(order), f"{where}: the rows from the top: {tops}")

    def test_the_same_form_arranged_for_a_finger(self):
        for width, height in PHONES if self.phone else SMALL_VIEWS:
            where = f"{width}x{height}"
            with self.subTest(view=where):
                self.view(width, height, phone=self.phone)
                self.open()
                self.check_arrangement(where)
                self.check_rows(where)
                self.fill("2", "3", "10")
                self.click("Command1", 1)
                self.assertTrue(self.newest_line_in_view(), f"{where}: the line after an")
                self.click("Command2", 2)
                self.assertTrue(self.newest_line_in_view(), f"{where}: the line after Sn")
                self.wait_announced(TEXTS.live_region_sum_155)
                self.check_lines_in_view(where, [TEXTS.term_29, TEXTS.sum_155])
                self.check_arrangement(where)
                self.assertEqual(self.values(), ["2", "3", "10", ""])
                # Lines well below the buttons: the newest is still brought into view.
                for count in range(4, 13, 2):
                    self.click("Command6", count)
                    self.assertTrue(self.newest_line_in_view(), f"{where}: line {count}")

    def check_the_box_fits(self, where):
        """The message box's title, text and button all in view, in the box,
        and nothing scrolled or to scroll within it."""
        got = self.js("""const d = document.getElementById('Failure');
            const root = document.documentElement;
            const rect = (e) => { const r = e.getBoundingClientRect();
                return [r.left, r.top, r.right, r.bottom]; };
            return {box: rect(d), view: [0, 0, root.clientWidth, root.clientHeight],
                    parts: ['FailureTitle', 'FailureText', 'FailureClose'].map(
                        id => [id, rect(document.getElementById(id))]),
                    scrolled: [d.scrollLeft, d.scrollTop],
                    beyond: [d.scrollWidth - d.clientWidth, d.scrollHeight - d.clientHeight]}""")

        def inside(inner, outer):
            return all(i >= o - 0.5 for i, o in zip(inner[:2], outer[:2])) and \
                all(i <= o + 0.5 for i, o in zip(inner[2:], outer[2:]))
        self.assertTrue(inside(got["box"], got["view"]), f"{where}: the box in view: {got}")
        for name, part in got["parts"]:
            self.assertTrue(inside(part, got["box"]) and inside(part, got["view"]),
                            f"{where}: {name} in the box and in view: {got}")
        self.assertEqual(got["scrolled"], [0, 0], f"{where}: scrolled within the box: {got}")
        self.assertLessEqual(max(got["beyond"]), 0, f"{where}: more than the box holds: {got}")

    def test_the_message_box_fits_the_view(self):
        # Upright, and on its side (a phone's two sizes), as it opens with the
        # focus on the box itself and once «Закрыть» has it.
        for width, height in [(360, 800), (844, 390), (667, 375)]:
            where = f"{width}x{height}"
            with self.subTest(view=where):
                self.view(width, height, phone=self.phone)
                self.open()
                self.fill("1e400")
                self.click("Command2")
                self.wait_for(lambda: self.dialog()["open"], "the message box opens")
                self.check_the_box_fits(f"{where}, as it opens")
                self.assertEqual(self.dialog()["text"], TEXTS.overflow_a1)
                self.assertGreaterEqual(min(self.js("""const b =
                    document.getElementById('FailureClose').getBoundingClientRect();
                    return [b.width, b.height]""")), MIN_TARGET, where)
                self.check_arrangement(where)
                self.wait_for(lambda: self.focused() == "FailureClose", "the focus on Закрыть")
                self.check_the_box_fits(f"{where}, Закрыть focused")
                if os.environ.get("PAGE_TEST_SHOTS"):
                    with open(os.path.join(os.environ["PAGE_TEST_SHOTS"], f"message-box-{ENGINE}"
                              f"{'-phone' if self.phone else ''}-{where}.png"), "wb") as f:
                        f.write(self.browser.png())
                self.click("FailureClose")
                self.wait_for(lambda: self.focused() == "Command2", "the focus back on Sn")

    def test_turning_the_view_or_a_keyboard_opening_loses_nothing(self):
        self.view(390, 844, phone=self.phone)
        self.open()
        self.fill("2", "3", "10", "30")
        self.click("Command1", 1)
        self.click("Command5", 3)
        self.browser.click("Text2")
        expected = [TEXTS.term_29, *AUTHOR]
        views = [(844, 390), (390, 500), (390, 844)] if self.phone else \
            [(844, 390), (390, 500), (768, 1024), (1024, 768), (390, 844)]
        for width, height in views:
            where = f"turned to {width}x{height}"
            self.view(width, height, phone=self.phone)
            time.sleep(0.3)
            self.assertEqual(self.texts(), expected, where)
            self.assertEqual(self.values(), ["2", "3", "10", "30"], where)
            self.assertEqual(self.focused(), "Text2", where)
            self.assertEqual(self.js("return document.documentElement.scrollWidth <="
                                     " document.documentElement.clientWidth"), True, where)
        self.click("Command2", 4)
        self.assertEqual(self.texts()[-1], TEXTS.sum_160)


class PhoneEmulation(Touch):
    """The phones' views in Chromium's phone emulation: three device pixels
    a CSS pixel, the page's meta viewport obeyed as on a phone, touch."""

    phone = True

    def setUp(self):
        if ENGINE != "chromium":
            self.skipTest("phone emulation is Chromium's")
        super().setUp()

    def tearDown(self):
        if ENGINE == "chromium":
            self.view(1090, 768)


class Font(PageFixture):
    """The font embedded in the page holds every character the page draws."""

    def font_characters(self):
        from fontTools.ttLib import TTFont
        with open(self.page, encoding="utf-8") as f:
            found = re.search(r"url\(data:font/woff2;base64,([A-Za-z0-9+/=]+)\)", f.read())
        self.assertIsNotNone(found, "a WOFF2 font in the page's style")
        font = TTFont(io.BytesIO(base64.b64decode(found.group(1))))
        return set(map(chr, font.getBestCmap()))

    def test_every_text_the_page_draws_has_its_glyphs(self):
        characters = self.font_characters()
        with open(os.path.join(os.path.dirname(LAYOUT), "drawn-texts.txt"), encoding="utf-8") as f:
            drawn = f.read().replace("\n", "")
        self.assertEqual(sorted(set(drawn) - characters), [], "drawn texts without a glyph")
        # What every line and every typed number is made of, stated here.
        typed = " -+.,0123456789eE" + "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
        self.assertEqual(sorted(set(typed) - characters), [], "typed characters without a glyph")
        for text in (TEXTS.term_29, TEXTS.sum_155, TEXTS.author_name, TEXTS.author_post,
                     TEXTS.rule, TEXTS.site, TEXTS.failure_title, TEXTS.failure_close,
                     TEXTS.overflow_a1, TEXTS.overflow_an, *TEXTS.captions.values()):
            self.assertEqual(sorted(set(text) - characters), [], f"without a glyph: {text!r}")
        # And the message the dialog really shows.
        for entries, button in [(("1e400", "", ""), "Command2"), (("", "1e308", "10"), "Command1")]:
            self.fill(*entries)
            self.click(button)
            self.wait_for(lambda: self.dialog()["open"], "the message box opens")
            shown = self.dialog()
            self.assertEqual(sorted(set(shown["text"] + shown["title"] + shown["button"]) -
                                    characters), [], f"the message box of {button}")
            self.keys("Escape")
            self.wait_for(lambda: not self.dialog()["open"], "Escape closes it")


class BigPaste(PageFixture):
    """A megabyte pasted into a1, then "an": the line is right, and the page
    answers no slower than a bare page with one box and one button."""

    MEGABYTE = "0" * (1 << 20) + "2"
    BARE = ("<!DOCTYPE html><meta charset=utf-8><input id=Text1 type=text>"
            "<button id=Command1 type=button>an</button><div id=OutputArea></div><script>"
            "document.getElementById('Command1').onclick = () => {"
            " const line = document.createElement('div'); line.className = 'line';"
            " line.textContent = document.getElementById('Text1').value.length;"
            " document.getElementById('OutputArea').append(line); };</script>")

    def setUp(self):
        if ENGINE != "chromium":
            self.skipTest("pastes with Chromium's own input command")
        super().setUp()

    def paste_and_click(self, lines_after):
        driver = self.browser.driver
        self.browser.click("Text1")
        started = time.monotonic()
        driver.execute_cdp_cmd("Input.insertText", {"text": self.MEGABYTE})
        self.browser.click("Command1")
        self.wait_for(lambda: len(self.lines()) == lines_after, "the line after the paste", 60)
        return time.monotonic() - started

    def test_a_megabyte_in_a1(self):
        folder = tempfile.mkdtemp(prefix="form1-bare-")
        try:
            bare = os.path.join(folder, "bare.html")
            with open(bare, "w", encoding="utf-8") as f:
                f.write(self.BARE)
            page_times, bare_times = [], []
            for _ in range(2):  # in turn, so that both see the same machine
                self.open(bare)
                bare_times.append(self.paste_and_click(1))
                self.open()
                self.fill("", "3", "10")
                page_times.append(self.paste_and_click(1))
                self.assertEqual(self.texts(), [TEXTS.term_29])
        finally:
            shutil.rmtree(folder)
        print(f"\n1 MB paste and a click: the page {min(page_times):.2f} s, "
              f"a bare page {min(bare_times):.2f} s", file=sys.stderr)
        # The browser's own text box takes most of it; the page adds a small share.
        self.assertLessEqual(min(page_times), 1.5 * min(bare_times) + 0.5)


# --- what a pupil with low vision sets: zoom, high contrast, dark, a larger font ---


def luminance(rgb):
    """Relative luminance of an sRGB colour (WCAG)."""
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def most_common(image, box):
    return max(image.crop(box).getcolors(1 << 20), key=lambda counted: counted[0])[1]


def ink(image, box):
    """The background of the box and the colour in it farthest from that:
    a text's own colour, whatever its edges are smoothed with."""
    background = most_common(image, box)
    colours = [colour for _, colour in image.crop(box).getcolors(1 << 20)]
    return background, max(colours, key=lambda colour: contrast(colour, background))


def ink_rows(image, box):
    """The rows of the box that hold anything but its background: the
    height a line's text takes on the screen."""
    background = most_common(image, box)
    region = image.crop(box)
    rows = [y for y in range(region.height)
            if any(contrast(region.getpixel((x, y)), background) > 1.5
                   for x in range(0, region.width, 2))]
    return (rows[-1] - rows[0] + 1) if rows else 0


EDGE_BAND = 3  # pixels in from a control's outside where its edge is looked for


def edge_samples(rect, others):
    """Along each side of the rectangle, at a quarter, a half and three
    quarters of its length: the side, the pixels of its edge band from the
    outside in, and a pixel of what surrounds it, three pixels beyond, or
    None where another of the rectangles lies there."""
    left, top, right, bottom = rect
    covered = lambda x, y: any(o[0] <= x < o[2] and o[1] <= y < o[3] for o in others)
    for fraction in (0.25, 0.5, 0.75):
        x, y = round(left + fraction * (right - left)), round(top + fraction * (bottom - top))
        for side, band, outside in [
                ("left", [(left + i, y) for i in range(EDGE_BAND)], (left - 3, y)),
                ("top", [(x, top + i) for i in range(EDGE_BAND)], (x, top - 3)),
                ("right", [(right - 1 - i, y) for i in range(EDGE_BAND)], (right + 2, y)),
                ("bottom", [(x, bottom - 1 - i) for i in range(EDGE_BAND)], (x, bottom + 2))]:
            yield side, band, None if covered(*outside) else outside


def same_colour(a, b):
    return max(abs(p - q) for p, q in zip(a[:3], b[:3])) <= 16


class OwnBrowser(PageFixture):
    """A fixture whose tests start browsers of their own, set up as a
    pupil's is: the run's own one is left as it is."""

    def setUp(self):
        self.browser = None

    def tearDown(self):
        if self.browser is not None and self.browser is not BROWSER:
            self.browser.quit()
        self.browser = BROWSER
        if ENGINE == "chromium":
            BROWSER.emulate()
        self.view(1090, 768)

    def start(self, **options):
        if self.browser is not None and self.browser is not BROWSER:
            self.browser.quit()
        self.browser = browser.start(ENGINE, **options) if options else BROWSER
        self.view(1090, 768)

    def screenshot(self):
        """The screen once nothing changes on it any more: an engine may
        draw a new line, or a focus, a frame after a script has seen it."""
        from PIL import Image
        shot = Image.open(io.BytesIO(self.browser.png())).convert("RGB")
        for _ in range(20):
            time.sleep(0.1)
            again = Image.open(io.BytesIO(self.browser.png())).convert("RGB")
            if again.tobytes() == shot.tobytes():
                break
            shot = again
        return shot

    def rect(self, element_id, ratio=1):
        """The element's box on the screenshot, in device pixels."""
        r = self.js("""const r = document.getElementById(arguments[0]).getBoundingClientRect();
            return [r.left, r.top, r.right, r.bottom]""", element_id)
        return tuple(round(v * ratio) for v in r)

    def works(self, where, forced=False):
        """Every button does its work, the message box included, whose
        texts are readable and whose button has its edge (check_edges)."""
        self.fill("2", "3", "10")
        self.click("Command1", 1)
        self.click("Command2", 2)
        self.wait_announced(TEXTS.live_region_sum_155)
        self.click("Command5", 4)
        self.assertEqual(self.texts(), [TEXTS.term_29, TEXTS.sum_155, *AUTHOR], where)
        self.click("Command4")
        self.wait_for(lambda: self.values() == ["", "", "", ""], f"{where}: boxes emptied")
        self.fill("", "1e308", "10")
        self.click("Command1")
        self.wait_for(lambda: self.dialog()["open"], f"{where}: the message box opens")
        self.wait_for(lambda: self.focused() == "FailureClose", f"{where}: the focus on Закрыть")
        shot = self.screenshot()
        for part in ("FailureTitle", "FailureText", "FailureClose"):
            background, colour = ink(shot, self.rect(part))
            self.assertGreaterEqual(contrast(background, colour), 4.5,
                                    f"{where}: {part} readable: {colour} on {background}")
        text = ink(shot, self.rect("FailureText"))[1]
        self.check_edges(f"{where}, the message box", ["FailureClose"], text if forced else None)
        self.keys("Escape")
        self.wait_for(lambda: not self.dialog()["open"], f"{where}: Escape closes it")
        self.wait_for(lambda: self.focused() == "Command1", f"{where}: the focus back on an")
        self.click("Command3", 0)
        self.click("Command6", 2)
        self.assertEqual(self.texts(), RULE, where)

    def check_lines_contrast(self, where):
        """Every line at 7:1 or more; the colour they are drawn in."""
        self.js("document.activeElement.blur()")
        shot = self.screenshot()
        colours = []
        for k in range(len(self.lines())):
            box = self.js("""const r = document.querySelectorAll('#OutputArea > .line')[
                arguments[0]].getBoundingClientRect();
                return [r.left, r.top, Math.min(r.right, 860), r.bottom].map(Math.round)""", k)
            background, colour = ink(shot, tuple(box))
            self.assertGreaterEqual(contrast(background, colour), 7,
                                    f"{where}: line {k} drawn in {colour} on {background}")
            colours.append(colour)
        return colours[0]

    def check_edges(self, where, names, text=None):
        """Each named box's and button's edge (the strongest of its outer
        EDGE_BAND pixels) at 3:1 or more against what surrounds it, along
        each side where no other control lies beyond it; given the page's
        text colour, its outer two pixels in that colour all round. The
        weakest of each kind is told."""
        focused = self.focused()
        self.js("document.activeElement.blur()")
        shot = self.screenshot()
        controls = [c["name"] for c in self.controls() if c["kind"] != "label"]
        rects = {name: self.rect(name) for name in set(controls + names)}
        weakest = {}
        for name in names:
            others = [rects[n] for n in controls if n != name] if name in controls else []
            for side, band, outside in edge_samples(rects[name], others):
                pixels = [shot.getpixel(p) for p in band]
                if text is not None:
                    self.assertTrue(all(same_colour(p, text) for p in pixels[:2]),
                                    f"{where}: {name}'s {side} edge {pixels}, from the outside "
                                    f"in, is not two pixels of the text's colour {text}")
                if outside is None:
                    continue
                around = shot.getpixel(outside)
                edge = max(pixels, key=lambda colour: contrast(colour, around))
                kind = "box" if name.startswith("Text") else "button"
                if kind not in weakest or contrast(edge, around) < weakest[kind][0]:
                    weakest[kind] = (contrast(edge, around),
                                     f"{name}'s {side} edge {edge} on {around}")
        print(f"\n{where}: the weakest edges: " + "; ".join(
            f"{kind} {value:.2f}:1 ({what})" for kind, (value, what) in weakest.items()),
            file=sys.stderr)
        for kind, (value, what) in weakest.items():
            self.assertGreaterEqual(value, 3, f"{where}: {what}")
        if focused:
            self.js("document.getElementById(arguments[0]).focus()", focused)

    def check_focus_seen(self, where):
        """The focus changes a ring of the control's size, two pixels thick,
        by 3:1 or more."""
        for name in ("Text1", "Command1"):
            left, top, right, bottom = self.rect(name)
            box = (left - 8, top - 8, right + 8, bottom + 8)
            self.js("document.activeElement.blur()")
            time.sleep(0.2)
            unfocused = self.screenshot().crop(box)
            # By the keyboard, as a pupil who needs to see it moves it.
            self.browser.click("Text1")
            if name != "Text1":
                self.keys("Tab")
            self.wait_for(lambda: self.focused() == name, f"{name} focused")
            time.sleep(0.2)
            focused = self.screenshot().crop(box)
            changed = sum(1 for a, b in zip(unfocused.getdata(), focused.getdata())
                          if contrast(a, b) >= 3)
            perimeter = 2 * ((right - left) + (bottom - top))
            self.assertGreaterEqual(changed, 2 * perimeter,
                                    f"{where}: the focus on {name} changes {changed} pixels "
                                    f"by 3:1, under a 2-pixel ring's {2 * perimeter}")


class Zoom(OwnBrowser):
    """A desktop browser of 1280 x 1024 zoomed from 100 % to 400 %: the view
    shrinks, each CSS pixel grows."""

    WINDOW = (1280, 1024)
    ZOOMS = [1, 1.1, 1.25, 1.5, 1.75, 1.8, 2, 2.5, 3, 4]

    def test_the_lines_grow_with_zoom_and_double_from_200_percent(self):
        if ENGINE == "webkit":
            self.skipTest("WebKitWebDriver sets no device pixel ratio: zoom is not tested in WebKitGTK")
        self.start()
        heights = []
        for zoom in self.ZOOMS:
            where = f"{round(zoom * 100)} %"
            width, height = (round(side / zoom) for side in self.WINDOW)
            self.view(width, height, pixel_ratio=zoom)
            self.open()
            self.click("Command5", 2)
            self.js("document.activeElement.blur()")
            time.sleep(0.2)
            shot = self.screenshot()
            self.assertAlmostEqual(shot.width, width * zoom, delta=1,
                                   msg=f"{where}: a screenshot in device pixels")
            line = self.js("""const r = document.querySelector('#OutputArea > .line').getBoundingClientRect();
                return [r.left, r.top, r.right, r.bottom]""")
            box = tuple(round(v * zoom) for v in line)
            heights.append(ink_rows(shot, box))
            # Nothing sideways; the newest line in view after each click.
            self.click("Command6", 4)
            self.assertLessEqual(self.js("return document.documentElement.scrollWidth"),
                                 self.js("return document.documentElement.clientWidth"), where)
            newest = self.js("""const l = document.querySelectorAll('#OutputArea > .line');
                const r = l[l.length - 1].getBoundingClientRect();
                return r.top >= 0 && r.bottom <= document.documentElement.clientHeight""")
            self.assertTrue(newest, f"{where}: the newest line in view")
        print(f"\nthe first line's text in device pixels at {self.ZOOMS}: {heights}",
              file=sys.stderr)
        for k in range(1, len(heights)):
            self.assertGreaterEqual(heights[k], heights[k - 1] - 1,
                                    f"{self.ZOOMS[k]}: the lines shrank: {heights}")
            if self.ZOOMS[k] >= 2:
                self.assertGreaterEqual(heights[k], 2 * heights[0] - 2,
                                        f"{self.ZOOMS[k]}: not twice the 100 % size: {heights}")


class View(collections.namedtuple("View", "width height ratio finger font",
                                   defaults=(1, False, 16))):
    """A view of so many CSS pixels, at so many device pixels a CSS pixel
    (a phone's screen, or a desktop browser's zoom), a finger for its
    pointer or not, in a browser whose default font size is so many pixels."""


def default_font_prefs(engine, pixels):
    """The settings that give the browser that default font size."""
    return {"chromium": {"webkit.webprefs.default_font_size": pixels},
            "firefox": {"font.size.variable.x-cyrillic": pixels,
                        "font.size.variable.x-western": pixels}}.get(engine)


class Arrangement(OwnBrowser):
    """Where the page shows the window, fitted to its view, and where the
    arrangement for a finger, and how large that arrangement's text is: the
    rule as the page's style ships it, in views made as a browser makes
    them. Chromium makes them all: its emulation sets the view's size, the
    device pixels a CSS pixel (the page's resolution) and touch (which alone
    makes its pointer coarse), and a view of a fraction of a pixel is a
    window of whole pixels zoomed to 150 %. Firefox and WebKitGTK make
    those with a mouse and whole pixels that they can."""

    WINDOW, TOUCH = "the window", "the arrangement for a finger"
    SHOWN = [
        ("a desktop at 100 %", View(1280, 1024), WINDOW),
        ("a small laptop: the window scaled", View(800, 600), WINDOW),
        ("a tablet upright: scaled", View(768, 1024, 2, True), WINDOW),
        ("scaled down to 2/3 exactly", View(1090 * 2 / 3, 512), WINDOW),
        ("just under 2/3", View(726, 1024), TOUCH),
        ("just too low", View(1280, 511), TOUCH),
        ("a phone upright", View(390, 844, 3, True), TOUCH),
        ("a phone on its side", View(844, 390, 3, True), TOUCH),
        ("1280 x 1024 at 175 %", View(731, 585, 1.75), WINDOW),
        ("1920 x 1080 at 200 %: not merely scaled", View(960, 540, 2), TOUCH),
        ("2560 x 1440 at 200 %", View(1280, 720, 2), TOUCH),
        ("2560 x 1600 at 200 %: the window fits", View(1280, 800, 2), WINDOW),
    ]
    # The arrangement's text in CSS pixels: on a phone its own size, on a
    # desktop growing with the view's width, all with the default font size.
    TEXT = [
        ("a phone", View(390, 844, 3, True), 20),
        ("a phone on its side", View(844, 390, 3, True), 20),
        ("a larger default font on a phone", View(390, 844, 3, True, 24), 30),
        ("a narrow desktop view", View(360, 800), 20),
        ("from 400 pixels the text grows", View(400, 800), 20),
        ("1280 x 1024 at 250 %", View(512, 410, 2.5), 25.6),
        ("1280 x 1024 at 200 %", View(640, 512, 2), 32),
        ("wider, up to the window's own font", View(960, 540, 2), 32),
        ("a larger default font grows it all", View(512, 410, 2.5, False, 24), 35.6),
    ]
    ZOOM = 1.5  # of a window of whole pixels, for a view of a fraction of one

    def test_each_view_shows_the_window_or_the_arrangement_for_a_finger(self):
        self.in_each_view(self.SHOWN, lambda what, expected: self.assertEqual(
            self.shown(what), expected, what))

    def test_the_arrangements_text_follows_the_views_width_and_the_default_font(self):
        def check(what, pixels):
            self.assertEqual(self.shown(what), self.TOUCH, what)
            for name in ("Label1", "Text1", "Command1"):
                size = self.js("""return parseFloat(getComputedStyle(
                    document.getElementById(arguments[0])).fontSize)""", name)
                self.assertAlmostEqual(size, pixels, delta=0.01, msg=f"{what}: {name}")
        self.in_each_view(self.TEXT, check)

    def in_each_view(self, cases, check):
        """Opens the page in each case's view, as this engine can make it,
        and checks it there; one browser for all the views it can make."""
        made = [(what, view, expected, self.options(view)) for what, view, expected in cases]
        unmade = [what for what, _, _, options in made if options is None]
        made = sorted((m for m in made if m[3] is not None), key=lambda m: json.dumps(m[3]))
        started = None
        for what, view, expected, options in made:
            with self.subTest(what):
                if self.browser is None or options != started:
                    self.start(**options)
                    started = options
                self.make(view)
                self.open()
                self.check_made(what, view)
                check(what, expected)
        if unmade:
            print(f"\n{ENGINE} makes no view with a finger, a fraction of a pixel"
                  f"{' or another pixel ratio or font' if ENGINE == 'webkit' else ''}: "
                  f"{', '.join(unmade)}", file=sys.stderr)

    def whole(self, view):
        return view.width == int(view.width) and view.height == int(view.height)

    def options(self, view):
        """The browser's options that make the view, or None where this
        engine cannot make it."""
        if ENGINE != "chromium" and (view.finger or not self.whole(view)):
            return None
        if ENGINE == "webkit" and (view.ratio != 1 or view.font != 16):
            return None
        prefs = default_font_prefs(ENGINE, view.font) if view.font != 16 else {}
        if not self.whole(view):
            # Chromium's zoom level: steps of 20 % from the default zoom.
            prefs["partition"] = {"default_zoom_level": {"x": math.log(self.ZOOM, 1.2)}}
        return {"prefs": prefs} if prefs else {}

    def make(self, view):
        if self.whole(view):
            return self.view(int(view.width), int(view.height), phone=view.finger,
                             pixel_ratio=view.ratio)
        width, height = (round(side * self.ZOOM) for side in (view.width, view.height))
        self.assertAlmostEqual(width / self.ZOOM, view.width, delta=1e-9, msg="a zoomed view")
        self.view(width, height, phone=view.finger, pixel_ratio=view.ratio / self.ZOOM)

    def check_made(self, what, view):
        """The view is what the case says, as the page's media queries see
        it (a scroll bar's width included, a layout unit short or not)."""
        got = self.js("""const within = (feature, length) => matchMedia(
                `(min-${feature}: ${length - 0.02}px) and (max-${feature}: ${length + 0.02}px)`);
            return {width: within('width', arguments[0]).matches,
                    height: within('height', arguments[1]).matches,
                    view: [innerWidth, innerHeight], ratio: devicePixelRatio,
                    finger: matchMedia('(pointer: coarse)').matches,
                    font: parseFloat(getComputedStyle(document.documentElement).fontSize)}""",
                      view.width, view.height)
        self.assertTrue(got["width"] and got["height"], f"{what}: the view's size: {got}")
        self.assertAlmostEqual(got["ratio"], view.ratio, delta=0.01, msg=f"{what}: {got}")
        self.assertEqual((got["finger"], got["font"]), (view.finger, view.font), f"{what}: {got}")

    def shown(self, what):
        """Which the screen shows, from where the controls are: the window
        has «автор проекта» above the boxes, the arrangement for a finger in
        its last row. The glue, which scrolls only the latter, must take the
        page for the same."""
        got = self.js("""const top = (id) =>
                document.getElementById(id).getBoundingClientRect().top;
            return {below: top('Command5') > top('Text4'),
                    glue: matchMedia(document.getElementById('Form1').dataset.touch).matches}""")
        self.assertEqual(got["glue"], got["below"], f"{what}: the glue's arrangement")
        return self.TOUCH if got["below"] else self.WINDOW


class DefaultFontSize(OwnBrowser):
    """A pupil who has set the browser's default font size larger gets a
    larger touch arrangement."""

    PREFS = {engine: {"prefs": default_font_prefs(engine, 24)}
             for engine in ("chromium", "firefox")}

    def text_size(self):
        self.view(390, 844)
        self.open()
        self.click("Command5", 2)
        return self.js("""return parseFloat(getComputedStyle(
            document.querySelector('#OutputArea > .line')).fontSize)""")

    def test_a_larger_default_font_enlarges_the_touch_arrangement(self):
        if ENGINE not in self.PREFS:
            self.skipTest("the default font size is set in Chromium's and Firefox's settings")
        self.start()
        usual = self.text_size()
        self.start(**self.PREFS[ENGINE])
        larger = self.text_size()
        self.assertEqual(usual, 20)
        self.assertEqual(larger, 30, "a default of 24 pixels instead of 16")


class Colours(OwnBrowser):
    """The page in the system's colours: light, dark, and the few of a
    high-contrast theme, which the browser forces on the page."""

    MODES = {
        "chromium": {
            "light": ({}, {}),
            "dark": ({}, {"prefers_color_scheme": "dark"}),
            "forced colours, emulated": ({}, {"forced_colors": "active"}),
            "forced colours and dark, emulated": ({}, {"forced_colors": "active",
                                                       "prefers_color_scheme": "dark"}),
            "--force-high-contrast": ({"extra_flags": ["--force-high-contrast"]}, {}),
        },
        "firefox": {
            "light": ({}, {}),
            "dark": ({"prefs": {"layout.css.prefers-color-scheme.content-override": 0}}, {}),
            "page colours overridden": ({"prefs": {"browser.display.document_color_use": 2}}, {}),
        },
        # WebKitGTK has no forced colours.
        "webkit": {"light": ({}, {}), "dark": ({"dark": True}, {})},
    }

    def test_every_button_and_the_message_box_in_each_scheme_and_lines_at_7_to_1(self):
        for mode, (options, features) in self.MODES[ENGINE].items():
            with self.subTest(mode):
                self.start(**options)
                if features:
                    self.browser.emulate(**features)
                self.open()
                forced = self.js("return matchMedia('(forced-colors: active)').matches")
                self.assertEqual(forced, "forced" in mode or "contrast" in mode or
                                 "overridden" in mode, f"{mode}: (forced-colors: active)")
                self.works(mode, forced)
                self.click("Command5", 4)
                text = self.check_lines_contrast(mode)
                self.check_edges(mode, self.tab_order(), text if forced else None)
                if forced:
                    if ENGINE == "firefox":
                        print(f"\n{mode}: the focus is not looked at in Firefox, whose page "
                              "never has the focus when it runs headless", file=sys.stderr)
                    else:
                        self.check_focus_seen(mode)
                if features:
                    self.browser.emulate()


def main():
    global ENGINE, PAGE, LAYOUT, BROWSER
    if len(sys.argv) < 4 or sys.argv[1] not in browser.ENGINES:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    ENGINE = sys.argv[1]
    PAGE = browser.alone_in_a_folder(os.path.abspath(sys.argv[2]))
    LAYOUT = os.path.abspath(sys.argv[3])
    try:
        BROWSER = browser.start(ENGINE)
    except browser.Unavailable as reason:
        print(f"FAILED: {ENGINE} cannot run: {reason}", file=sys.stderr)
        return 1
    try:
        print(f"{ENGINE} {BROWSER.version()}", file=sys.stderr)
        program = unittest.main(argv=[sys.argv[0]] + sys.argv[4:], exit=False, verbosity=2)
        return 0 if program.result.wasSuccessful() else 1
    finally:
        BROWSER.quit()
        shutil.rmtree(os.path.dirname(PAGE), ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
