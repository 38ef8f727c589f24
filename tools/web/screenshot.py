#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the pictures of the page for its document, in headless Chromium: at
1090x768, or with a phone's view (WIDTHxHEIGHT, Chromium's phone emulation
with touch, saved at two device pixels a CSS pixel) the touch arrangement.
It types 2, 3 and 10, presses "an" and "Sn", types 30 into an and presses
"Sn" again, makes d 3.5 and presses "an", then "Правило ввода", and saves
the view as PNG; with --scheme dark or high-contrast, as the system's
dark scheme or Chromium's high-contrast colours (forced colours, as a
Windows high-contrast theme asks) show it.
Usage: screenshot.py [--scheme dark|high-contrast] PAGE PNG [WIDTHxHEIGHT]."""

import io
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "support"))
import browser  # noqa: E402


# High contrast as a dark high-contrast theme sets it: forced colours, dark.
SCHEMES = {"dark": {"prefers_color_scheme": "dark"},
           "high-contrast": {"forced_colors": "active", "prefers_color_scheme": "dark"}}


def main():
    args = sys.argv[1:]
    scheme = None
    if args[:1] == ["--scheme"] and len(args) > 1 and args[1] in SCHEMES:
        scheme, args = args[1], args[2:]
    if len(args) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    page, png = browser.alone_in_a_folder(args[0]), args[1]
    phone = tuple(map(int, args[2].split("x"))) if len(args) == 3 else None
    chromium = browser.Chromium(1090, 768)
    try:
        if phone:
            chromium.set_view(*phone, phone=True)
        if scheme:
            chromium.emulate(**SCHEMES[scheme])
        chromium.open(page)

        def lines():
            return chromium.script("return document.querySelectorAll('.line').length")

        def press(button, count):
            chromium.click(button)
            deadline = time.monotonic() + 10
            while lines() != count:
                if time.monotonic() > deadline:
                    raise SystemExit(f"no line after {button}")
                time.sleep(0.02)

        def type_into(box, text):
            chromium.script("document.getElementById(arguments[0]).value = ''", box)
            chromium.click(box)
            chromium.type_text(text)

        for box, text in (("Text1", "2"), ("Text2", "3"), ("Text3", "10")):
            type_into(box, text)
        press("Command1", 1)
        press("Command2", 2)
        type_into("Text4", "30")
        press("Command2", 3)
        type_into("Text2", "3.5")
        press("Command1", 4)
        press("Command6", 6)
        chromium.script("document.activeElement.blur()")
        time.sleep(0.3)  # the button's pressed look fades
        shot = chromium.png()
        if phone:  # two device pixels a CSS pixel are enough for a picture
            from PIL import Image
            image = Image.open(io.BytesIO(shot))
            image = image.resize((phone[0] * 2, phone[1] * 2), Image.LANCZOS)
            out = io.BytesIO()
            image.save(out, "PNG", optimize=True)
            shot = out.getvalue()
        with open(png, "wb") as out:
            out.write(shot)
    finally:
        chromium.quit()
    print(f"==> {png}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
