#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page as a person uses it, in headless Chromium: opened alone from an
empty folder with no network, Form1 as the layout table has it, the keys,
every button's lines, the message box, what a screen reader is told, the
pixels on the screen, the page scaled to a small view, and a megabyte pasted.
Usage: page_test.py PAGE LAYOUT_JSON [unittest arguments]."""

import io
import json
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import browser  # noqa: E402

PAGE = LAYOUT = None

NBSP = "\u00a0"
TERM_29 = " 10 -ый член арифметической прогрессии равен:  29 "
SUM_155 = "сумма 10  членов арифм. прогрессии равна   155 "
SUM_160 = "сумма 10  членов арифм. прогрессии равна   160 "
AUTHOR = ["Тровенская Ильзара Вестовна ", "учитель математики МОУ ЗОЛЕК"]
RULE = ["вместо запятой нужно ввести точку между целой и дробной частью",
        "адрес сайта: trovenskaya-math.example"]
ERASED = "Записанные строки стёрты."
EMPTIED = "Поля ввода очищены."
AN_OVERFLOW = ("При вычислении an получилось число, выходящее за пределы допустимого "
               "диапазона (по модулю примерно до 1.8e308). Вычисление не выполнено.")
A1_OVERFLOW = ("Число в поле «a1» выходит за пределы допустимого диапазона "
               "(по модулю примерно до 1.8e308). Вычисление не выполнено.")
WAIT = 10  # seconds for the page to do what it must

LINES_JS = """return Array.from(document.querySelectorAll('#OutputArea > .line'),
    l => [l.textContent, l.offsetLeft, l.offsetTop, l.offsetHeight]);"""


def px(twips):
    return round(twips / 15)


def table():
    with open(LAYOUT, encoding="utf-8") as f:
        return json.load(f)


class PageFixture(unittest.TestCase):
    """A fresh page for each test, in one Chromium for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.page = browser.alone_in_a_folder(PAGE)
        try:
            cls.browser = browser.Browser()
        except browser.Unavailable as reason:
            raise AssertionError(f"the browser cannot run: {reason}") from None
        cls.layout = table()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(os.path.dirname(cls.page), ignore_errors=True)

    def setUp(self):
        self.browser.set_view(1090, 768)
        self.browser.open(self.page)
        self.wait_for(lambda: self.js("return document.readyState") == "complete", "the page loads")

    # --- what the test does, as a person would ---

    def js(self, code, *args):
        return self.browser.script(code, *args)

    def element(self, name):
        return self.browser.driver.find_element("id", name)

    def type_into(self, box, text):
        self.element(box).click()
        self.element(box).send_keys(text)

    def fill(self, a1="", d="", n="", an=""):
        for box, text in zip(("Text1", "Text2", "Text3", "Text4"), (a1, d, n, an)):
            self.js("document.getElementById(arguments[0]).value = ''", box)
            if text:
                self.type_into(box, text)

    def click(self, button, lines_after=None):
        self.element(button).click()
        if lines_after is not None:
            self.wait_for(lambda: len(self.lines()) == lines_after,
                          f"{lines_after} lines after a click on {button}")

    def keys(self, *keys, shift=False):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys as K
        chain = ActionChains(self.browser.driver)
        if shift:
            chain.key_down(K.SHIFT)
        for key in keys:
            chain.send_keys(key)
        if shift:
            chain.key_up(K.SHIFT)
        chain.perform()

    def lines(self):
        return self.js(LINES_JS)

    def texts(self):
        return [line[0] for line in self.lines()]

    def focused(self):
        return self.js("return document.activeElement.id")

    def announced(self):
        return self.js("return document.getElementById('Announcement').textContent")

    def wait_for(self, condition, what, seconds=WAIT):
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                self.fail(f"not within {seconds} s: {what}")
            time.sleep(0.02)

    def wait_announced(self, message):
        """The live region says the message with single blanks and none at
        the ends of its lines (a no-break space is no blank)."""
        message = "\n".join(" ".join(filter(None, line.split(" "))) for line in message.split("\n"))
        self.wait_for(lambda: self.announced() == message,
                      f"announced {message!r} (the live region holds {self.announced()!r})")

    def controls(self, kind=None):
        return [c for c in self.layout["controls"] if kind is None or c["kind"] == kind]

    def tab_order(self):
        return [c["name"] for c in sorted(self.controls(), key=lambda c: c["tab"])
                if c["kind"] != "label"]


class OpenedAlone(PageFixture):
    def test_the_page_makes_no_request_and_breaks_no_rule_of_its_policy(self):
        self.browser.requests()  # forget the ones before this page's load
        self.browser.console()
        self.browser.open(self.page)
        self.click("Command5", lines_after=2)
        self.assertEqual(self.texts(), AUTHOR)
        own = "file://" + os.path.abspath(self.page)
        # The font is a data: address in the page's own style, decoded in the
        # browser without a request to anywhere.
        requests = [url[:80] for url in self.browser.requests()
                    if url != own and not url.startswith("data:font/woff2;base64,")]
        self.assertEqual(requests, [], "requests beyond the page itself")
        messages = [entry["message"] for entry in self.browser.console()]
        self.assertEqual(messages, [], "the console reports")
        csp = self.js("""return document.querySelector(
            'meta[http-equiv="Content-Security-Policy"]').content""")
        self.assertIn("default-src 'none'", csp)
        self.assertNotIn("unsafe-inline", csp)
        self.assertNotIn("'unsafe-eval'", csp)

    def test_the_folder_holds_nothing_but_the_page(self):
        self.assertEqual(os.listdir(os.path.dirname(self.page)), [os.path.basename(PAGE)])


class Window(PageFixture):
    def test_title_language_and_no_translation(self):
        self.assertEqual(self.browser.driver.title, self.layout["title"])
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
                self.assertTrue(got["family"].startswith('"Form1 Sans"'), got["family"])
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
                                     ("LABEL", c["caption"], c["names"]))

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
        from selenium.webdriver.common.keys import Keys as K
        order = self.tab_order()
        seen = []
        for _ in order:
            self.keys(K.TAB)
            seen.append(self.focused())
        self.assertEqual(seen, order[1:] + order[:1])
        seen = []
        for _ in order:
            self.keys(K.TAB, shift=True)
            seen.append(self.focused())
        self.assertEqual(seen, list(reversed(order)))

    def test_enter_and_escape_press_no_button(self):
        from selenium.webdriver.common.keys import Keys as K
        self.fill("2", "3", "10", "30")
        self.click("Command5", lines_after=2)
        for name in self.tab_order():
            self.element(name).click() if name.startswith("Text") else \
                self.js("document.getElementById(arguments[0]).focus()", name)
            self.keys(K.ENTER, K.ESCAPE)
        time.sleep(0.3)
        self.assertEqual(self.texts(), AUTHOR, "no line written or erased")
        self.assertEqual([self.element(b).get_property("value") for b in
                          ("Text1", "Text2", "Text3", "Text4")], ["2", "3", "10", "30"])
        self.js("document.getElementById('Command5').focus()")
        self.keys(K.SPACE)  # Space does press a button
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
                         [TERM_29, SUM_155, SUM_160, *AUTHOR, *RULE,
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
        self.assertEqual(self.element("Text3").get_property("value"), "10")
        self.click("Command1", 1)
        self.assertEqual(self.lines()[0][:3], [TERM_29, 0, 0])

    def test_clearing_the_boxes_keeps_the_lines(self):
        self.fill("2", "3", "10", "30")
        self.click("Command1", 1)
        self.click("Command4")
        self.wait_for(lambda: self.element("Text1").get_property("value") == "", "boxes emptied")
        self.assertEqual([self.element(b).get_property("value") for b in
                          ("Text1", "Text2", "Text3", "Text4")], ["", "", "", ""])
        self.assertEqual(self.texts(), [TERM_29])
        self.click("Command1", 2)
        self.assertEqual(self.texts()[1], " 0 -ый член арифметической прогрессии равен:  0 ")

    def test_clicks_made_as_soon_as_the_page_is_parsed_are_all_carried_out(self):
        # Three clicks the moment the markup is parsed, before the module has
        # even begun to compile (the test's script runs before the page's).
        early = """document.addEventListener('DOMContentLoaded', () => {
            for (let i = 0; i < 3; ++i) document.getElementById('Command5').click();
            window.earlyLines = document.getElementById('OutputArea').childElementCount;
        });"""
        driver = self.browser.driver
        added = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": early})
        try:
            self.browser.open(self.page)
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", added)
        self.assertEqual(self.js("return window.earlyLines"), 0, "clicked before it was ready")
        self.wait_for(lambda: len(self.lines()) == 6, "six lines from three early clicks")
        self.assertEqual(self.texts(), AUTHOR * 3)


class Failure(PageFixture):
    def dialog(self):
        return self.js("""const d = document.getElementById('Failure');
            const by = (a) => document.getElementById(d.getAttribute(a)).textContent;
            return {open: d.open, modal: d.matches(':modal'), role: d.getAttribute('role'),
                    title: by('aria-labelledby'), text: by('aria-describedby'),
                    button: d.querySelector('button').textContent}""")

    def test_out_of_range_opens_a_modal_message_and_writes_nothing(self):
        cases = [("an beyond the range", ("", "1e308", "10"), "Command1", AN_OVERFLOW),
                 ("a1 beyond the range", ("1e400", "", ""), "Command2", A1_OVERFLOW)]
        from selenium.webdriver.common.keys import Keys as K
        for name, entries, button, message in cases:
            with self.subTest(name):
                self.fill(*entries)
                self.click("Command5", 2)
                self.wait_announced("\n".join(AUTHOR))
                self.element(button).click()
                self.wait_for(lambda: self.dialog()["open"], "the message box opens")
                self.assertEqual(self.dialog(), {
                    "open": True, "modal": True, "role": "alertdialog",
                    "title": "Число вне диапазона", "text": message, "button": "Закрыть"})
                self.assertEqual(self.announced(), "", "the live region is emptied first")
                self.assertEqual(self.texts(), AUTHOR, "nothing written")
                self.keys(K.ESCAPE)
                self.wait_for(lambda: not self.dialog()["open"], "Escape closes it")
                self.wait_for(lambda: self.focused() == button, f"the focus back on {button}")
                self.assertEqual(self.texts(), AUTHOR)
                self.click("Command3", 0)

    def test_the_close_button_closes_it(self):
        self.fill("", "1e308", "10")
        self.click("Command1")
        self.wait_for(lambda: self.dialog()["open"], "the message box opens")
        self.element("FailureClose").click()
        self.wait_for(lambda: not self.dialog()["open"], "Закрыть closes it")
        self.wait_for(lambda: self.focused() == "Command1", "the focus back on Command1")


class Heard(PageFixture):
    def test_each_click_is_announced_and_a_repeat_differs(self):
        live = self.js("""const a = document.getElementById('Announcement');
            return [a.getAttribute('aria-live'), a.getAttribute('aria-atomic')]""")
        self.assertEqual(live, ["assertive", "true"])
        self.fill("2", "3", "10")
        steps = [("Command1", TERM_29), ("Command2", SUM_155),
                 ("Command5", "\n".join(AUTHOR)), ("Command6", "\n".join(RULE)),
                 ("Command3", ERASED), ("Command3", ERASED + NBSP), ("Command3", ERASED),
                 ("Command4", EMPTIED), ("Command4", EMPTIED + NBSP),
                 ("Command1", " 0 -ый член арифметической прогрессии равен:  0 ")]
        for button, message in steps:
            self.click(button)
            self.wait_announced(message)


class Pixels(PageFixture):
    """What is on the screen: the lines as the same font draws them alone,
    and the controls on top of them."""

    def screenshot(self):
        from PIL import Image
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
        from PIL import ImageChops
        return ImageChops.difference(a.crop(box), b.crop(box)).getbbox()

    def test_the_lines_on_screen_are_the_lines_drawn_alone_and_controls_stay_on_top(self):
        # Long lines that pass under every control, down to the bottom edge.
        self.fill("-0.123456789012345", "0", "-1.23456789012345e+100", "-0.123456789012345")
        for count in range(1, 16):
            self.click("Command2", count)
        self.click("Command6", 17)
        self.click("Command5", 19)
        self.element("Text1").click()
        self.wait_for(lambda: self.announced() != "", "the last click announced")
        time.sleep(0.2)
        texts = self.texts()
        h = self.lines()[0][3]
        self.js("document.activeElement.blur()")
        time.sleep(0.2)
        shot = self.screenshot()
        if os.environ.get("PAGE_TEST_SHOTS"):
            shot.save(os.path.join(os.environ["PAGE_TEST_SHOTS"], "lines-under-controls.png"))
        shot_before_masking = shot.copy()
        self.click("Command3", 0)
        time.sleep(0.2)
        without_lines = self.screenshot()
        alone = self.lines_alone(texts, h)

        # Everywhere but on the controls, the gaps between them included, the
        # screen shows the lines as drawn alone.
        from PIL import ImageDraw
        boxes = {c["name"]: (px(c["left"]), px(c["top"]), px(c["left"] + c["width"]) - 1,
                             px(c["top"] + c["height"]) - 1) for c in self.controls()}
        for image in (shot, alone):
            for box in boxes.values():
                ImageDraw.Draw(image).rectangle(box, fill=(255, 0, 255))
        self.assertIsNone(self.differing(shot, alone, (0, 0, 1090, 768)),
                          "beside the controls the screen shows the lines as drawn alone")
        self.assertIsNotNone(self.differing(shot, without_lines, (0, 0, 1090, 768)),
                             "lines were drawn at all")
        for name, (left, top, right, bottom) in boxes.items():
            # The browser's style rounds the controls' corners, which show what is behind.
            inside = (left + 3, top + 3, right - 2, bottom - 2)
            with self.subTest(control=name):
                self.assertIsNone(self.differing(shot_before_masking, without_lines, inside),
                                  "a written line shows through the control")


class SmallView(PageFixture):
    def rects(self):
        return self.js("""return Array.from(document.querySelectorAll('#Form1 > [id]'),
            e => { const r = e.getBoundingClientRect(); return [e.id, r.x, r.y, r.width, r.height]; })""")

    def test_the_window_is_scaled_down_whole_to_fit_a_smaller_view(self):
        for width, height in [(800, 600), (1090, 500), (667, 375)]:
            with self.subTest(view=f"{width}x{height}"):
                self.browser.set_view(width, height)
                self.browser.open(self.page)
                s = min(1, width / 1090, height / 768)
                got = {r[0]: r[1:] for r in self.rects()}
                for c in self.controls():
                    expected = [px(c[k]) * s for k in ("left", "top", "width", "height")]
                    for g, e in zip(got[c["name"]], expected):
                        self.assertAlmostEqual(g, e, delta=0.5, msg=c["name"])
                    self.assertLessEqual(got[c["name"]][0] + got[c["name"]][2], width + 0.01)
                    self.assertLessEqual(got[c["name"]][1] + got[c["name"]][3], height + 0.01)
                self.assertEqual(self.js("return [document.documentElement.scrollWidth,"
                                         "document.documentElement.scrollHeight]"),
                                 [width, height], "nothing cut, nothing to scroll")
                self.fill("2", "3", "10")
                self.click("Command1", 1)
                self.assertEqual(self.texts(), [TERM_29])

    def test_a_larger_view_keeps_the_window_at_scale_one(self):
        self.browser.set_view(1400, 1000)
        self.browser.open(self.page)
        got = {r[0]: r[1:] for r in self.rects()}
        for c in self.controls():
            self.assertEqual(got[c["name"]],
                             [px(c[k]) for k in ("left", "top", "width", "height")])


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

    def paste_and_click(self, lines_after):
        driver = self.browser.driver
        self.element("Text1").click()
        started = time.monotonic()
        driver.execute_cdp_cmd("Input.insertText", {"text": self.MEGABYTE})
        self.element("Command1").click()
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
                self.browser.open(bare)
                bare_times.append(self.paste_and_click(1))
                self.browser.open(self.page)
                self.fill("", "3", "10")
                page_times.append(self.paste_and_click(1))
                self.assertEqual(self.texts(), [TERM_29])
        finally:
            shutil.rmtree(folder)
        print(f"\n1 MB paste and a click: the page {min(page_times):.2f} s, "
              f"a bare page {min(bare_times):.2f} s", file=sys.stderr)
        # The browser's own text box takes most of it; the page adds a small share.
        self.assertLessEqual(min(page_times), 1.5 * min(bare_times) + 0.5)


def main():
    global PAGE, LAYOUT
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    PAGE, LAYOUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[3:], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
