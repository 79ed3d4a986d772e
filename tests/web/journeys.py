#!/usr/bin/python3
"""Journeys through Tarvelio's web page in headless Chromium, as a pupil meets it.

The site is served on 127.0.0.1 by Python's own server and driven through Selenium with real
input events (WebDriver's pointer, keyboard and, through the DevTools protocol, touch). The
browser gives no accessibility tree of the program's canvas to read, so each journey is read
from the page's pixels: the beads by their designed colours at their designed places times the
page's zoom, and every caption by comparison with the Linux program shown full screen (F11) on
an X screen of the page's size, which is the same fitting zoom: its controls' places come from
its accessibility tree, and both pictures must show the same ink at the same places (the
machinery of the Windows journeys, tests/windows/journeys.py).

Run: journeys.py --program build/app/tarvelio --site build-web/site --resources resources
     --artefacts DIR [--chromium /usr/bin/chromium --chromedriver /usr/bin/chromedriver]
"""

import importlib.util
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import harness  # noqa: E402
from harness import BEAD_COLOURS, PURPLE, WHITE, Program, bead_centre, wait_for  # noqa: E402

TEAL = (0, 128, 128)
TITLE_BAR = (48, 140, 198)  # a dialog's title bar on the page

# The Windows journeys' picture reading: views, ink, likeness of captions.
_spec = importlib.util.spec_from_file_location(
    "windows_journeys", os.path.join(HERE, "..", "windows", "journeys.py"))
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)

import engines  # noqa: E402

OPTIONS = None  # set by harness.main()

FIRST_SIZES = [(1024, 768), (1920, 1080), (1180, 820), (820, 1180)]
JOURNEY_SIZE = (1024, 768)
MENU_POINT = (300, 60)  # the purple ground beside the readouts, in designed coordinates
CHROMIUM_FLAGS = engines.CHROMIUM_FLAGS


def setUpModule():
    OPTIONS.chromium = OPTIONS.chromium or "/usr/bin/chromium"
    OPTIONS.chromedriver = OPTIONS.chromedriver or "/usr/bin/chromedriver"
    for tool in (OPTIONS.chromium, OPTIONS.chromedriver):
        if not os.access(tool, os.X_OK):
            raise AssertionError(f"missing prerequisite: {tool}")
    harness.setUpModule()


def tearDownModule():
    harness.tearDownModule()


def session():
    return harness.SESSION


def digits_in_base(number, base):
    return pictures.digits_in_base(number, base)


def fitting(size):
    """The zoom and the client area's top-left corner of the page (or the full screen) of
    `size`: the largest zoom that fits, the designed area centred as Qt centres it (each half
    rounded down on its own: an odd margin leaves its extra pixel before the area)."""
    designed = harness.LAYOUT.client  # the main window's designed client area
    zoom = min(size[0] / designed[0], size[1] / designed[1])
    width, height = (int(round(v * zoom)) for v in designed)
    return zoom, (size[0] // 2 - width // 2, size[1] // 2 - height // 2)


def designed_to_page(point, size):
    zoom, (ox, oy) = fitting(size)
    return (ox + int(point[0] * zoom + 0.5), oy + int(point[1] * zoom + 0.5))


to_image = engines.to_image


class Server:
    """The site on 127.0.0.1, in a process of its own so that stopping it cuts the network."""

    def __init__(self, folder):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.folder = folder
        self.process = None

    def start(self):
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(self.port),
             "--directory", self.folder], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            stdin=subprocess.DEVNULL)

        def answers():
            with socket.socket() as s:
                return s.connect_ex(("127.0.0.1", self.port)) == 0
        wait_for("the web server", answers)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)

    def url(self, path="index.html"):
        return f"http://127.0.0.1:{self.port}/{path}"


class Browser(engines.Chromium):
    """Headless Chromium with a fresh profile, driven through chromedriver (engines.py), with
    the journeys' Chromium and its driver."""

    def __init__(self, extra_flags=()):
        super().__init__(OPTIONS.chromium, OPTIONS.chromedriver, session().tmp, extra_flags)


class PageProgram:
    """The program on its page in any engine of engines.py, with the same steps as the Linux
    reference below."""

    def __init__(self, browser, server, size):
        self.browser, self.size = browser, size
        browser.resize(size)
        browser.navigate(server.url())
        self.wait_first_screen()

    def wait_first_screen(self):
        wait_for("the program to run", lambda: self.browser.state() == "running", timeout=60)
        # The first screen is drawn: the designed ground at the beads and the yellow base
        # button's face (not purple) at its place.
        probe = designed_to_page(harness.BASE_BUTTON, self.size)
        wait_for("the first screen", lambda: self.screenshot().pixel(*probe) != PURPLE,
                 timeout=30)

    def screenshot(self):
        return self.browser.screenshot()

    def click(self, point, button="left"):
        x, y = designed_to_page(point, self.size)
        self.click_at(x, y, button)

    def click_at(self, x, y, button="left"):
        self.browser.click_at(x, y, button)

    def key(self, combo):
        """A key as xdotool names it ("alt+a", "Return", "F1")."""
        self.browser.key(combo)

    def type(self, text):
        self.browser.type(text)

    def tap_at(self, x, y):
        self.browser.tap(x, y)

    def long_press(self, point, before):
        """A finger put on `point` and held still until the screen changes from `before` (what
        a long press opens), then lifted; the page is a mouse's again afterwards (Chromium's
        touch, through the DevTools protocol)."""
        x, y = designed_to_page(point, self.size)
        driver = self.browser.driver
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 1})
        try:
            driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                   {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
            try:
                wait_for("a change under the held finger",
                         lambda: changed_box(before, self.screenshot()) is not None, timeout=30)
            finally:
                driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                       {"type": "touchEnd", "touchPoints": []})
        finally:
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def stop(self):
        pass


class ReferenceProgram:
    """The Linux program full screen on an X screen of the page's size (the same zoom), with
    `settings` (the text of its settings file) if given."""

    def __init__(self, size, settings=None):
        self.size = size
        self.board = harness.Session(*size, shared=session())
        self.board.start()
        if settings is not None:
            config = self.board.env.get("XDG_CONFIG_HOME",
                                        os.path.join(self.board.env["HOME"], ".config"))
            os.makedirs(os.path.join(config, "Tarvelio"), exist_ok=True)
            with open(os.path.join(config, "Tarvelio", "Tarvelio.conf"), "w") as out:
                out.write(settings)
        workdir = tempfile.mkdtemp(prefix="cwd-", dir=self.board.tmp)
        self.program = Program(self.board, workdir, OPTIONS.program)
        self.program.key("F11")
        wait_for("the window to fill the screen",
                 lambda: self.program.window_rect(self.program.window)[2:] == size)
        self.program.origin = (0, 0)

    def screenshot(self):
        return self.board.screenshot()

    def click(self, point, button="left"):
        x, y = designed_to_page(point, self.size)
        self.click_at(x, y, button)

    def click_at(self, x, y, button="left"):
        self.board.x("mousemove", str(x), str(y), "click", "1" if button == "left" else "3")

    def tap_at(self, x, y):
        """Where the page gets a finger, the reference (a desktop, its pad chosen in the menu)
        gets a click."""
        self.click_at(x, y)

    def key(self, combo):
        self.program.key(combo)

    def type(self, text):
        self.program.type(text)

    def controls(self):
        """The shown controls as (name, page rect, role)."""
        return pictures.control_rects(self.program)

    def window_keys(self):
        """The shown window other than the main one (a dialog, the answer's pad): its client
        rect on the screen and its push buttons, as {caption without its "&": centre}. Read
        from the accessibility tree: on Xvfb the screenshot shows a dialog's inside black."""
        others = [top for top in self.program.top_levels()
                  if not top.name.startswith("Tarvelio (")]
        if len(others) != 1:
            raise AssertionError(f"one window beside the main one expected: {others}")
        keys = {}
        for name, (x, y, w, h), role in pictures.control_rects(self.program, others[0].name):
            if role == "push button":
                keys[name.replace("&", "")] = (x + w // 2, y + h // 2)
        return others[0].rect, keys

    def stop(self):
        try:
            self.program.stop()
        finally:
            self.board.stop()


# --- Reading the pictures ---------------------------------------------------------------------

def settle(program, timeout=harness.TIMEOUT):
    """Waits until two screenshots a moment apart are the same; returns the last."""
    last = [None, None]

    def still():
        image = program.screenshot()
        same = last[0] is not None and image.rgb == last[0].rgb
        last[0] = image
        return same
    wait_for("a still screen", still, timeout=timeout, interval=0.3)
    return last[0]


def changed_box(before, after):
    """The smallest rectangle (x, y, w, h) holding every pixel that differs, or None."""
    xs, ys = [], []
    step = 2
    for y in range(0, after.height, step):
        row_a = before.rgb[y * before.width * 3:(y + 1) * before.width * 3]
        row_b = after.rgb[y * after.width * 3:(y + 1) * after.width * 3]
        if row_a == row_b:
            continue
        for x in range(0, after.width, step):
            if row_a[x * 3:x * 3 + 3] != row_b[x * 3:x * 3 + 3]:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def wait_change(program, before, what):
    """Waits for the screen to change from `before` and then to settle; returns it."""
    wait_for(what, lambda: changed_box(before, program.screenshot()) is not None, timeout=30)
    return settle(program)


def choose_base(d, base):
    """Base `base` through the dialog, from a still screen; returns the screen after."""
    before = settle(d)
    d.click(harness.BASE_BUTTON)
    dialog = wait_change(d, before, "the base dialog")
    d.type(str(base))
    d.key("Return")
    return wait_change(d, dialog, "the dialog to close")


def choose_number_pad(program):
    """The number pad switched on (or off) as a teacher does: a right click on the purple ground
    beside the readouts, then P in the open menu; from a still screen, returns the screen
    after."""
    before = settle(program)
    program.click(MENU_POINT, button="right")
    menu = wait_change(program, before, "the context menu")
    program.key("p")
    return wait_change(program, menu, "the menu to close")


def moved(keys, by):
    """The key places `keys` moved by the vector `by`."""
    return {name: (x + by[0], y + by[1]) for name, (x, y) in keys.items()}


def dialog_offset(reference_rect, image):
    """How far the dialog the page shows centred stands from the reference's (its client rect
    `reference_rect`, where the window manager put it): from the dialog's right and bottom
    edges found on the page's pixels, going out from the page's centre to the purple ground or
    the teal bar, less its frame of 2 pixels."""
    x, y = image.width // 2, image.height // 2
    right, bottom = x, y
    while right < image.width - 1 and image.pixel(right, y) not in (PURPLE, TEAL):
        right += 1
    while bottom < image.height - 1 and image.pixel(x, bottom) not in (PURPLE, TEAL):
        bottom += 1
    rx, ry, rw, rh = reference_rect
    return (right - 2 - (rx + rw), bottom - 2 - (ry + rh))


def bead_digits(test, image, size):
    digits = []
    for p in range(8):
        shown = [image.pixel(*designed_to_page(bead_centre(p, r), size)) == BEAD_COLOURS[p]
                 for r in range(1, 10)]
        digit = sum(shown)
        test.assertEqual(shown, [True] * digit + [False] * (9 - digit),
                         f"beads of position {p} do not stand from the bottom")
        for r in range(digit + 1, 10):
            test.assertEqual(image.pixel(*designed_to_page(bead_centre(p, r), size)), PURPLE,
                             (p, r))
        digits.append(digit)
    return digits


def page_view(image):
    return pictures.View(image, (0, 0), (image.width, image.height))


def first_row(image, colour):
    """The first row holding `colour` in the page's middle column (the teal bar's top)."""
    x = image.width // 2
    return next(y for y in range(image.height) if image.pixel(x, y) == colour)


def first_column(image, colour, y):
    """The first column holding `colour` in row y (the teal bar's left end)."""
    return next(x for x in range(image.width) if image.pixel(x, y) == colour)


class PageChecks:
    """The checks of a page's picture against the Linux reference's, shared by the journeys of
    every engine."""

    def assertSamePicture(self, reference, controls, image, size):
        """The designed area stands where the reference shows it, to the pixel (found from the
        teal bar's top left corner), and every control and the whole page look the same in
        both pictures."""
        self.assertTrue(controls, "no control to compare")
        top = first_row(reference, TEAL)
        corner = (first_column(reference, TEAL, top + 2), top)
        self.assertEqual((first_column(image, TEAL, top + 2), first_row(image, TEAL)), corner,
                         "the designed area is not where the reference shows it")
        whole = (1, 1, size[0] - 2, size[1] - 2)
        found = []
        for name, rect, role in controls + [("whole page", whole, "panel")]:
            found += pictures.differences(page_view(reference), page_view(image), rect, name,
                                          role in ("push button", "text"))
        self.assertEqual(found, [])

    def assertFitted(self, reference, controls, image, size):
        """The first screen fills `size` with no bead, fitted and centred: the controls are where
        the fitting zoom puts them, in the reference as on the page, and look the same."""
        self.assertEqual((image.width, image.height), size)
        self.assertEqual(bead_digits(self, image, size), [0] * 8)
        base = [rect for name, rect, role in controls if role == "push button"
                and name.replace("&", "") == "Choisir la base"]
        self.assertEqual(len(base), 1, controls)
        expected = designed_to_page(harness.BASE_BUTTON, size)
        x, y, w, h = base[0]
        self.assertLessEqual(abs(x + w // 2 - expected[0]), 2)
        self.assertLessEqual(abs(y + h // 2 - expected[1]), 2)
        self.assertSamePicture(reference, controls, image, size)


class WebJourneys(PageChecks, unittest.TestCase):
    """Each journey runs the Linux reference and then the page through the same steps, and
    compares what they show at each checkpoint."""

    maxDiff = None
    server = None
    browser = None

    @classmethod
    def setUpClass(cls):
        cls.server = Server(OPTIONS.site)
        cls.server.start()
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        if cls.browser:
            cls.browser.quit()
        if cls.server:
            cls.server.stop()

    def setUp(self):
        os.makedirs(OPTIONS.artefacts, exist_ok=True)
        self.running = []
        if self.server.process.poll() is not None:
            self.server.start()

    def tearDown(self):
        name = self.id().rsplit(".", 1)[-1]
        os.makedirs(OPTIONS.artefacts, exist_ok=True)
        for kind, program in self.running:
            try:
                program.screenshot().save_png(os.path.join(OPTIONS.artefacts,
                                                           f"{name}-{kind}.png"))
            except Exception:
                pass
            program.stop()
        driver = self.browser.driver
        for handle in driver.window_handles[1:]:
            driver.switch_to.window(handle)
            driver.close()
        driver.switch_to.window(driver.window_handles[0])

    def both(self, size, steps):
        """Runs `steps(program)` on the reference, then on the page; returns both results and
        the reference's controls as last seen."""
        reference = ReferenceProgram(size)
        self.running.append(("linux", reference))
        ref_result = steps(reference)
        controls = reference.controls()
        self.running.remove(("linux", reference))
        reference.screenshot().save_png(os.path.join(
            OPTIONS.artefacts, f"{self.id().rsplit('.', 1)[-1]}-linux.png"))
        reference.stop()
        page = PageProgram(self.browser, self.server, size)
        self.running.append(("web", page))
        return ref_result, steps(page), controls

    # The journeys.

    def test_firstScreenFitsEverySize(self):
        for size in FIRST_SIZES:
            with self.subTest(size=size):
                ref, page, controls = self.both(size, settle)
                self.assertFitted(ref, controls, page, size)
                for kind, program in list(self.running):
                    program.screenshot().save_png(os.path.join(
                        OPTIONS.artefacts, f"first-{size[0]}x{size[1]}-{kind}.png"))

    def test_baseTwoThroughTheDialogThenFiveUnits(self):
        def steps(d):
            before = settle(d)
            d.click(harness.BASE_BUTTON)
            dialog = wait_change(d, before, "the base dialog")
            d.type("11")
            d.key("Return")
            refused = wait_change(d, dialog, "the message box")
            box = changed_box(dialog, refused)
            d.key("Return")
            again = wait_change(d, refused, "the base dialog again")
            d.type("2")
            d.key("Return")
            shown = wait_change(d, again, "the dialog to close")
            for _ in range(5):
                d.key("alt+a")
                shown = wait_change(d, shown, "one more unit")
            return shown, dialog, refused, box

        size = JOURNEY_SIZE
        ref, page, controls = self.both(size, steps)
        self.assertEqual(bead_digits(self, page[0], size), digits_in_base(5, 2))
        self.assertSamePicture(ref[0], controls, page[0], size)
        # The message box opens over the page, centred, as big as the reference's.
        x, y, w, h = page[3]
        self.assertLessEqual(abs(x + w // 2 - size[0] // 2), 40, page[3])
        self.assertLessEqual(abs(y + h // 2 - size[1] // 2), 60, page[3])
        rw, rh = ref[3][2:]
        self.assertLessEqual(abs(w - rw), 40, (page[3], ref[3]))

    def test_conversionLaysTheNumberOut(self):
        def steps(d):
            before = choose_base(d, 8)
            d.click(harness.CONVERT_BUTTON)
            dialog = wait_change(d, before, "the number dialog")
            d.type("2026")
            d.key("Return")
            wait_change(d, dialog, "the dialog to close")
            return settle(d)

        size = JOURNEY_SIZE
        ref, page, controls = self.both(size, steps)
        self.assertEqual(bead_digits(self, page, size), digits_in_base(2026, 8))
        self.assertSamePicture(ref, controls, page, size)

    def test_exerciseAnsweredRightThenWrong(self):
        def steps(d):
            before = choose_base(d, 3)
            d.click(harness.EXERCISE_BUTTON)
            shown = wait_change(d, before, "the exercise")
            digits = bead_digits(self, shown, d.size)
            numeral = "".join(str(n) for n in reversed(digits)).lstrip("0") or "0"
            d.type(numeral)
            d.key("Return")
            right = wait_change(d, shown, "the verdict")
            d.key("alt+x")
            shown = wait_change(d, right, "the next exercise")
            digits = bead_digits(self, shown, d.size)
            d.type(str(int("".join(str(n) for n in reversed(digits))) + 1))
            d.click(harness.ANSWER_BUTTON)
            wrong = wait_change(d, shown, "the verdict")
            return right, wrong

        size = JOURNEY_SIZE
        x, y, w, h = harness.VERDICT
        left, top = designed_to_page((x, y), size)
        right_edge, bottom = designed_to_page((x + w, y + h), size)
        rect = (left, top, right_edge - left, bottom - top)
        (ref_right, ref_wrong), (right, wrong), _ = self.both(size, steps)
        r, rr, wr, rw = (page_view(i) for i in (right, ref_right, wrong, ref_wrong))
        self.assertEqual(pictures.differences(rr, r, rect, "Bravo !"), [])
        self.assertEqual(pictures.differences(rw, wr, rect, "Perdu !"), [])
        self.assertGreater(pictures.alike(rr, r, rect), pictures.alike(rw, r, rect) + 0.05)
        self.assertGreater(pictures.alike(rw, wr, rect), pictures.alike(rr, wr, rect) + 0.05)

    def test_authorWindowOpensOverThePageAndCloses(self):
        def steps(d):
            before = settle(d)
            d.click(harness.PICTURE)
            shown = wait_change(d, before, "the author window")
            box = changed_box(before, shown)
            d.key("alt+r")
            after = wait_change(d, shown, "the author window to close")
            return box, changed_box(before, after)

        size = JOURNEY_SIZE
        (ref_box, _), (box, left_over), _ = self.both(size, steps)
        x, y, w, h = box
        self.assertLessEqual(abs(x + w // 2 - size[0] // 2), 40, box)
        self.assertLessEqual(abs(y + h // 2 - size[1] // 2), 60, box)
        self.assertLessEqual(abs(w - ref_box[2]), 40, (box, ref_box))
        # Closed, it leaves the page as it was, but for the picture's focus frame at most.
        if left_over is not None:
            zoom, _ = fitting(size)
            self.assertLessEqual(left_over[2], 50 * zoom, left_over)

    def test_numberPadOnATouchScreen(self):
        """On a touch device (the browser reporting touch points) the base dialog opens with
        the number pad, a good four key rows taller than on a desktop's page, and the reading
        exercise with the answer's pad; the keyboard still answers both, and the pad goes with
        the answer: the verdict reads as on the desktop's page."""
        size = JOURNEY_SIZE
        heights, verdicts = {}, {}
        for touch in (False, True):
            browser = Browser()
            try:
                if touch:
                    browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                                   {"enabled": True, "maxTouchPoints": 5})
                page = PageProgram(browser, self.server, size)
                before = settle(page)
                page.click(harness.BASE_BUTTON)
                dialog = wait_change(page, before, "the base dialog")
                # The dialog's height: its rows above the teal bar, down its left edge (the
                # leftmost change), where the page is purple but for it.
                box = changed_box(before, dialog)
                self.assertIsNotNone(box)
                teal = first_row(dialog, TEAL)
                heights[touch] = sum(1 for y in range(teal)
                                     if dialog.pixel(box[0] + 6, y) != PURPLE)
                page.type("2")
                page.key("Return")
                shown = wait_change(page, dialog, "the dialog to close")
                page.key("alt+a")
                shown = wait_change(page, shown, "one unit")
                self.assertEqual(bead_digits(self, shown, size), digits_in_base(1, 2))
                # The reading exercise, its pad over the commands on the touch device; the
                # keyboard answers it, and the pad goes with the answer.
                page.key("alt+x")
                shown = wait_change(page, shown, "the exercise")
                shown.save_png(os.path.join(OPTIONS.artefacts,
                                            f"numberPad-{'touch' if touch else 'mouse'}.png"))
                digits = bead_digits(self, shown, size)
                page.type("".join(str(n) for n in reversed(digits)).lstrip("0") or "0")
                page.key("Return")
                verdicts[touch] = wait_change(page, shown, "the verdict")
                dialog.save_png(os.path.join(
                    OPTIONS.artefacts, f"numberPad-dialog-{'touch' if touch else 'mouse'}.png"))
            finally:
                browser.quit()
        zoom, _ = fitting(size)
        self.assertGreater(heights[True], heights[False] + 4 * 48 * zoom, heights)
        x, y, w, h = harness.VERDICT
        left, top = designed_to_page((x, y), size)
        right_edge, bottom = designed_to_page((x + w, y + h), size)
        rect = (left, top, right_edge - left, bottom - top)
        self.assertEqual(pictures.differences(page_view(verdicts[False]),
                                              page_view(verdicts[True]), rect, "Bravo !"), [])

    def test_numberPadByTouchInEachPrompt(self):
        """On a touch device the pupil answers each prompt with a finger on the pad: the base
        ("2", replacing the selected "10", then OK), the number to convert ("1", "4", "Effacer"
        taking the 4 back, "3", OK: the beads read 13 in base 2) and the reading exercise's
        answer (the digits the beads show, then "Valider": "Bravo !", as the reference shows
        it). The keys are where the Linux reference, its pad chosen in the menu, has them in
        its accessibility tree; the reference answers from the keyboard."""
        size = JOURNEY_SIZE

        def numeral(shown):
            digits = bead_digits(self, shown, size)
            return "".join(str(n) for n in reversed(digits)).lstrip("0") or "0"

        # Each prompt: its command, the keys tapped on the page and what the reference types,
        # from the screen the prompt opened on.
        prompts = [(harness.BASE_BUTTON, "the base prompt", lambda _: ["2", "OK"], lambda _: "2"),
                   (harness.CONVERT_BUTTON, "the number prompt",
                    lambda _: ["1", "4", "Effacer", "3", "OK"], lambda _: "13"),
                   (harness.EXERCISE_BUTTON, "the exercise",
                    lambda shown: list(numeral(shown)) + ["Valider"], numeral)]

        # The reference: each prompt's window and keys, the beads after 13, the verdict.
        reference = ReferenceProgram(size)
        self.running.append(("linux", reference))
        shown = choose_number_pad(reference)
        places = []
        for command, what, taps, typed in prompts:
            if command == harness.EXERCISE_BUTTON:
                self.assertEqual(bead_digits(self, shown, size), digits_in_base(13, 2))
            reference.click(command)
            shown = wait_change(reference, shown, what)
            places.append(reference.window_keys())
            for caption in taps(shown):
                self.assertIn(caption, places[-1][1], what)
            reference.type(typed(shown))
            reference.key("Return")
            shown = wait_change(reference, shown, f"{what} answered")
        ref_verdict = shown
        self.running.remove(("linux", reference))
        reference.stop()

        browser = Browser()
        try:
            browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                           {"enabled": True, "maxTouchPoints": 5})
            page = PageProgram(browser, self.server, size)
            shown = settle(page)
            for (command, what, taps, _), (rect, keys) in zip(prompts, places):
                if command == harness.EXERCISE_BUTTON:
                    self.assertEqual(bead_digits(self, shown, size), digits_in_base(13, 2))
                before = shown
                page.tap_at(*designed_to_page(command, size))
                shown = wait_change(page, before, what)
                if command != harness.EXERCISE_BUTTON:
                    keys = moved(keys, dialog_offset(rect, shown))
                for caption in taps(shown):
                    page.tap_at(*keys[caption])
                    shown = wait_change(page, shown, f"{caption!r} on the pad of {what}")
            shown.save_png(os.path.join(OPTIONS.artefacts, "numberPadByTouch-web.png"))
        finally:
            browser.quit()
        x, y, w, h = harness.VERDICT
        left, top = designed_to_page((x, y), size)
        right_edge, bottom = designed_to_page((x + w, y + h), size)
        rect = (left, top, right_edge - left, bottom - top)
        self.assertEqual(pictures.differences(page_view(ref_verdict), page_view(shown), rect,
                                              "Bravo !"), [])

    def test_contextMenuByRightClickAndLongPress(self):
        size = JOURNEY_SIZE
        point = (300, 60)  # the purple ground beside the readouts
        px, py = designed_to_page(point, size)
        # The reference's menu, opened by a right click at the same place.
        reference = ReferenceProgram(size)
        self.running.append(("linux", reference))
        before = settle(reference)
        reference.click(point, button="right")
        ref_menu = wait_change(reference, before, "the reference's context menu")
        rx, ry, rw, rh = ref_box = changed_box(before, ref_menu)
        self.running.remove(("linux", reference))
        reference.stop()
        # Inside the menu's frame: its captions ("Aide" first) on its ground.
        captions = (rx + 3, ry + 3, rw - 6, rh - 6)
        page = PageProgram(self.browser, self.server, size)
        self.running.append(("web", page))
        for how in ("right click", "long press"):
            with self.subTest(how):
                before = settle(page)
                if how == "right click":
                    page.click(point, button="right")
                else:
                    page.long_press(point, before)
                menu = wait_change(page, before, "the context menu")
                box = changed_box(before, menu)
                x, y, w, h = box
                # The menu opens at the pointer, as the reference's does, as large, on the same
                # ground, with the same captions. Their ink is compared by likeness, not by
                # extent: the page's font engine draws the mnemonic underlines (the "N" of
                # "Niveau") two pixels lower than Linux's, the letters being on the same rows.
                self.assertLessEqual(abs(x - px), 4, box)
                self.assertLessEqual(abs(y - py), 4, box)
                self.assertLessEqual(abs(w - rw), 2, (box, ref_box))
                self.assertLessEqual(abs(h - rh), 2, (box, ref_box))
                ground = [page_view(i).row_colour(*captions[:3]) for i in (ref_menu, menu)]
                self.assertEqual(ground[1], ground[0])
                self.assertGreaterEqual(
                    pictures.alike(page_view(ref_menu), page_view(menu), captions),
                    pictures.LIKENESS)
                page.key("Escape")
                closed = wait_change(page, menu, "the menu to close")
                self.assertIsNone(changed_box(before, closed))

    def test_sheetChosenInTheMenuIsDownloaded(self):
        """"Imprimer une fiche…" (the I of the open menu), then Enter on the dialog's OK: the
        browser downloads the sheet of the base and level in use, a PDF that pdftotext reads."""
        folder = tempfile.mkdtemp(prefix="downloads-", dir=session().tmp)
        driver = self.browser.driver
        driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": folder})
        page = PageProgram(self.browser, self.server, JOURNEY_SIZE)
        self.running.append(("web", page))
        before = settle(page)
        page.click((300, 60), button="right")
        menu = wait_change(page, before, "the context menu")
        page.key("i")
        wait_change(page, menu, "the sheet dialog")
        settle(page)
        page.key("Return")
        sheet = os.path.join(folder, "fiche-tarvelio-base-10.pdf")
        wait_for("the downloaded sheet", lambda: os.path.exists(sheet), timeout=60)
        text = subprocess.run(["pdftotext", "-enc", "UTF-8", sheet, "-"], capture_output=True,
                              text=True, check=True).stdout
        self.assertIn("Tarvelio — lire et construire des nombres en base dix", text)
        self.assertIn("Corrigé — série n°", text)
        self.assertEqual(text.count("Dessine le nombre"), 3)
        # The dialog has closed and left the page as it was.
        wait_for("the dialog to close",
                 lambda: changed_box(before, page.screenshot()) is None, timeout=30)

    def test_fingerThatOpenedTheMenuChoosesNothing(self):
        size = JOURNEY_SIZE
        page = PageProgram(self.browser, self.server, size)
        self.running.append(("web", page))
        driver = self.browser.driver
        before = settle(page)
        x, y = designed_to_page((300, 60), size)  # the purple ground beside the readouts

        def touch(kind, points):
            driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                   {"type": kind, "touchPoints": points})

        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 1})
        try:
            touch("touchStart", [{"x": x, "y": y}])
            wait_for("the menu under the held finger",
                     lambda: changed_box(before, page.screenshot()) is not None, timeout=30)
            menu = settle(page)
            mx, my, mw, mh = changed_box(before, menu)
            # "Aide", the first item, in the top fifth of the menu.
            aide = (mx + mw // 2, my + mh // 10 + 2)
            # The finger trembles, slides onto "Aide", rests there and lifts.
            for i in range(8):
                touch("touchMove", [{"x": x + i % 2, "y": y + 1}])
            for step in range(1, 6):
                touch("touchMove", [{"x": x + (aide[0] - x) * step // 5,
                                     "y": y + (aide[1] - y) * step // 5}])
            time.sleep(1.0)
            touch("touchEnd", [])
            time.sleep(1.0)
            lifted = settle(page)
            # Still open, nothing highlighted, no help tab.
            self.assertIsNone(changed_box(menu, lifted))
            self.assertEqual(len(driver.window_handles), 1)
            # A separate tap on "Aide" opens the help.
            touch("touchStart", [{"x": aide[0], "y": aide[1]}])
            touch("touchEnd", [])
            wait_for("the help tab", lambda: len(driver.window_handles) == 2)
        finally:
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        driver.switch_to.window(driver.window_handles[1])
        driver.close()
        driver.switch_to.window(driver.window_handles[0])

    def test_openDialogFollowsARotation(self):
        landscape = (1180, 820)
        page = PageProgram(self.browser, self.server, landscape)
        self.running.append(("web", page))
        widths = {}
        for size in [(820, 1180), (360, 640)]:
            with self.subTest(size=size):
                self.browser.resize(landscape)
                page.size = landscape
                before = settle(page)
                page.click(harness.BASE_BUTTON)
                dialog = wait_change(page, before, "the base dialog")
                self.browser.resize(size)
                page.size = size
                turned = wait_change(page, dialog, "the page turned")
                turned.save_png(os.path.join(OPTIONS.artefacts,
                                             f"dialog-turned-{size[0]}x{size[1]}.png"))
                self.assertEqual((turned.width, turned.height), size)
                # The dialog's frame: the rows of its title bar (the page draws it in Qt's
                # highlight colour), then its light ground and border down to the frame's line.
                bar = []
                for y in range(size[1]):
                    row = [(x, y) for x in range(0, size[0], 2) if turned.pixel(x, y) == TITLE_BAR]
                    if len(row) >= 40:  # a title bar's row, not a selected text's
                        bar += row
                self.assertTrue(bar)
                left = min(x for x, _ in bar)
                right = max(x for x, _ in bar)
                top = min(y for _, y in bar)
                bottom = max(y for _, y in bar)
                while bottom + 1 < size[1] and turned.pixel(left + 2, bottom + 1) in (
                        (239, 239, 239), WHITE):
                    bottom += 1
                box = (left, top, right - left + 1, bottom - top + 1)
                # Wholly inside the page and centred, to the frame's few pixels.
                self.assertTrue(left > 0 and top > 0 and right < size[0] - 1
                                and bottom < size[1] - 1, box)
                self.assertLessEqual(abs((left + right) // 2 - size[0] // 2), 4, box)
                self.assertLessEqual(abs((top + bottom) // 2 - size[1] // 2), 6, box)
                widths[size] = box[2]
                # Annuler, tapped as on a tablet, closes it: the buttons are in reach.
                page.click_at(right - 8 - (right - left) // 8, bottom - 8 - (bottom - top) // 10)
                wait_change(page, turned, "the dialog to close")
        self.assertLess(widths[(360, 640)], 0.7 * widths[(820, 1180)], widths)

    def test_helpOpensInANewTabWithItsAccents(self):
        page = PageProgram(self.browser, self.server, JOURNEY_SIZE)
        self.running.append(("web", page))
        driver = self.browser.driver
        page.key("F1")
        wait_for("the help tab", lambda: len(driver.window_handles) == 2)
        driver.switch_to.window(driver.window_handles[1])
        wait_for("the help text", lambda: driver.execute_script(
            "return document.readyState === 'complete' && document.body &&"
            " document.body.innerText.length > 0"))
        self.assertTrue(driver.current_url.endswith("/Tarvelio.txt"), driver.current_url)
        shown = driver.execute_script("return document.body.innerText")
        with open(os.path.join(OPTIONS.resources, "Tarvelio.txt"), encoding="utf-8") as f:
            expected = f.read().lstrip("\ufeff")
        self.assertIn("é", expected)
        self.assertEqual(shown.strip(), expected.strip())

    def test_pageRefitsWhenTheWindowIsResized(self):
        for size in [(1180, 820), (820, 1180)]:
            with self.subTest(size=size):
                reference = ReferenceProgram(size)
                self.running.append(("linux", reference))
                ref = settle(reference)
                controls = reference.controls()
                self.running.remove(("linux", reference))
                reference.stop()
                page = PageProgram(self.browser, self.server, JOURNEY_SIZE)
                self.running.append(("web", page))
                before = settle(page)
                self.browser.resize(size)
                page.size = size
                after = wait_change(page, before, "the refitted page")
                self.assertEqual((after.width, after.height), size)
                self.assertSamePicture(ref, controls, after, size)

    def test_reloadWithTheNetworkCutStillShowsTheProgram(self):
        page = PageProgram(self.browser, self.server, JOURNEY_SIZE)
        self.running.append(("web", page))
        driver = self.browser.driver
        # The service worker controls the page and keeps every file, the program among them.
        driver.refresh()
        page.wait_first_screen()
        wait_for("the service worker", lambda: driver.execute_script(
            "return !!navigator.serviceWorker.controller"), timeout=30)
        kept = driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n)
              .then((c) => c.keys()))).then((lists) => done(lists.flat().map((r) => r.url))));
        """)
        for name in ("index.html", "tarvelio.js", "tarvelio.wasm", "Tarvelio.txt"):
            self.assertTrue(any(url.endswith("/" + name) for url in kept), (name, kept))
        self.server.stop()
        driver.refresh()
        page.wait_first_screen()
        image = settle(page)
        self.assertEqual(bead_digits(self, image, JOURNEY_SIZE), [0] * 8)

    def test_errorPagesInsteadOfABlankOne(self):
        cases = [
            # what, Chromium flags, blocked address, words of the message
            # WebAssembly is taken away by running V8 without its compilers (--jitless): the page
            # then has no WebAssembly object at all, as in a browser without it. (V8's
            # --noexpose_wasm has no effect in Debian's Chromium 156: WebAssembly stays defined.)
            ("WebAssembly switched off", ["--js-flags=--jitless"], None, "WebAssembly"),
            ("the download failing", [], "*tarvelio.wasm", "téléchargé"),
        ]
        for what, flags, blocked, words in cases:
            with self.subTest(what):
                browser = Browser(flags)
                try:
                    browser.resize(JOURNEY_SIZE)
                    if blocked:
                        browser.driver.execute_cdp_cmd("Network.enable", {})
                        browser.driver.execute_cdp_cmd("Network.setBlockedURLs",
                                                       {"urls": [blocked]})
                    browser.driver.get(self.server.url())
                    wait_for("the error message", lambda: browser.state() == "failed",
                             timeout=30)
                    text = browser.driver.execute_script(
                        "return document.getElementById('message').textContent")
                    self.assertEqual(browser.driver.execute_script(
                        "return typeof WebAssembly"), "undefined" if not blocked else "object")
                    self.assertIn(words, text)
                    self.assertEqual(browser.driver.execute_script(
                        "return document.documentElement.lang"), "fr")
                    image = browser.screenshot()
                    # On the purple ground, with the text in white.
                    self.assertEqual(image.pixel(5, 5), PURPLE)
                    self.assertGreater(image.count(WHITE, 0, 0, image.width, image.height), 50)
                    image.save_png(os.path.join(OPTIONS.artefacts,
                                                f"error-{what.replace(' ', '-')}.png"))
                finally:
                    browser.quit()


if __name__ == "__main__":
    harness.main(sys.modules[__name__], [("--site", "the web site folder"),
                                         ("--chromium", "the Chromium binary"),
                                         ("--chromedriver", "chromedriver")])
