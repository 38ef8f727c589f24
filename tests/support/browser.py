# SPDX-License-Identifier: MIT
"""Debian's Chromium, headless, driven through Selenium and Debian's
chromedriver, for the page's tests, the screenshot and the benchmark. No
network name resolves in it, and every request it makes is logged."""

import json
import os
import shutil
import tempfile

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# As root Chromium needs --no-sandbox, and --test-type keeps the warning bar
# about it out of the tab cycle; the rest keep it from reaching out by itself.
FLAGS = ["--headless", "--no-sandbox", "--test-type", "--disable-gpu", "--disable-quic",
         "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--disable-default-apps", "--disable-extensions",
         "--host-resolver-rules=MAP * ~NOTFOUND", "--hide-scrollbars"]


class Unavailable(Exception):
    pass


def missing_tools():
    missing = [path for path in (CHROMIUM, CHROMEDRIVER) if not os.path.exists(path)]
    try:
        import selenium  # noqa: F401
    except ImportError:
        missing.append("python3-selenium")
    return missing


class Browser:
    """One Chromium with an empty profile of its own, its view set to
    width x height CSS pixels at one device pixel each."""

    def __init__(self, width=1090, height=768, extra_flags=()):
        missing = missing_tools()
        if missing:
            raise Unavailable(f"{', '.join(missing)} not installed "
                              "(scripts/install-deps test installs them)")
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.profile = tempfile.mkdtemp(prefix="form1-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in FLAGS + [f"--user-data-dir={self.profile}", *extra_flags]:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except Exception as error:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise Unavailable(f"Chromium did not start: {error}") from None
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.set_view(width, height)

    def set_view(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False,
            "screenWidth": width, "screenHeight": height})

    def open(self, path):
        self.driver.get("file://" + os.path.abspath(path))

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def requests(self):
        """The address of every request made since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def console(self):
        return self.driver.get_log("browser")

    def png(self):
        return self.driver.get_screenshot_as_png()

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


def alone_in_a_folder(page):
    """A copy of the page in a new, otherwise empty folder."""
    folder = tempfile.mkdtemp(prefix="form1-page-")
    copy = os.path.join(folder, os.path.basename(page))
    shutil.copyfile(page, copy)
    return copy
