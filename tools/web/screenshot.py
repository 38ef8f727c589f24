#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the README's picture of the page: opens it in headless Chromium at
1090x768, types 2, 3 and 10, presses "an" and "Sn", types 30 into an and
presses "Sn" again, makes d 3.5 and presses "an", then "Правило ввода", and
saves the view as PNG. Usage: screenshot.py PAGE PNG."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "support"))
import browser  # noqa: E402


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    page, png = browser.alone_in_a_folder(sys.argv[1]), sys.argv[2]
    chromium = browser.Chromium(1090, 768)
    try:
        chromium.open(page)
        find = lambda name: chromium.driver.find_element("id", name)  # noqa: E731

        def lines():
            return chromium.script("return document.querySelectorAll('.line').length")

        def press(button, count):
            find(button).click()
            deadline = time.monotonic() + 10
            while lines() != count:
                if time.monotonic() > deadline:
                    raise SystemExit(f"no line after {button}")
                time.sleep(0.02)

        for box, text in (("Text1", "2"), ("Text2", "3"), ("Text3", "10")):
            find(box).send_keys(text)
        press("Command1", 1)
        press("Command2", 2)
        find("Text4").send_keys("30")
        press("Command2", 3)
        find("Text2").clear()
        find("Text2").send_keys("3.5")
        press("Command1", 4)
        press("Command6", 6)
        time.sleep(0.3)  # the button's pressed look fades
        with open(png, "wb") as out:
            out.write(chromium.png())
    finally:
        chromium.quit()
    print(f"==> {png}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
