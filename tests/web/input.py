#!/usr/bin/python3
"""Typing numbers on Tarvelio's web page from touch devices, in headless Chromium.

Each device is emulated through the DevTools protocol before the page loads: its user agent and
navigator.platform (which the browser's Qt reads to choose how it handles input), touch input
with its touch points, and a mobile viewport. The pupil taps with a finger (touch events, as a
tablet sends them) and types on a keyboard cover, whose keys reach the page in the ways such
keyboards send them: a key with its character (keydown "2"); the same key followed by the
beforeinput and input events of its text, as Android's input method adds them; or the text alone
from the system's input method (keydown "Unidentified", then the text inserted). Chromium
inserts no text into the page's editable canvas, which holds no caret, so those text events are
dispatched by the test as an input method sends them. The checks:

- no tap, on the base button, the dialog or its field, leaves the browser's focus on an element
  that brings up the system keyboard (a text input, or an editable element whose inputmode is
  not "none"): the program's number pad stands in for it;
- each way of typing "2" into the base dialog, after Shift pressed alone, gives the same
  picture as "2" typed on a desktop keyboard (its number pad chosen in the menu, since a touch
  device's dialogs always show it); the cover's Escape closes the dialog as the
  desktop's Escape does (the dialog cancelled, base ten), typing nothing; "2", taps on the
  field and Enter choose base 2, read back from the beads after two units added;
- no exception reaches the page uncaught.

The machinery (server, browser, pictures, the designed places) is that of journeys.py.

Run: input.py --program build/app/tarvelio --layout build/designed-layout.json
     --site build-web/site --resources resources --artefacts DIR
     [--chromium /usr/bin/chromium --chromedriver /usr/bin/chromedriver]
"""

import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import journeys  # noqa: E402
from journeys import (JOURNEY_SIZE, Browser, PageProgram, Server, bead_digits,  # noqa: E402
                      changed_box, choose_number_pad, designed_to_page, digits_in_base, harness,
                      settle, wait_change)

OPTIONS = None  # set by harness.main()

CHROME = "AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0"
# name, user agent, navigator.platform, touch points
DEVICES = [
    ("Android tablet", f"Mozilla/5.0 (Linux; Android 13; SM-X200) {CHROME} Safari/537.36",
     "Linux armv8l", 5),
    # iPadOS's Safari names itself a Mac, and tells itself apart by its touch points.
    ("iPad", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
     "(KHTML, like Gecko) Version/17.4 Safari/605.1.15", "MacIntel", 5),
    ("Chromebook in tablet mode", f"Mozilla/5.0 (X11; CrOS x86_64 15633.69.0) {CHROME} "
     "Safari/537.36", "Linux x86_64", 10),
    ("interactive board", f"Mozilla/5.0 (Windows NT 10.0; Win64; x64) {CHROME} Safari/537.36",
     "Win32", 10),
]

# Seconds between two taps that must not make a double tap.
SEPARATE_TAPS = 1.0

# Every error that reaches the page's top level, kept from before the page's first script.
WATCH_ERRORS = """
window.tarvelioErrors = [];
window.addEventListener("error", function (e) {
  window.tarvelioErrors.push(String(e.message || e.error || e));
});
window.addEventListener("unhandledrejection", function (e) {
  window.tarvelioErrors.push("unhandled rejection: " + String(e.reason));
});
"""

# What the browser's focus is on, and whether it is an element that brings up the system
# keyboard when focused on a touch device.
FOCUS = """
var e = document.activeElement;
if (!e) return ["", false];
var text = e.tagName === "TEXTAREA" || (e.tagName === "INPUT" &&
  ["button", "checkbox", "radio", "range", "color", "file", "hidden", "image", "reset",
   "submit"].indexOf(e.type) < 0);
var keyboard = (text || e.isContentEditable) && e.inputMode !== "none";
return [e.tagName + (e.id ? "#" + e.id : "") + (e.inputMode ? " inputmode=" + e.inputMode : ""),
        keyboard];
"""

# The events that insert text into the focused element.
INSERT_TEXT = """
var target = document.activeElement, text = arguments[0];
target.dispatchEvent(new InputEvent("beforeinput", {inputType: "insertText", data: text,
                                                    bubbles: true, cancelable: true}));
target.dispatchEvent(new InputEvent("input", {inputType: "insertText", data: text,
                                              bubbles: true}));
"""

# A keyboard cover's key, as Chromium receives it from the system: (key, code, key code, text).
KEYS = {
    "2": ("2", "Digit2", 50, "2"),
    "Shift": ("Shift", "ShiftLeft", 16, ""),
    "Escape": ("Escape", "Escape", 27, ""),
    "Enter": ("Enter", "Enter", 13, "\r"),
}


class TouchDevice:
    """A browser that the page takes for `device`, and a finger and a keyboard cover on it."""

    def __init__(self, server, device):
        name, agent, platform, touch_points = device
        self.browser = Browser()
        driver = self.driver = self.browser.driver
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_ERRORS})
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setUserAgentOverride",
                               {"userAgent": agent, "platform": platform})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": touch_points})
        size = JOURNEY_SIZE
        # PageProgram sizes the viewport (a desktop's); a tablet's is a mobile one.
        self.browser.resize = lambda s: driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride", {"width": s[0], "height": s[1],
                                                   "deviceScaleFactor": 1, "mobile": True})
        self.page = PageProgram(self.browser, server, size)
        self.size = size
        self.last_tap = 0.0

    def quit(self):
        self.browser.quit()

    def tap(self, point):
        """A finger put down on the designed `point` and lifted at once."""
        self.tap_at(*designed_to_page(point, self.size))

    def tap_at(self, x, y):
        """A tap at page pixel (x, y), a second after the last one at least, so that no two
        taps make a double tap (Qt's interval is 400 ms)."""
        time.sleep(max(0.0, self.last_tap + SEPARATE_TAPS - time.monotonic()))
        self.last_tap = time.monotonic()
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchEnd", "touchPoints": []})

    def key(self, name, then_text=False):
        """A key of the cover with its character, as a hardware keyboard sends it; with
        `then_text`, followed before its keyup by the beforeinput and input events of its
        character on the focused element, as Android's input method sends them."""
        key, code, key_code, text = KEYS[name]
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code}
        if text:
            down.update(text=text, unmodifiedText=text)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", down)
        if then_text:
            self.driver.execute_script(INSERT_TEXT, text)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": key_code,
            "nativeVirtualKeyCode": key_code})

    def composed(self, text):
        """Text that the system's input method gives: a keydown that names no key, then the
        text inserted into the focused element."""
        unidentified = {"key": "Unidentified", "code": "", "windowsVirtualKeyCode": 229,
                        "nativeVirtualKeyCode": 229}
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                    dict(unidentified, type="rawKeyDown"))
        # Chromium inserts no text into an editable canvas, which holds no caret: the events
        # an input method sends are given as it sends them.
        self.driver.execute_script(INSERT_TEXT, text)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(unidentified, type="keyUp"))

    def focus(self):
        return self.driver.execute_script(FOCUS)

    def errors(self):
        return self.driver.execute_script("return window.tarvelioErrors || []")


def field_of(dialog_box):
    """A point of the base dialog's field, from the box the dialog fills on the page: the
    field stands under the title bar and the question, whether the number pad is under it or
    not."""
    x, y, w, h = dialog_box
    zoom, _ = journeys.fitting(JOURNEY_SIZE)
    return x + w // 2, y + int(47 * zoom)


def question_of(dialog_box):
    """A point of the base dialog's question, away from its field, its pad and its buttons."""
    x, y, w, h = dialog_box
    zoom, _ = journeys.fitting(JOURNEY_SIZE)
    return x + w // 4, y + int(25 * zoom)


class TouchInput(unittest.TestCase):
    """The base dialog on each emulated touch device, against the same steps on a desktop."""

    maxDiff = None
    server = None
    desktop = None  # the desktop's pictures: "dialog", "typed" ("2" typed), "closed" (Escape)

    @classmethod
    def setUpClass(cls):
        os.makedirs(OPTIONS.artefacts, exist_ok=True)
        cls.server = Server(OPTIONS.site)
        cls.server.start()
        browser = Browser()
        try:
            page = PageProgram(browser, cls.server, JOURNEY_SIZE)
            # The number pad chosen in the menu: a touch device's dialogs always show it.
            before = choose_number_pad(page)
            page.click(harness.BASE_BUTTON)
            dialog = wait_change(page, before, "the desktop's base dialog")
            page.type("2")
            typed = wait_change(page, dialog, "2 typed on the desktop")
            page.key("Escape")
            closed = wait_change(page, typed, "the desktop's dialog to close")
            cls.desktop = {"dialog": dialog, "typed": typed, "closed": closed,
                           "box": changed_box(before, dialog)}
            for name in ("typed", "closed"):
                cls.desktop[name].save_png(os.path.join(OPTIONS.artefacts,
                                                        f"input-desktop-{name}.png"))
        finally:
            browser.quit()

    @classmethod
    def tearDownClass(cls):
        if cls.server:
            cls.server.stop()

    def assertNoKeyboard(self, device, when):
        element, keyboard = device.focus()
        self.assertFalse(keyboard, f"{when}: the focus is on {element}, which brings up the "
                         "system keyboard")

    def assertAsOnTheDesktop(self, name, image, what):
        """The page shows what the desktop showed at the same step, but for the text cursor,
        which may be in the other phase of its blinking: at most a column of a few pixels."""
        box = changed_box(self.desktop[name], image)
        if box is not None:
            zoom, _ = journeys.fitting(JOURNEY_SIZE)
            self.assertTrue(box[2] <= 2 * zoom + 2 and box[3] <= 20 * zoom,
                            f"{what}: the page differs from the desktop's in {box}")

    def test_tapsBringNoKeyboardAndTheCoverTypesEachKeyOnce(self):
        for device in DEVICES:
            with self.subTest(device[0]):
                touch = TouchDevice(self.server, device)
                name = device[0].replace(" ", "-")
                try:
                    self.check(touch, name)
                finally:
                    try:
                        settle(touch.page).save_png(
                            os.path.join(OPTIONS.artefacts, f"input-{name}.png"))
                    finally:
                        touch.quit()

    def check(self, touch, name):
        page = touch.page
        ways = [("a key with its character", lambda: touch.key("2")),
                ("a key, then its text", lambda: touch.key("2", then_text=True)),
                ("the input method's text", lambda: touch.composed("2"))]
        for index, (way, type_two) in enumerate(ways):
            if index:
                page.browser.driver.refresh()
                page.wait_first_screen()
            before = settle(page)
            self.assertNoKeyboard(touch, "at start")
            touch.tap(harness.BASE_BUTTON)
            dialog = wait_change(page, before, "the base dialog")
            self.assertAsOnTheDesktop("dialog", dialog, "the base dialog")
            self.assertNoKeyboard(touch, "after a tap on the base button")
            box = self.desktop["box"]
            touch.tap_at(*question_of(box))
            dialog = settle(page)
            self.assertNoKeyboard(touch, "after a tap on the dialog's question")
            # A modifier alone, as a cover sends it before a capital, types nothing.
            touch.key("Shift")
            type_two()
            typed = wait_change(page, dialog, f"2 typed: {way}")
            typed.save_png(os.path.join(OPTIONS.artefacts, f"input-{name}-typed-{index}.png"))
            self.assertAsOnTheDesktop("typed", typed, f"2 typed ({way})")
            # Taps on the field itself, the second on a field already focused: the number pad
            # stands in for the system keyboard there too.
            for _ in range(2):
                touch.tap_at(*field_of(box))
                self.assertNoKeyboard(touch, "after a tap on the dialog's field")
            touch.tap_at(*question_of(box))
            touch.key("Escape")
            closed = wait_change(page, typed, "the dialog to close")
            self.assertAsOnTheDesktop("closed", closed, f"Escape after {way}")
            self.assertNoKeyboard(touch, "after Escape")
            self.assertEqual(touch.errors(), [])
        # "2" and Enter choose base 2: two units added read 10.
        before = settle(page)
        touch.tap(harness.BASE_BUTTON)
        dialog = wait_change(page, before, "the base dialog")
        touch.key("2")
        typed = wait_change(page, dialog, "2 typed")
        # Taps on the field leave its text as it is.
        for _ in range(2):
            touch.tap_at(*field_of(self.desktop["box"]))
        touch.key("Enter")
        shown = wait_change(page, typed, "the dialog to close")
        for _ in range(2):
            touch.tap(harness.ADD_BUTTON)
            shown = wait_change(page, shown, "one more unit")
        self.assertEqual(bead_digits(self, shown, touch.size), digits_in_base(2, 2))
        self.assertNoKeyboard(touch, "after the units added")
        self.assertEqual(touch.errors(), [])


def setUpModule():
    journeys.OPTIONS = OPTIONS
    journeys.setUpModule()


def tearDownModule():
    journeys.tearDownModule()


if __name__ == "__main__":
    harness.main(sys.modules[__name__], [("--site", "the web site folder"),
                                         ("--chromium", "the Chromium binary"),
                                         ("--chromedriver", "chromedriver")])
