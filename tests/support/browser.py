# SPDX-License-Identifier: MIT
"""The page's three engines, each from Debian's packages, driven alike for
the page's tests, its pictures and its benchmark: Chromium through Selenium
and chromedriver (and its phone emulation, with touch), Firefox ESR over
WebDriver BiDi (its own server, no geckodriver), and WebKitGTK through
WebKitWebDriver in a bare window of its own (webkit_window.py) on a private
X server. None can reach the network, and every request the page makes is
reported. Scripts pass their arguments and results as JSON, and pointer and
key input is the W3C actions' in each."""

import asyncio
import base64
import contextlib
import itertools
import json
import os
import pty
import re
import shutil
import socket
import subprocess
import tempfile
import threading
import time

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
WEBKIT_WINDOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "webkit_window.py")
ENGINES = ("chromium", "firefox", "webkit")

# As root Chromium needs --no-sandbox, and --test-type keeps the warning bar
# about it out of the tab cycle; the rest keep it from reaching out by itself.
FLAGS = ["--headless", "--no-sandbox", "--test-type", "--disable-gpu", "--disable-quic",
         "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--disable-default-apps", "--disable-extensions",
         "--host-resolver-rules=MAP * ~NOTFOUND", "--hide-scrollbars"]

# Firefox's settings: nothing to reach out for, nothing offered, every
# connection sent to a proxy that is not there.
FIREFOX_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "browser.translations.enable": False,
    "browser.translations.automaticallyPopup": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "",
    "network.proxy.allow_hijacking_localhost": True,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
}

# The WebDriver names of the keys the tests press.
KEYS = {"Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c", "Shift": "\ue008",
        "Space": " ", "Backspace": "\ue003"}

# A script's body, its arguments and its result pass as JSON, which every
# driver carries alike.
WRAPPED = ("return JSON.stringify((function () {%s}).apply(null, JSON.parse(arguments[0]))"
           " ?? null);")


class Unavailable(Exception):
    """The engine cannot run here."""


class CannotDo(Exception):
    """The engine's driver cannot do what was asked; the test says so."""


def firefox_user_js(prefs):
    return "".join(f"user_pref({json.dumps(k)}, {json.dumps(v)});\n" for k, v in prefs.items())


def alone_in_a_folder(page):
    """A copy of the page in a new, otherwise empty folder."""
    folder = tempfile.mkdtemp(prefix="form1-page-")
    copy = os.path.join(folder, os.path.basename(page))
    shutil.copyfile(page, copy)
    return copy


class Browser:
    """What every engine does. A view is width x height CSS pixels."""

    name = ""
    phone = False  # views are a phone's: touch, and the page's meta viewport obeyed

    def script(self, code, *args):
        """Runs the body of a function (`return` gives its result) with the
        arguments in `arguments`; returns the result through JSON."""
        return json.loads(self._script(WRAPPED % code, json.dumps(args)))

    def click(self, element_id):
        """A real press of the pointer, or of a finger in a phone's view, on
        the middle of the element, scrolled into view first."""
        x, y = self.script("""const e = document.getElementById(arguments[0]);
            e.scrollIntoView({block: 'nearest', inline: 'nearest'});
            const r = e.getBoundingClientRect();
            return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)];""",
                           element_id)
        kind = "touch" if self.phone else "mouse"
        self.actions([{"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                       "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport",
                                    "duration": 0},
                                   {"type": "pointerDown", "button": 0},
                                   {"type": "pointerUp", "button": 0}]}])

    def point_at(self, x, y):
        """Moves the mouse pointer there, pressing nothing."""
        self.actions([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport",
                                    "duration": 0}]}])

    def keys(self, *keys, shift=False):
        """Presses each key (a name in KEYS, or a character) in turn."""
        actions = []
        if shift:
            actions.append({"type": "keyDown", "value": KEYS["Shift"]})
        for key in keys:
            value = KEYS.get(key, key)
            actions += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        if shift:
            actions.append({"type": "keyUp", "value": KEYS["Shift"]})
        self.actions([{"type": "key", "id": "keyboard", "actions": actions}])

    def type_text(self, text):
        self.keys(*text)

    @contextlib.contextmanager
    def before_page(self, code):
        """Runs the script before the page's own in every page opened within."""
        raise CannotDo(f"{self.name} cannot run a script before the page's own")
        yield  # noqa: unreachable

    def version(self):
        return "?"


class SeleniumBrowser(Browser):
    """What the two engines driven through Selenium do alike."""

    driver = None

    def open(self, path):
        self.driver.get("file://" + os.path.abspath(path))

    def _script(self, code, args):
        return self.driver.execute_script(code, args)

    def actions(self, actions):
        from selenium.webdriver.remote.command import Command
        self.driver.execute(Command.W3C_ACTIONS, {"actions": actions})
        self.driver.execute(Command.W3C_CLEAR_ACTIONS)

    def png(self):
        return self.driver.get_screenshot_as_png()


class Chromium(SeleniumBrowser):
    """Debian's Chromium, headless, through Selenium and chromedriver, with
    an empty profile of its own."""

    name = "chromium"

    def __init__(self, width=1090, height=768, extra_flags=(), prefs=None):
        missing = [p for p in (CHROMIUM, CHROMEDRIVER) if not os.path.exists(p)]
        try:
            import selenium  # noqa: F401
        except ImportError:
            missing.append("python3-selenium")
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
        if prefs:
            options.add_experimental_option("prefs", prefs)
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except Exception as error:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise Unavailable(f"Chromium did not start: {error}") from None
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.set_view(width, height)

    def set_view(self, width, height, phone=False, pixel_ratio=None):
        """A desktop's view at so many device pixels a CSS pixel (one unless
        said; a browser zoomed to 200 % has two), or a phone's or a tablet's:
        three device pixels a CSS pixel unless said, touch, and the meta
        viewport obeyed. Touch is what makes the page's (pointer:coarse)
        true; the device pixels a CSS pixel are its resolution."""
        self.phone = phone
        ratio = pixel_ratio or (3 if phone else 1)
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio,
            "mobile": phone, "screenWidth": width, "screenHeight": height})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": phone, "maxTouchPoints": 5})

    def emulate(self, **features):
        """Media features as a system's settings set them, e.g.
        forced_colors="active", prefers_color_scheme="dark"; none: the real ones."""
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": name.replace("_", "-"), "value": value} for name, value in features.items()]})

    @contextlib.contextmanager
    def before_page(self, code):
        added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": code})
        try:
            yield
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", added)

    def requests(self):
        """The address of every request made since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def console(self):
        """Every console message since the last call."""
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def version(self):
        return self.driver.capabilities.get("browserVersion", "?")

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


class BiDi:
    """A WebDriver BiDi connection: commands answered in order of their ids,
    events kept until read. The websocket runs in a thread of its own."""

    def __init__(self, url):
        import websockets
        self.loop = asyncio.new_event_loop()
        self.thread = threading.Thread(target=self.loop.run_forever, daemon=True)
        self.thread.start()
        self.ids = itertools.count(1)
        self.answers = {}
        self.events = []
        self.lock = threading.Lock()

        async def connect():
            return await websockets.connect(url, max_size=None)

        self.socket = self._run(connect())
        self.reader = asyncio.run_coroutine_threadsafe(self._read(), self.loop)

    def _run(self, coroutine, seconds=60):
        return asyncio.run_coroutine_threadsafe(coroutine, self.loop).result(seconds)

    async def _read(self):
        async for text in self.socket:
            message = json.loads(text)
            if message.get("type") == "event":
                with self.lock:
                    self.events.append(message)
            elif message.get("id") in self.answers:
                self.answers.pop(message["id"]).set_result(message)

    async def _send(self, method, params):
        number = next(self.ids)
        answer = self.loop.create_future()
        self.answers[number] = answer
        await self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        return await answer

    def command(self, method, **params):
        answer = self._run(self._send(method, params))
        if answer.get("type") == "error":
            raise RuntimeError(f"{method}: {answer.get('error')}: {answer.get('message')}")
        return answer["result"]

    def take_events(self, method):
        with self.lock:
            taken = [e["params"] for e in self.events if e["method"] == method]
            self.events = [e for e in self.events if e["method"] != method]
        return taken

    def close(self):
        with contextlib.suppress(Exception):
            self._run(self.socket.close(), 10)
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join(10)


class Firefox(Browser):
    """Debian's Firefox ESR, headless, with a profile of its own, over the
    WebDriver BiDi server it has built in."""

    name = "firefox"

    def __init__(self, width=1090, height=768, prefs=None):
        if not os.path.exists(FIREFOX):
            raise Unavailable("firefox-esr not installed (scripts/install-deps test installs it)")
        try:
            import websockets  # noqa: F401
        except ImportError:
            raise Unavailable("python3-websockets not installed "
                              "(scripts/install-deps test installs it)") from None
        self.profile = tempfile.mkdtemp(prefix="form1-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            f.write(firefox_user_js({**FIREFOX_PREFS, **(prefs or {})}))
        self.out_path = os.path.join(self.profile, "firefox.out")
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=0", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=open(self.out_path, "w"),
            env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
        self.bidi = None
        try:
            self.bidi = BiDi(self._address() + "/session")
            self.bidi.command("session.new", capabilities={})
            self.context = self.bidi.command("browsingContext.getTree")["contexts"][0]["context"]
            self.bidi.command("session.subscribe",
                              events=["log.entryAdded", "network.beforeRequestSent"])
            self._version = self.bidi.command("session.status").get("message", "")
        except Exception as error:
            self.quit()
            raise Unavailable(f"Firefox did not start: {error}") from None
        self.set_view(width, height)

    def _address(self, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            with open(self.out_path) as out:
                found = re.search(r"WebDriver BiDi listening on (ws://\S+)", out.read())
            if found:
                return found.group(1)
            if self.process.poll() is not None:
                break
            time.sleep(0.1)
        with open(self.out_path) as out:
            raise Unavailable(f"no WebDriver BiDi server: {out.read()[-2000:]}")

    def set_view(self, width, height, pixel_ratio=1):
        self.bidi.command("browsingContext.setViewport", context=self.context,
                          viewport={"width": width, "height": height},
                          devicePixelRatio=pixel_ratio)

    def open(self, path):
        self.bidi.command("browsingContext.navigate", context=self.context,
                          url="file://" + os.path.abspath(path), wait="complete")

    def _script(self, code, args):
        result = self.bidi.command(
            "script.callFunction", functionDeclaration=f"function () {{{code}}}",
            awaitPromise=False, target={"context": self.context},
            arguments=[{"type": "string", "value": args}])
        if result.get("type") == "exception":
            raise RuntimeError(f"script failed: {result['exceptionDetails'].get('text')}")
        return result["result"]["value"]

    def actions(self, actions):
        self.bidi.command("input.performActions", context=self.context, actions=actions)
        self.bidi.command("input.releaseActions", context=self.context)

    @contextlib.contextmanager
    def before_page(self, code):
        added = self.bidi.command("script.addPreloadScript",
                                  functionDeclaration=f"() => {{{code}}}")["script"]
        try:
            yield
        finally:
            self.bidi.command("script.removePreloadScript", script=added)

    def requests(self):
        return [e["request"]["url"] for e in self.bidi.take_events("network.beforeRequestSent")]

    def console(self):
        return [f"{e.get('level')}: {e.get('text')}"
                for e in self.bidi.take_events("log.entryAdded")]

    def png(self):
        data = self.bidi.command("browsingContext.captureScreenshot", context=self.context)
        return base64.b64decode(data["data"])

    def version(self):
        out = subprocess.run([FIREFOX, "--version"], capture_output=True, text=True).stdout
        return out.strip().split()[-1] if out.strip() else "?"

    def quit(self):
        if self.bidi is not None:
            with contextlib.suppress(Exception):
                self.bidi.command("session.end")
            self.bidi.close()
        self.process.terminate()
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def private_x_server(width=1600, height=1200):
    """Xvfb on a display of its own at 96 dpi: (process, display)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             f"{width}x{height}x24", "-dpi", "96", "-nolisten", "tcp"],
                            pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as displayfd:
        display = displayfd.readline().strip()
    if not display:
        xvfb.wait()
        raise Unavailable("Xvfb did not start")
    return xvfb, f":{display}"


class WebKit(SeleniumBrowser):
    """Debian's WebKitGTK, through WebKitWebDriver and Selenium, in a bare
    window (webkit_window.py) on an X server of its own."""

    name = "webkit"

    def __init__(self, width=1090, height=768, dark=False):
        """With dark=True, under GTK's dark theme, which WebKitGTK tells the
        page as the system's dark scheme."""
        missing = [p for p in (WEBKIT_DRIVER, "/usr/bin/Xvfb") if not os.path.exists(p)]
        try:
            import gi
            gi.require_version("WebKit2", "4.1")
            import selenium  # noqa: F401
        except (ImportError, ValueError):
            missing.append("python3-gi, gir1.2-webkit2-4.1 or python3-selenium")
        if missing:
            raise Unavailable(f"{', '.join(missing)} not installed "
                              "(scripts/install-deps test installs them)")
        from selenium import webdriver

        self.folder = tempfile.mkdtemp(prefix="form1-webkit-")
        self.xvfb, display = private_x_server()
        port = free_port()
        self.driver_out = os.path.join(self.folder, "driver.out")
        # The driver and the browser it starts print the console's messages,
        # each on a line of its own; on a terminal each line comes at once.
        terminal, self.terminal = pty.openpty()
        self.service = subprocess.Popen(
            [WEBKIT_DRIVER, f"--port={port}"], stdin=subprocess.DEVNULL, stdout=terminal,
            stderr=terminal, env=dict(os.environ, DISPLAY=display,
                                      **({"GTK_THEME": "Adwaita:dark"} if dark else {})))
        os.close(terminal)
        threading.Thread(target=self._copy_output, daemon=True).start()
        self.driver = None
        self.console_seen = 0
        options = webdriver.WebKitGTKOptions()
        options.binary_location = WEBKIT_WINDOW
        options.add_argument(self.folder)
        options.set_capability("browserName", "webkit_window")
        deadline = time.monotonic() + 60
        while self.driver is None:
            try:
                self.driver = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}",
                                               options=options)
            except Exception as error:
                if time.monotonic() > deadline or self.service.poll() is not None:
                    self.quit()
                    raise Unavailable(f"WebKitGTK did not start: {error}") from None
                time.sleep(0.2)
        self.set_view(width, height)

    def _copy_output(self):
        with open(self.driver_out, "ab", buffering=0) as out:
            while True:
                try:
                    data = os.read(self.terminal, 65536)
                except OSError:
                    return
                if not data:
                    return
                out.write(data.replace(b"\r\n", b"\n"))

    def set_view(self, width, height):
        # The window holds the view and nothing else, so it is the view's size.
        self.driver.set_window_rect(0, 0, width, height)

    @contextlib.contextmanager
    def before_page(self, code):
        path = os.path.join(self.folder, "before.js")
        with open(path, "w", encoding="utf-8") as f:
            f.write(code)
        try:
            yield
        finally:
            os.remove(path)

    def requests(self):
        path = os.path.join(self.folder, "requests.txt")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8") as f:
            urls = f.read().splitlines()
        os.remove(path)
        return urls

    def console(self):
        # WebKitWebDriver prints each console message on a line of its own.
        time.sleep(0.1)  # the line may still be on its way through the terminal
        with open(self.driver_out, encoding="utf-8", errors="replace") as f:
            lines = [line for line in f.read().splitlines() if "CONSOLE" in line]
        new, self.console_seen = lines[self.console_seen:], len(lines)
        return new

    def version(self):
        import gi
        gi.require_version("WebKit2", "4.1")
        from gi.repository import WebKit2
        return ".".join(str(v) for v in (WebKit2.get_major_version(), WebKit2.get_minor_version(),
                                         WebKit2.get_micro_version()))

    def quit(self):
        try:
            if self.driver is not None:
                with contextlib.suppress(Exception):
                    self.driver.quit()
        finally:
            for process in (self.service, self.xvfb):
                process.terminate()
                try:
                    process.wait(15)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            shutil.rmtree(self.folder, ignore_errors=True)


def start(engine, width=1090, height=768, **options):
    """The engine's browser; options are its class's (Chromium's extra_flags
    and prefs, Firefox's prefs)."""
    return {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}[engine](width, height,
                                                                               **options)
