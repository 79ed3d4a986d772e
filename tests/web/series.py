#!/usr/bin/python3
"""A series of exercises on Tarvelio's web page, driven by touch alone, as on a tablet.

Chromium emulates a touch device (so the page offers the number pads), and every step is a tap
or a long press through the DevTools protocol. The places to tap come from the Linux program
full screen on an X screen of the page's size (the same fitting zoom), with the number pad on
in its settings: its accessibility tree gives the extents of the base dialog's keys, of the
start dialog's buttons, of the answer pad's keys and of the score window's controls (the menu's
item, which the tree does not show, from the band the pointer lights on it). The reference runs
a reading series of 10 by keyboard to reach its score window, "10 bonnes réponses sur 10".
Places in a window are taken from the corner of its client area, which the page frames with a
title bar of its own.

The beads are read from the page's pixels; the number to build is read from the page's live
region, where a screen reader hears it ("Construire ce nombre : 13.").

Run: series.py --program build/app/tarvelio --layout build/designed-layout.json
     --site build-web/site --resources resources --artefacts DIR
     [--chromium /usr/bin/chromium --chromedriver /usr/bin/chromedriver]
"""

import os
import re
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import journeys  # noqa: E402
from journeys import (Browser, PageProgram, Server, bead_digits, changed_box,  # noqa: E402
                      designed_to_page, harness, settle, wait_change)
from harness import bead_centre, wait_for, walk, node_of  # noqa: E402

OPTIONS = None  # set by harness.main()
SIZE = journeys.JOURNEY_SIZE
GROUND = (300, 60)  # the purple ground beside the readouts


def setUpModule():
    journeys.OPTIONS = OPTIONS
    journeys.setUpModule()


def tearDownModule():
    journeys.tearDownModule()


def plain(name):
    """An accessible name without its mnemonic marks and its shortcut."""
    return (name or "").replace("&", "").split("\t")[0].strip()


def numeral(digits):
    return "".join(str(n) for n in reversed(digits)).lstrip("0") or "0"


class Place:
    """A control of the reference: its rect and its window's client area, on the screen."""

    def __init__(self, rect, window):
        self.rect, self.window = rect, window

    def centre(self):
        x, y, w, h = self.rect
        return (x + w // 2, y + h // 2)

    def border(self, box):
        """The border of the page's window of frame `box` (x, y, w, h) around a client area as
        wide as the reference's."""
        border = (box[2] - self.window[2]) // 2
        if not 0 <= border <= 8:
            raise AssertionError(f"a window of frame {box} for a client area {self.window}")
        return border

    def on_page(self, box, border=None):
        """The control's centre in the page's window of frame `box`, as far from the client
        area's bottom left corner as in the reference (the page draws a title bar of its own
        above it); with `border` given, from the bottom right corner of a window that may be
        wider or taller than the reference's (one sized by its contents)."""
        wx, wy, ww, wh = self.window
        cx, cy = self.centre()
        if border is None:
            border = self.border(box)
            x = box[0] + border + cx - wx
        else:
            x = box[0] + box[2] - border - (wx + ww - cx)
        return (x, box[1] + box[3] - border - (wy + wh - cy))


def window_box(image):
    """The frame (x, y, w, h) of the window the page draws over the program: its title bar's
    rows, in Qt's highlight colour, then its light ground down to its frame's line."""
    bar = []
    for y in range(image.height):
        row = [x for x in range(0, image.width, 2) if image.pixel(x, y) == journeys.TITLE_BAR]
        if len(row) >= 40:
            bar.append((min(row), max(row), y))
    if not bar:
        raise AssertionError("no window's title bar on the page")
    left, right = min(b[0] for b in bar), max(b[1] for b in bar)
    top = bar[0][2]
    bottom = bar[-1][2]
    while bottom + 1 < image.height and image.pixel(left + 2, bottom + 1) in (
            (239, 239, 239), journeys.WHITE):
        bottom += 1
    return (left - 1, top - 1, right - left + 3, bottom - top + 3)


def title_bar_bottom(image):
    """The last row of the title bar of the window the page draws over the program."""
    rows = [y for y in range(image.height)
            if sum(1 for x in range(0, image.width, 2)
                   if image.pixel(x, y) == journeys.TITLE_BAR) >= 40]
    return rows[-1]


class PadReference(journeys.ReferenceProgram):
    """The Linux program full screen at the page's size, with the on-screen pad on in its
    settings (as the touch device gets it on the page)."""

    def __init__(self, size):
        super().__init__(size, settings="[General]\nnumberPad=true\n")

    def places(self):
        """Every shown accessible of every shown window but the main one, as {plain name:
        (centre, rect)}, in screen (= page) coordinates."""
        found = {}
        for top in self.program.top_levels():
            if top.name.startswith("Tarvelio ("):
                continue
            for acc, _ in walk(top.acc):
                node = node_of(acc, (0, 0))
                x, y, w, h = node.rect
                if node.showing and w > 0 and h > 0 and plain(node.name):
                    found.setdefault(plain(node.name), Place((x, y, w, h), top.rect))
        return found

    def place_of(self, *names):
        """The places of `names` among the shown accessibles, waiting for them to show."""
        found = {}
        wait_for(f"{names} in the reference's tree",
                 lambda: found.update(self.places()) or all(n in found for n in names))
        missing = [n for n in names if n not in found]
        if missing:
            raise AssertionError(f"{missing} not among {sorted(found)}")
        return {n: found[n] for n in names}


class TouchPage(PageProgram):
    """The page on an emulated touch device; taps and long presses only."""

    def __init__(self, browser, server, size):
        browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                       {"enabled": True, "maxTouchPoints": 5})
        super().__init__(browser, server, size)

    def touch(self, kind, points):
        self.browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                            {"type": kind, "touchPoints": points})

    def tap_at(self, x, y):
        self.touch("touchStart", [{"x": x, "y": y}])
        self.touch("touchEnd", [])

    def tap(self, point):
        self.tap_at(*designed_to_page(point, self.size))

    def hold_at(self, x, y, before):
        self.touch("touchStart", [{"x": x, "y": y}])
        try:
            wait_for("a change under the held finger",
                     lambda: changed_box(before, self.screenshot()) is not None, timeout=30)
        finally:
            self.touch("touchEnd", [])

    def announced(self):
        return self.browser.driver.execute_script(
            "return document.getElementById('annonces').textContent")


class SeriesByTouch(unittest.TestCase):
    """One reference and one browser for the file: the reference gives the places and its
    reading series' score window, then the page runs each kind of series by touch."""

    maxDiff = None

    @classmethod
    def setUpClass(cls):
        os.makedirs(OPTIONS.artefacts, exist_ok=True)
        cls.server = Server(OPTIONS.site)
        cls.server.start()
        cls.browser = Browser()
        cls.reference = None
        try:
            cls.reference = PadReference(SIZE)
            cls.places = cls.reference_series(cls.reference)
        finally:
            if cls.reference:
                cls.reference.screenshot().save_png(
                    os.path.join(OPTIONS.artefacts, "series-linux.png"))
                cls.reference.stop()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    @classmethod
    def reference_series(cls, ref):
        """The places of the base dialog's keys, the menu's item, the start dialog's buttons,
        the answer pad's keys and the score window's controls, read while the reference runs a
        reading series of 10 in base ten; and the picture of its score window."""
        places = {}
        before = settle(ref)
        ref.click(harness.BASE_BUTTON)
        dialog = wait_change(ref, before, "the reference's base dialog")
        places["base"] = ref.place_of("1", "0", "OK")
        for key in ("1", "0", "OK"):
            ref.click_at(*places["base"][key].centre())
        before = wait_change(ref, dialog, "the reference's base dialog to close")
        ref.click(GROUND, button="right")
        menu = wait_change(ref, before, "the reference's menu")
        places["menu"] = cls.series_item(ref, menu, changed_box(before, menu))
        ref.key("Escape")
        wait_change(ref, menu, "the reference's menu to close")
        ref.key("alt+s")
        dialog = wait_change(ref, before, "the reference's start dialog")
        places["start"] = ref.place_of("Lire le boulier", "Construire le nombre", "Les deux",
                                       "5", "10", "20", "Commencer")
        for name in ("Lire le boulier", "10", "Commencer"):
            ref.click_at(*places["start"][name].centre())
        shown = wait_change(ref, dialog, "the reference's first exercise")
        places["pad"] = ref.place_of(*[str(d) for d in range(10)], "Effacer", "Valider")
        for n in range(10):
            ref.type(numeral(bead_digits(unittest.TestCase(), shown, SIZE)))
            ref.key("Return")
            judged = wait_change(ref, shown, "the reference's verdict")
            ref.key("Return")
            shown = wait_change(ref, judged, "the reference's next exercise or score")
        places["score"] = ref.place_of("10 bonnes réponses sur 10", "Fermer")
        return places

    def setUp(self):
        self.page = None

    def tearDown(self):
        if self.page:
            name = self.id().rsplit(".", 1)[-1]
            self.page.screenshot().save_png(os.path.join(OPTIONS.artefacts, f"{name}-web.png"))

    @staticmethod
    def series_item(ref, menu, box):
        """The centre of the menu's "Série d'exercices" (the Linux menu is not in the tree):
        the item over the last ("Imprimer une fiche…"), each found by the band the pointer
        lights on it, from the menu's bottom up."""
        x, y, w, h = box
        top = y + h - 4
        for _ in range(2):
            ref.board.x("mousemove", str(x + w // 2), str(top - 3))
            lit = wait_change(ref, menu, "an item lit under the pointer")
            band = changed_box(menu, lit)
            top = band[1]
        ref.board.x("mousemove", "5", "5")
        settle(ref)
        return (band[0] + band[2] // 2, band[1] + band[3] // 2)

    def tap_in_window(self, page, image, group, names):
        """Taps the controls `names` of the reference's window `group` in the page's window
        drawn in `image`, one after the other."""
        box = window_box(image)
        self.border = self.places[group][names[0]].border(box)
        for name in names:
            page.tap_at(*self.places[group][name].on_page(box))
            time.sleep(0.2)

    def start(self, page, kind, length="10"):
        """Base ten, then the series, chosen by touch: the base dialog's pad keys and OK, a long
        press on the ground, the menu's item, the kind, the length and "Commencer"; returns
        the first exercise's screen."""
        before = settle(page)
        page.tap(harness.BASE_BUTTON)
        dialog = wait_change(page, before, "the base dialog")
        self.tap_in_window(page, dialog, "base", ("1", "0", "OK"))
        before = wait_change(page, dialog, "the base dialog to close")
        page.hold_at(*designed_to_page(GROUND, SIZE), before)
        menu = settle(page)
        page.tap_at(*self.places["menu"])
        dialog = wait_change(page, menu, "the start dialog")
        self.tap_in_window(page, dialog, "start", (kind, length, "Commencer"))
        return wait_change(page, dialog, "the first exercise")

    def check_score(self, page, shown):
        """The score window shows over the page, its score line where the reference's stands
        (from the window's top left corner), and "Fermer", tapped where the reference's stands
        (from its bottom right corner), closes it."""
        box = window_box(shown)
        controls = self.places["score"]
        fermer = controls["Fermer"]
        window = fermer.window
        x, y = fermer.on_page(box, self.border)
        # The score line, where the reference's stands from the window's top left corner,
        # holds a line of dark text on the window's light ground.
        sx, sy, sw, sh = controls["10 bonnes réponses sur 10"].rect
        left = box[0] + self.border + sx - window[0]
        top = title_bar_bottom(shown) + 1 + sy - window[1]
        dark = sum(1 for j in range(sh) for i in range(sw)
                   if max(shown.pixel(left + i, top + j)) < 80)
        self.assertGreater(dark, sw * sh // 20, (left, top, sw, sh))
        self.assertGreater(min(shown.pixel(left + 2, top + 2)), 200)
        page.tap_at(x, y)
        closed = wait_change(page, shown, "the score window to close")
        self.assertRaises(AssertionError, window_box, closed)
        return closed

    def read_by_pad(self, page, shown):
        """Reads the beads and taps the numeral on the answer pad, then "Valider"."""
        for digit in numeral(bead_digits(self, shown, SIZE)):
            page.tap_at(*self.places["pad"][digit].centre())
            time.sleep(0.1)
        page.tap_at(*self.places["pad"]["Valider"].centre())

    def build_by_taps(self, page, shown, number):
        """Builds `number` in base ten by tapping each column's next bead place."""
        digits = [int(d) for d in reversed(str(number))]
        for p, digit in enumerate(digits):
            for r in range(1, digit + 1):
                page.tap(bead_centre(p, r))
        wait_for("the beads built", lambda: bead_digits(
            self, page.screenshot(), SIZE) == digits + [0] * (8 - len(digits)), timeout=30)

    def next_exercise(self, page, judged):
        page.tap(harness.LAYOUT.centre("BoutonSuivant"))
        return wait_change(page, judged, "the next exercise")

    def test_readingSeriesByTouchScoresTenOutOfTen(self):
        page = self.page = TouchPage(self.browser, self.server, SIZE)
        shown = self.start(page, "Lire le boulier")
        for n in range(10):
            self.read_by_pad(page, shown)
            judged = wait_change(page, shown, "the verdict")
            wait_for("Bravo !", lambda: page.announced().startswith("Bravo !"), timeout=30)
            shown = self.next_exercise(page, judged)
        shown.save_png(os.path.join(OPTIONS.artefacts, "series-reading-web.png"))
        self.check_score(page, shown)

    def test_buildingSeriesByTouchRightThenNothing(self):
        page = self.page = TouchPage(self.browser, self.server, SIZE)
        shown = self.start(page, "Construire le nombre")
        for n in range(10):
            asked = wait_for("the number asked", lambda: re.search(
                r"Construire ce nombre : ([0-9\s\u00a0\u202f]+)", page.announced()), timeout=30)
            if n < 3:
                self.build_by_taps(page, shown, int(re.sub(r"\D", "", asked.group(1))))
            page.tap(harness.ANSWER_BUTTON)
            judged = wait_change(page, shown, "the verdict")
            verdict = "Bravo !" if n < 3 else "Perdu !"
            wait_for(verdict, lambda: page.announced().startswith(verdict), timeout=30)
            shown = self.next_exercise(page, judged)
        shown.save_png(os.path.join(OPTIONS.artefacts, "series-building-web.png"))
        self.check_score(page, shown)

    def test_bothKindsSeriesByTouch(self):
        page = self.page = TouchPage(self.browser, self.server, SIZE)
        shown = self.start(page, "Les deux")
        for n in range(10):
            if n % 2 == 0:
                self.read_by_pad(page, shown)
            else:
                page.tap(harness.ANSWER_BUTTON)
            judged = wait_change(page, shown, "the verdict")
            verdict = "Bravo !" if n % 2 == 0 else "Perdu !"
            wait_for(verdict, lambda: page.announced().startswith(verdict), timeout=30)
            shown = self.next_exercise(page, judged)
        shown.save_png(os.path.join(OPTIONS.artefacts, "series-both-web.png"))
        self.check_score(page, shown)


if __name__ == "__main__":
    harness.main(sys.modules[__name__], [("--site", "the web site folder"),
                                         ("--chromium", "the Chromium binary"),
                                         ("--chromedriver", "chromedriver")])
