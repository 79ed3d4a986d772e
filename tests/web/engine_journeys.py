#!/usr/bin/python3
"""The minimum journey through Tarvelio's web page in each browser engine a school meets:
Firefox ESR and WebKitGTK (the engine of Safari on iPads), beside Chromium's full journeys
(journeys.py).

Each engine is one browser, started once for the whole journey (engines.py): the first screen
fitted at two window sizes, compared with the Linux program full screen at each size as the
Chromium journeys compare it; base 2 chosen through the dialog, typed, and clicked on the
number pad chosen in the context menu (its keys' places read from the Linux reference's
accessibility tree; not in WebKitGTK, see engines.py), then five units whose beads read 101
from the page's pixels; F1 opening the help text in a new tab, its accents right; and a right
click, and a long press where the engine's driver gives touch, opening the context menu
where the pointer is, which stays open until Escape.
The Linux reference of each size is run once and shared by the engines. Each engine's time is
printed as its journey ends.

Run: engine_journeys.py --program build/app/tarvelio --layout build/designed-layout.json
     --site build-web/site --resources resources --artefacts DIR [--engines firefox,webkit]
     [--firefox /usr/bin/firefox-esr --webkitdriver /usr/bin/WebKitWebDriver
      --minibrowser .../webkit2gtk-4.1/MiniBrowser --chromium ... --chromedriver ...]
"""

import argparse
import glob
import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import harness  # noqa: E402
from harness import wait_for  # noqa: E402

import engines  # noqa: E402
import journeys  # noqa: E402
from journeys import (JOURNEY_SIZE, MENU_POINT, PageProgram, ReferenceProgram,  # noqa: E402
                      Server, bead_digits, changed_box, choose_number_pad, designed_to_page,
                      dialog_offset, digits_in_base, moved, page_view, pictures, settle,
                      wait_change)

OPTIONS = None  # set by harness.main()
ENGINES = None  # the engines asked for, set by main()

# Landscape, fitted to the height, and a portrait tablet, fitted to the width.
FIT_SIZES = [(1024, 768), (820, 1180)]
DEFAULTS = {
    "firefox": "/usr/bin/firefox-esr",
    "webkitdriver": "/usr/bin/WebKitWebDriver",
    "minibrowser": next(iter(sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser"))), ""),
    "chromium": "/usr/bin/chromium",
    "chromedriver": "/usr/bin/chromedriver",
}


def setUpModule():
    journeys.OPTIONS = OPTIONS
    for name, default in DEFAULTS.items():
        setattr(OPTIONS, name, getattr(OPTIONS, name) or default)
    needed = {"firefox": ["firefox"], "webkit": ["webkitdriver", "minibrowser"],
              "chromium": ["chromium", "chromedriver"]}
    for engine in ENGINES:
        for name in needed[engine]:
            if not os.access(getattr(OPTIONS, name), os.X_OK):
                raise AssertionError(f"missing prerequisite: {getattr(OPTIONS, name) or name}")
    harness.setUpModule()


def tearDownModule():
    harness.tearDownModule()


def start_engine(name):
    if name == "firefox":
        return engines.Firefox(OPTIONS.firefox, harness.SESSION)
    if name == "webkit":
        return engines.WebKit(OPTIONS.webkitdriver, OPTIONS.minibrowser, harness.SESSION)
    return engines.Chromium(OPTIONS.chromium, OPTIONS.chromedriver, harness.SESSION.tmp)


# --- The Linux reference, once per size --------------------------------------------------------

class Reference:
    """What the Linux program shows full screen at one size: its first screen and controls, and
    at the journey's size its context menu opened by a right click at MENU_POINT, then, the
    number pad chosen in that menu (P), the base dialog's place and its keys' places."""

    def __init__(self, size):
        program = ReferenceProgram(size)
        try:
            self.picture = settle(program)
            self.controls = program.controls()
            self.menu = self.menu_box = self.pad_dialog = self.pad_keys = None
            if size == JOURNEY_SIZE:
                program.click(MENU_POINT, button="right")
                self.menu = wait_change(program, self.picture, "the reference's context menu")
                self.menu_box = changed_box(self.picture, self.menu)
                program.key("p")
                before = wait_change(program, self.menu, "the reference's menu to close")
                program.key("alt+b")
                wait_change(program, before, "the reference's base dialog")
                self.pad_dialog, self.pad_keys = program.window_keys()
        finally:
            program.stop()


REFERENCES = {}


def reference(size):
    if size not in REFERENCES:
        REFERENCES[size] = Reference(size)
    return REFERENCES[size]


# --- The ways to choose a base -----------------------------------------------------------------

def choose_base_by_keys(page, base):
    """Alt+B opens the base dialog, the base is typed and Enter closes it; from a still screen,
    returns the screen after."""
    before = settle(page)
    page.key("alt+b")
    dialog = wait_change(page, before, "the base dialog")
    page.type(str(base))
    page.key("Return")
    return wait_change(page, dialog, "the dialog to close")


def choose_base_by_pad(page, base):
    """The number pad chosen in the context menu, Alt+B, then a click on the pad's key of the
    base (replacing the selected proposal "10") and on OK, at the places the Linux reference
    shows them, moved as the page's dialog stands from the reference's; the pad switched off
    again after. From a still screen, returns the screen after."""
    ref = reference(page.size)
    shown = choose_number_pad(page)
    page.key("alt+b")
    dialog = wait_change(page, shown, "the base dialog with its pad")
    keys = moved(ref.pad_keys, dialog_offset(ref.pad_dialog, dialog))
    page.click_at(*keys[str(base)])
    typed = wait_change(page, dialog, "the digit in the field")
    page.click_at(*keys["OK"])
    wait_change(page, typed, "the dialog to close")
    return choose_number_pad(page)


# Each way a pupil chooses the base through the dialog, run in every engine; the pad where the
# page gets the right click's release (engines.py: not from WebKitGTK's driver, after which no
# left click reaches a control), since the menu that switches it on opens by a right click.
WAYS_TO_CHOOSE_THE_BASE = [("by keys", choose_base_by_keys), ("by the pad", choose_base_by_pad)]


# --- The ways to open the context menu ---------------------------------------------------------

def open_menu_by_right_click(page, before):
    page.click(MENU_POINT, button="right")
    return wait_change(page, before, "the context menu")


def open_menu_by_long_press(page, before):
    """A finger held on MENU_POINT until the menu opens, then lifted."""
    page.browser.press(*designed_to_page(MENU_POINT, page.size), pointer="touch")
    try:
        wait_for("the menu under the held finger",
                 lambda: changed_box(before, page.screenshot()) is not None, timeout=30)
    finally:
        page.browser.release()
    return settle(page)


# The long press, where the engine's driver gives touch (Firefox's does; WebKitGTK's takes the
# touch actions and sends the page nothing).
WAYS_TO_OPEN_THE_MENU = [("right click", open_menu_by_right_click),
                         ("long press", open_menu_by_long_press)]


# --- The journey -------------------------------------------------------------------------------

class EngineJourney(journeys.PageChecks):
    """The minimum journey in the engine named `engine`, one browser for all of it."""

    maxDiff = None
    engine = None

    @classmethod
    def setUpClass(cls):
        cls.started = time.monotonic()
        cls.server = Server(OPTIONS.site)
        cls.server.start()
        cls.browser = None
        cls.browser = start_engine(cls.engine)

    @classmethod
    def tearDownClass(cls):
        try:
            if cls.browser:
                cls.browser.quit()
        finally:
            cls.server.stop()
            print(f"\n{cls.engine}: the minimum journey took "
                  f"{time.monotonic() - cls.started:.0f} s", file=sys.stderr)

    def setUp(self):
        os.makedirs(OPTIONS.artefacts, exist_ok=True)
        self.page = None

    def tearDown(self):
        if self.page is not None:
            name = self.id().rsplit(".", 1)[-1]
            try:
                self.browser.screenshot().save_png(
                    os.path.join(OPTIONS.artefacts, f"{self.engine}-{name}.png"))
            except Exception:
                pass
        self.browser.close_others()

    def open(self, size):
        self.page = PageProgram(self.browser, self.server, size)
        return self.page

    def test_firstScreenFitsAtTwoSizes(self):
        for size in FIT_SIZES:
            with self.subTest(size=size):
                ref = reference(size)
                image = settle(self.open(size))
                image.save_png(os.path.join(OPTIONS.artefacts,
                                            f"{self.engine}-first-{size[0]}x{size[1]}.png"))
                self.assertFitted(ref.picture, ref.controls, image, size)

    def test_baseTwoThroughTheDialogThenFiveUnitsRead101(self):
        size = JOURNEY_SIZE
        ways = [w for w in WAYS_TO_CHOOSE_THE_BASE
                if w[0] != "by the pad" or self.browser.right_release]
        for how, choose in ways:
            with self.subTest(how):
                page = self.open(size)
                shown = choose(page, 2)
                self.assertEqual(bead_digits(self, shown, size), [0] * 8)
                for _ in range(5):
                    page.key("alt+a")
                    shown = wait_change(page, shown, "one more unit")
                self.assertEqual(bead_digits(self, shown, size), digits_in_base(5, 2))

    def test_helpKeyOpensTheHelpInANewTabWithItsAccents(self):
        self.open(JOURNEY_SIZE)
        browser = self.browser
        before = browser.handles()
        self.page.key("F1")
        opened = wait_for("the help tab",
                          lambda: [h for h in browser.handles() if h not in before])
        self.assertEqual(len(opened), 1, opened)
        browser.switch_to(opened[0])
        wait_for("the help text", lambda: browser.url().endswith("/Tarvelio.txt")
                 and browser.execute("return document.readyState === 'complete' &&"
                                     " !!document.body && document.body.innerText.length > 0"),
                 timeout=30)
        shown = browser.execute("return document.body.innerText")
        with open(os.path.join(OPTIONS.resources, "Tarvelio.txt"), encoding="utf-8") as f:
            expected = f.read().lstrip("\ufeff")
        self.assertIn("é", expected)
        self.assertEqual(shown.strip(), expected.strip())

    def test_contextMenuStaysOpenAfterARightClickOrALongPress(self):
        size = JOURNEY_SIZE
        ref = reference(size)
        rx, ry, rw, rh = ref.menu_box
        captions = (rx + 3, ry + 3, rw - 6, rh - 6)
        px, py = designed_to_page(MENU_POINT, size)
        ways = [w for w in WAYS_TO_OPEN_THE_MENU if w[0] != "long press" or self.browser.touch]
        page = self.open(size)
        for how, open_menu in ways:
            with self.subTest(how):
                before = settle(page)
                menu = open_menu(page, before)
                x, y, w, h = box = changed_box(before, menu)
                # At the pointer, as large as the reference's, with the same captions on its
                # ground.
                self.assertLessEqual(abs(x - px), 4, box)
                self.assertLessEqual(abs(y - py), 4, box)
                self.assertLessEqual(abs(w - rw), 2, (box, ref.menu_box))
                self.assertLessEqual(abs(h - rh), 2, (box, ref.menu_box))
                self.assertEqual(page_view(menu).row_colour(*captions[:3]),
                                 page_view(ref.menu).row_colour(*captions[:3]))
                self.assertGreaterEqual(
                    pictures.alike(page_view(ref.menu), page_view(menu), captions),
                    pictures.LIKENESS)
                # The button or the finger is up, and the menu stays until Escape closes it.
                time.sleep(1.0)
                self.assertIsNone(changed_box(menu, page.screenshot()), "the menu did not stay")
                page.key("Escape")
                closed = wait_change(page, menu, "the menu to close")
                self.assertIsNone(changed_box(before, closed))


def journey_of(engine):
    name = f"{engine.capitalize()}Journey"
    return type(name, (EngineJourney, unittest.TestCase), {"engine": engine,
                                                             "__doc__": EngineJourney.__doc__})


FirefoxJourney = journey_of("firefox")
WebkitJourney = journey_of("webkit")
ChromiumJourney = journey_of("chromium")


def load_tests(loader, tests, pattern):
    """The journeys of the engines asked for, in the order asked."""
    classes = {"firefox": FirefoxJourney, "webkit": WebkitJourney, "chromium": ChromiumJourney}
    return unittest.TestSuite(loader.loadTestsFromTestCase(classes[e]) for e in ENGINES)


def main():
    global ENGINES
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--engines", default="firefox,webkit")
    known, rest = parser.parse_known_args()
    ENGINES = known.engines.split(",")
    unknown = set(ENGINES) - {"firefox", "webkit", "chromium"}
    if unknown:
        parser.error(f"unknown engines: {', '.join(sorted(unknown))}")
    sys.argv[1:] = rest
    harness.main(sys.modules[__name__], [("--site", "the web site folder")]
                 + [(f"--{name}", f"the {name} binary") for name in DEFAULTS])


if __name__ == "__main__":
    main()
