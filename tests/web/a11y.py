#!/usr/bin/python3
"""What a screen reader gets from Tarvelio's web page in headless Chromium: the canvas named in
French with a fitting role, and the visually hidden live region that tells, after each command,
what the desktop program tells AT-SPI (a refusal's text, the base, the number and its numeral,
a carry's equivalence).

It reuses the machinery of journeys.py (the server on 127.0.0.1, Chromium through Selenium,
real key and pointer input) and reads the page's own elements, which is what a screen reader
reads.

Run: a11y.py --program build/app/tarvelio --site build-web/site --resources resources
     --artefacts DIR [--chromium /usr/bin/chromium --chromedriver /usr/bin/chromedriver]
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import journeys  # noqa: E402
from journeys import Browser, PageProgram, Server, harness, settle, wait_change  # noqa: E402
from harness import wait_for  # noqa: E402

OPTIONS = None  # set by harness.main()


def setUpModule():
    journeys.OPTIONS = OPTIONS
    journeys.setUpModule()


def tearDownModule():
    journeys.tearDownModule()


class PageAccessibility(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.server = Server(OPTIONS.site)
        cls.server.start()
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def script(self, code):
        return self.browser.driver.execute_script(code)

    def announced(self):
        return self.script("return document.getElementById('annonces').textContent")

    def wait_announced(self, text):
        wait_for(f"the live region to say {text!r}", lambda: self.announced() == text,
                 timeout=30)

    def test_canvasIsNamedAndTheLiveRegionIsHiddenButRead(self):
        PageProgram(self.browser, self.server, journeys.JOURNEY_SIZE)
        canvas = self.script("""
            const c = document.getElementById('screen');
            return [c.getAttribute('aria-label'), c.getAttribute('role')];""")
        self.assertEqual(canvas, ["Boulier de Tarvelio", "application"])
        region = self.script("""
            const r = document.getElementById('annonces');
            const s = getComputedStyle(r);
            const box = r.getBoundingClientRect();
            return [r.getAttribute('role'), r.getAttribute('aria-live'), s.display,
                    s.visibility, box.width, box.height, document.documentElement.lang];""")
        # Read by a screen reader (not display: none, not hidden), one pixel at most on screen.
        self.assertEqual(region[:4], ["status", "polite", "block", "visible"])
        self.assertLessEqual(region[4] * region[5], 1)
        self.assertEqual(region[6], "fr")

    def test_liveRegionTellsARefusalThenACarryInBaseTwo(self):
        page = PageProgram(self.browser, self.server, journeys.JOURNEY_SIZE)
        before = settle(page)
        self.assertEqual(self.announced(), "")
        page.click(harness.BASE_BUTTON)
        dialog = wait_change(page, before, "the base dialog")
        page.type("11")
        page.key("Return")
        self.wait_announced("Choix impossible !")
        refused = wait_change(page, dialog, "the message box")
        page.key("Return")
        again = wait_change(page, refused, "the base dialog again")
        page.type("2")
        page.key("Return")
        self.wait_announced("Base deux : 0 s'écrit 0.")
        wait_change(page, again, "the dialog to close")
        page.key("alt+a")
        self.wait_announced("Base deux : 1 s'écrit 1.")
        page.key("alt+a")
        self.wait_announced("Base deux : 2 s'écrit 10. Équivalence : 1 perle en deuxième "
                            "position vaut 2 perles aux unités.")


if __name__ == "__main__":
    harness.main(sys.modules[__name__], [("--site", "the web site folder"),
                                         ("--chromium", "the Chromium binary"),
                                         ("--chromedriver", "chromedriver")])
