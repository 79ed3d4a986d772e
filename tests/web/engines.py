"""The browser engines the web journeys drive, behind one small interface.

Chromium runs headless under chromedriver (Selenium), as the full journeys have always driven
it. Firefox ESR and WebKitGTK run on an X display of their own (an Xvfb with a window manager,
drawn by Mesa's software GL): headless Firefox has no WebGL here, and the page needs it.
Firefox is driven through its own Marionette protocol (marionette.py, no geckodriver exists in
Debian), WebKitGTK through Selenium and WebKitWebDriver, with the MiniBrowser that WebKitGTK
ships. Every input is a WebDriver action, which each engine turns into real input events of its
page; every picture is the engine's own screenshot of its viewport.

Each engine gives: navigate(url), resize(size) (the viewport, in CSS pixels of one device pixel
each), screenshot() (a harness.Image) and picture() (a PIL image), click_at(x, y, button),
press(x, y, pointer)/release() (a pointer held down between the two), tap(x, y) (a finger put
down and lifted), key(combo), type(text),
execute(script, *args), and the windows: handles(), switch_to(handle), close_others().
"""

import base64
import io
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

import harness
from PIL import Image as PilImage

# WebDriver's key values (the same as Selenium's Keys).
KEYS = {"Return": "\ue007", "Escape": "\ue00c", "F1": "\ue031", "Tab": "\ue004",
        "alt": "\ue00a", "ctrl": "\ue009", "shift": "\ue008"}
BUTTONS = {"left": 0, "middle": 1, "right": 2}

# Chromium as the test command runs it: headless, and quiet on the closed network.
CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage",
                  "--force-device-scale-factor=1", "--hide-scrollbars"]

# Firefox's profile: Marionette's port, one device pixel per CSS pixel, nothing fetched from the
# network (no updates, studies, reports or first-run pages), no session restore.
FIREFOX_PREFERENCES = {
    "layout.css.devPixelsPerPx": "1.0",
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    "browser.tabs.warnOnClose": False,
    "startup.homepage_welcome_url": "about:blank",
    "app.update.auto": False,
    "app.update.enabled": False,
    "app.normandy.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.newtabpage.enabled": False,
    "media.gmp-manager.updateEnabled": False,
}

# The display Firefox and WebKitGTK run on: larger than any viewport asked, with their toolbars.
DISPLAY_SIZE = (1600, 1400)


def to_image(png):
    picture = PilImage.open(io.BytesIO(png)).convert("RGB")
    return harness.Image(picture.width, picture.height, picture.tobytes())


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def key_actions(combo):
    """WebDriver key actions for a key as xdotool names it ("alt+a", "Return", "F1", "x")."""
    parts = combo.split("+")
    if len(parts) == 2 and parts[0] in KEYS:
        modifier, key = KEYS[parts[0]], KEYS.get(parts[1], parts[1])
        return [{"type": "keyDown", "value": modifier}, {"type": "keyDown", "value": key},
                {"type": "keyUp", "value": key}, {"type": "keyUp", "value": modifier}]
    key = KEYS.get(combo, combo)
    return [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]


def text_actions(text):
    actions = []
    for c in text:
        actions += [{"type": "keyDown", "value": c}, {"type": "keyUp", "value": c}]
    return actions


class Engine:
    """What every engine shares: the input as WebDriver actions, the viewport fitted to a size
    from the window's outer size, and the window handles. `touch` says whether the engine's
    driver turns touch actions into touch input of the page."""

    name = None
    touch = False
    # Whether the page gets a right click's release: WebKitGTK's driver sends the press and the
    # context menu event, then a click, but no release, so the page's Qt holds the right button
    # down ever after and gives every later left press to the widget under the right press.
    right_release = True
    held_pointer = None  # the pointer press() put down, which release() lifts

    # The input, as WebDriver actions that each engine's _perform() sends.

    def click_at(self, x, y, button="left"):
        b = BUTTONS[button]
        self._perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport",
                                     "duration": 0},
                                    {"type": "pointerDown", "button": b},
                                    {"type": "pointerUp", "button": b}]}])

    def press(self, x, y, pointer="mouse"):
        self.held_pointer = pointer
        self._perform([{"type": "pointer", "id": pointer, "parameters": {"pointerType": pointer},
                        "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport",
                                     "duration": 0}, {"type": "pointerDown", "button": 0}]}])

    def release(self):
        self._perform([{"type": "pointer", "id": self.held_pointer,
                        "parameters": {"pointerType": self.held_pointer},
                        "actions": [{"type": "pointerUp", "button": 0}]}])

    def tap(self, x, y):
        """A finger put down on (x, y) and lifted, as WebDriver's touch pointer."""
        self.press(x, y, pointer="touch")
        self.release()

    def key(self, combo):
        self._perform([{"type": "key", "id": "keyboard", "actions": key_actions(combo)}])

    def type(self, text):
        self._perform([{"type": "key", "id": "keyboard", "actions": text_actions(text)}])

    def fit_viewport(self, size, set_outer, outer):
        """Sets the window's outer size so that its viewport is `size`, whatever the browser's
        toolbars take; the viewport is checked."""
        for _ in range(4):
            inner = tuple(self.execute("return [window.innerWidth, window.innerHeight]"))
            if inner == tuple(size):
                break
            now = outer()
            set_outer((now[0] + size[0] - inner[0], now[1] + size[1] - inner[1]))
            time.sleep(0.2)
        inner = tuple(self.execute("return [window.innerWidth, window.innerHeight]"))
        ratio = self.execute("return window.devicePixelRatio")
        if inner != tuple(size) or ratio != 1:
            raise AssertionError(f"{self.name}: viewport {inner} at {ratio} device pixels "
                                 f"instead of {size} at 1")

    def state(self):
        return self.execute("return window.tarvelioState || ''")

    def close_others(self):
        """Closes every window but the one the engine started with, and comes back to it."""
        for handle in self.handles():
            if handle != self.first_window:
                self.switch_to(handle)
                self.close_window()
        self.switch_to(self.first_window)


class SeleniumEngine(Engine):
    """An engine driven through Selenium: Chromium under chromedriver, WebKitGTK under
    WebKitWebDriver."""

    driver = None

    def navigate(self, url):
        self.driver.get(url)

    def screenshot(self):
        return to_image(self.driver.get_screenshot_as_png())

    def picture(self):
        return PilImage.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def execute(self, script, *args):
        return self.driver.execute_script(script, *args)

    def execute_async(self, script, timeout=120):
        """Runs `script`, which ends by calling its last argument with its result."""
        self.driver.set_script_timeout(timeout)
        return self.driver.execute_async_script(script)

    def _perform(self, sources):
        self.driver.execute("actions", {"actions": sources})

    def handles(self):
        return self.driver.window_handles

    def switch_to(self, handle):
        self.driver.switch_to.window(handle)

    def close_window(self):
        self.driver.close()

    def url(self):
        return self.driver.current_url


class Chromium(SeleniumEngine):
    """Headless Chromium with a fresh profile, driven through chromedriver; its viewport is set
    through the DevTools protocol, which also gives the journeys touch."""

    name = "chromium"

    def __init__(self, chromium, chromedriver, tmp, extra_flags=()):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="chromium-", dir=tmp)
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in CHROMIUM_FLAGS + [f"--user-data-dir={self.profile}", *extra_flags]:
            options.add_argument(flag)
        self.driver = webdriver.Chrome(service=Service(executable_path=chromedriver),
                                       options=options)
        self.first_window = self.driver.current_window_handle
        self.size = None

    def resize(self, size):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": False})
        self.size = size

    def tap(self, x, y):
        """A finger through the DevTools protocol, which gives the page touch events whether
        or not touch is emulated."""
        for event in ({"type": "touchStart", "touchPoints": [{"x": x, "y": y}]},
                      {"type": "touchEnd", "touchPoints": []}):
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", event)

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


class Desktop:
    """An X display of DISPLAY_SIZE with a window manager, for the engines that cannot draw
    WebGL headless: beside the journeys' shared session, or (shared None) with buses of its
    own."""

    def __init__(self, shared=None):
        self.board = harness.Session(*DISPLAY_SIZE, shared=shared)
        self.board.start()
        self.env = dict(self.board.env)
        self.env.pop("MOZ_HEADLESS", None)
        self.tmp = self.board.tmp

    def stop(self):
        self.board.stop()


class WebKit(SeleniumEngine):
    """WebKitGTK's MiniBrowser on its own X display, driven through WebKitWebDriver."""

    name = "webkit"
    right_release = False

    def __init__(self, driver, browser, shared):
        from selenium import webdriver
        self.desktop = Desktop(shared)
        options = webdriver.WebKitGTKOptions()
        options.binary_location = browser
        options.add_argument("--automation")
        saved = dict(os.environ)
        # WebKitWebDriver starts the browser with its own environment: that of the display.
        os.environ.clear()
        os.environ.update(self.desktop.env)
        try:
            self.driver = webdriver.WebKitGTK(executable_path=driver, options=options)
        finally:
            os.environ.clear()
            os.environ.update(saved)
        self.first_window = self.driver.current_window_handle
        self.size = None

    def resize(self, size):
        def set_outer(outer):
            self.driver.set_window_size(*outer)

        def outer():
            rect = self.driver.get_window_size()
            return rect["width"], rect["height"]
        self.fit_viewport(size, set_outer, outer)
        self.size = size

    def quit(self):
        try:
            self.driver.quit()
        finally:
            self.desktop.stop()


class Firefox(Engine):
    """Firefox ESR on an X display (not headless, which has no WebGL here), in a fresh profile,
    driven through Marionette: on a display of its own beside `shared`, or on `desktop`, which
    it then leaves running when it quits."""

    name = "firefox"
    touch = True

    def __init__(self, binary, shared=None, desktop=None):
        import marionette
        self.own_desktop = desktop is None
        self.desktop = desktop or Desktop(shared)
        self.profile = tempfile.mkdtemp(prefix="firefox-", dir=self.desktop.tmp)
        port = free_port()
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in {**FIREFOX_PREFERENCES, "marionette.port": port}.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.log = open(os.path.join(self.desktop.tmp, "firefox.log"), "ab")
        self.process = subprocess.Popen(
            [binary, "--marionette", "--no-remote", "--profile", self.profile, "about:blank"],
            env=self.desktop.env, stdout=self.log, stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL, start_new_session=True)
        self.client = marionette.Client(port)
        self.first_window = self.command("WebDriver:GetWindowHandle")
        self.size = None

    def command(self, name, parameters=None):
        return self.client.command(name, parameters)

    def navigate(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def resize(self, size):
        def set_outer(outer):
            self.command("WebDriver:SetWindowRect", {"width": outer[0], "height": outer[1]})

        def outer():
            rect = self.command("WebDriver:GetWindowRect")
            return rect["width"], rect["height"]
        self.fit_viewport(size, set_outer, outer)
        self.size = size

    def png(self):
        return base64.b64decode(self.command("WebDriver:TakeScreenshot", {"full": False}))

    def screenshot(self):
        return to_image(self.png())

    def picture(self):
        return PilImage.open(io.BytesIO(self.png())).convert("RGB")

    def execute(self, script, *args):
        return self.client.execute(script, *args)

    def execute_async(self, script, timeout=120):
        self.command("WebDriver:SetTimeouts", {"script": int(timeout * 1000)})
        return self.command("WebDriver:ExecuteAsyncScript", {"script": script, "args": []})

    def _perform(self, sources):
        self.command("WebDriver:PerformActions", {"actions": sources})

    def handles(self):
        return self.command("WebDriver:GetWindowHandles")

    def switch_to(self, handle):
        self.command("WebDriver:SwitchToWindow", {"handle": handle, "focus": True})

    def close_window(self):
        self.command("WebDriver:CloseWindow")

    def url(self):
        return self.command("WebDriver:GetCurrentURL")

    def quit(self):
        try:
            self.client.close()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait(5)
        finally:
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)
            if self.own_desktop:
                self.desktop.stop()

