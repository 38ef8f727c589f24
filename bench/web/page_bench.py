#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Figures for the web page, in headless Chromium (never a test): the time
from navigation to the first frame with Form1's controls drawn, beside a bare
copy of the page with the same markup, style and font and no script and no
WebAssembly, taken in turn in the same run, each first in every other round; the time until a click made as
soon as the page is parsed is answered; the page's size; and a click's time
to the repainted line, beside a bare button that writes a line. With
OTHER_PAGE, another build of the page is loaded in turn with the two in
every round, and its first frame and early click are told beside the page's.
Usage: page_bench.py PAGE [ROUNDS [OTHER_PAGE]]."""

import gzip
import os
import re
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "support"))
import browser  # noqa: E402

# Before any script of the page: the time of the first paint with text, and of
# the first written line after a click made as soon as the markup is parsed.
PROBE = """
window.__bench = {firstLine: null};
new PerformanceObserver((list) => {
  for (const entry of list.getEntries())
    if (entry.name === 'first-contentful-paint') window.__bench.firstFrame = entry.startTime;
}).observe({type: 'paint', buffered: true});
document.addEventListener('DOMContentLoaded', () => {
  window.__bench.controls = document.querySelectorAll('#Form1 > input, #Form1 > button, #Form1 > label').length;
  const area = document.getElementById('OutputArea');
  new MutationObserver(() => {
    if (window.__bench.firstLine === null) window.__bench.firstLine = performance.now();
  }).observe(area, {childList: true});
  if (window.__bench.click) document.getElementById('Command5').click();
});
"""

CLICKS = """
const done = arguments[arguments.length - 1];
const [count, button] = [arguments[0], document.getElementById(arguments[1])];
const area = document.getElementById('OutputArea');
const times = [];
function one(i) {
  if (i === count) return done(times);
  const started = performance.now();
  button.click();
  // The line laid out, then drawn in the next frame.
  area.lastElementChild.getBoundingClientRect();
  const laidOut = performance.now();
  requestAnimationFrame(() => setTimeout(() => {
    times.push([laidOut - started, performance.now() - started]);
    if (area.childElementCount > 50) area.replaceChildren();
    one(i + 1);
  }, 0));
}
one(0);
"""

BARE_BUTTON = ("<!DOCTYPE html><meta charset=utf-8><button id=Command1 type=button>an</button>"
               "<div id=OutputArea></div><script>document.getElementById('Command1').onclick ="
               " () => { const line = document.createElement('div'); line.textContent ="
               " ' 10 -ый член арифметической прогрессии равен:  29 ';"
               " document.getElementById('OutputArea').append(line); };</script>")


def bare_copy(page, folder):
    with open(page, encoding="utf-8") as f:
        html = f.read()
    html = re.sub(r"<script\b.*?</script>", "", html, flags=re.DOTALL)
    html = re.sub(r"<meta http-equiv=\"Content-Security-Policy\"[^>]*>", "", html)
    path = os.path.join(folder, "bare.html")
    with open(path, "w", encoding="utf-8") as f:
        f.write(html)
    return path


def load(chromium, path, click):
    probe = PROBE.replace("window.__bench = {", f"window.__bench = {{click: {str(click).lower()}, ")
    added = chromium.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": probe})
    try:
        chromium.open(path)
    finally:
        chromium.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", added)
    deadline = time.monotonic() + 30
    while True:
        b = chromium.script("return window.__bench")
        if b.get("firstFrame") is not None and (not click or b.get("firstLine") is not None):
            return b
        if time.monotonic() > deadline:
            raise SystemExit(f"{path}: no first frame or line within 30 s: {b}")
        time.sleep(0.02)


def median(values):
    return statistics.median(values)


def main():
    if len(sys.argv) not in (2, 3, 4):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    rounds = int(sys.argv[2]) if len(sys.argv) >= 3 else 20
    folder = tempfile.mkdtemp(prefix="form1-bench-")
    try:
        page = os.path.join(folder, "arithmetic-progression.html")
        shutil.copyfile(sys.argv[1], page)
        bare = bare_copy(page, folder)
        other = None
        if len(sys.argv) == 4:
            other = os.path.join(folder, "other", "arithmetic-progression.html")
            os.mkdir(os.path.dirname(other))
            shutil.copyfile(sys.argv[3], other)
        button = os.path.join(folder, "button.html")
        with open(button, "w", encoding="utf-8") as f:
            f.write(BARE_BUTTON)
        chromium = browser.Chromium(1090, 768)
        try:
            first, first_bare, answered, controls = [], [], [], set()
            first_other, answered_other = [], []
            kinds = ("bare", "page") + (("other",) if other else ())
            for round_ in range(rounds):
                # Each first in turn, so that none gains by its place.
                shift = round_ % len(kinds)
                for which in kinds[shift:] + kinds[:shift]:
                    path = {"bare": bare, "page": page, "other": other}[which]
                    b = load(chromium, path, click=which != "bare")
                    controls.add(b["controls"])
                    if which == "bare":
                        first_bare.append(b["firstFrame"])
                    elif which == "page":
                        first.append(b["firstFrame"])
                        answered.append(b["firstLine"])
                    else:
                        first_other.append(b["firstFrame"])
                        answered_other.append(b["firstLine"])
            chromium.open(page)
            chromium.driver.find_element("id", "Command1").click()
            time.sleep(0.5)
            chromium.driver.set_script_timeout(120)
            clicks = chromium.driver.execute_async_script(CLICKS, 1000, "Command1")
            chromium.open(button)
            bare_clicks = chromium.driver.execute_async_script(CLICKS, 1000, "Command1")
            version = chromium.driver.capabilities.get("browserVersion", "?")
        finally:
            chromium.quit()
    finally:
        shutil.rmtree(folder)

    size = os.path.getsize(sys.argv[1])
    with open(sys.argv[1], "rb") as f:
        gzipped = len(gzip.compress(f.read(), 9))
    p90 = lambda v: sorted(v)[int(len(v) * 0.9)]  # noqa: E731

    def click_figures(times, which):
        v = [t[which] for t in times]
        return f"median {median(v):.3f}, 90th percentile {p90(v):.3f}, max {max(v):.3f} ms"

    print(f"Chromium {version}, headless, 1090x768, medians of {rounds} loads taken in turn")
    print(f"  controls in the markup: {sorted(controls)}")
    print(f"  first frame: page {median(first):.1f} ms, bare page {median(first_bare):.1f} ms, "
          f"ratio {median(first) / median(first_bare):.2f} (aim: at most 1.05)")
    print(f"  a click made as the page is parsed, answered after {median(answered):.1f} ms "
          f"(from navigation; slowest {max(answered):.1f} ms)")
    print(f"  the page: {size} bytes ({size / 1024:.0f} KB), {gzipped} bytes gzipped")
    if other:
        other_size = os.path.getsize(sys.argv[3])
        with open(sys.argv[3], "rb") as f:
            other_gzipped = len(gzip.compress(f.read(), 9))
        print(f"  the other page ({sys.argv[3]}): first frame {median(first_other):.1f} ms "
              f"(the page's / its: {median(first) / median(first_other):.3f}); its early click "
              f"answered after {median(answered_other):.1f} ms, slowest "
              f"{max(answered_other):.1f} ms (the page's / its: "
              f"{median(answered) / median(answered_other):.3f}); {other_size} bytes, "
              f"{other_gzipped} gzipped")
    print("  1000 clicks on \"an\", each until its line is laid out:")
    print(f"    the page: {click_figures(clicks, 0)}")
    print(f"    a bare button writing a line: {click_figures(bare_clicks, 0)}")
    print("  the same until the next frame is drawn (the display's frame rate sets it):")
    print(f"    the page: {click_figures(clicks, 1)}")
    print(f"    a bare button writing a line: {click_figures(bare_clicks, 1)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
