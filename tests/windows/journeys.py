#!/usr/bin/python3
"""Journeys through the Windows program under Wine, as a pupil meets it.

tarvelio.exe runs under Wine in the harness's session (tests/e2e/harness.py: Xvfb, a window
manager, real input through xdotool) in a fresh Wine prefix that sees none of this machine's
fonts. Wine gives no accessibility tree to read, so each journey is read from the screen's
pixels: the beads by their designed colours at their designed places, and every caption by
comparison with the Linux program driven through the same steps in the same session (its
controls' places come from its accessibility tree): same place, same extent of the caption's
ink (so no caption is cut), the same background colour, and for labels and check boxes the
same shape of the ink.

WindowsInstaller installs the NSIS package silently, starts the program from its Start-menu
shortcut, asks for the help with F1 and uninstalls it, for all users and for the current user.

Run: journeys.py --program tarvelio.exe --reference build/app/tarvelio --installer setup.exe
     --launcher wine --wineprefix DIR --recorder tarvelio_recorder.exe --fontconfig FILE
     --resources resources --artefacts DIR
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from harness import (AQUA, BEAD_COLOURS, PURPLE, WHITE, YELLOW, SCREEN_H, SCREEN_W,  # noqa: E402
                     Program, WineProgram, bead_centre, wait_for)

OPTIONS = None  # set by harness.main()

# A screen large enough for the window at every zoom step, 300 % included (1755 x 1338 and
# its frame), so that each step can be compared with Linux.
LARGE_SCREEN = (1920, 1600)

# A face of Debian's fonts-dejavu-core, standing for a Windows PC's own fonts.
SYSTEM_FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# The designed places (client coordinates) are the Linux journeys': harness.BASE_BUTTON … and
# harness.LAYOUT, read from the Linux build's designed layout once the options are known.


def client_rect():
    """The main window's designed client area, as a rectangle."""
    return (0, 0) + harness.LAYOUT.client


def zoom_steps():
    """The zoom keys' steps, in percent."""
    return harness.LAYOUT.zoom_steps

# A caption's ink: pixels farther from their row's colour (largest channel) than INK and than a
# share of the strongest contrast in the control: LABEL_INK for text on a flat ground, where
# the anti-aliased edges differ most between the platforms, BUTTON_INK for a button's thin
# caption on its gradient.
INK = 24
LABEL_INK = 0.6
BUTTON_INK = 0.45
# Share of a caption's ink pixels that must lie within a pixel of the other picture's ink, both
# ways. Only for labels and check boxes: a button's caption is drawn in the platform's colours.
LIKENESS = 0.8
# Fewer ink pixels than this (a glyph or two) say nothing more of a caption than its extent.
SHAPED = 60


def setUpModule():
    harness.setUpModule()


def tearDownModule():
    harness.tearDownModule()


def session():
    return harness.SESSION


def digits_in_base(number, base):
    """Digits of `number` in `base`, units first, eight positions (Python's own arithmetic)."""
    out = []
    for _ in range(8):
        out.append(number % base)
        number //= base
    return out


# --- Reading pictures ------------------------------------------------------------------------

class View:
    """A rectangle of the screen: image, absolute origin of its client area, and size."""

    def __init__(self, image, origin, size):
        self.image, self.origin, self.size = image, origin, size

    def pixel(self, x, y):
        return self.image.pixel(self.origin[0] + x, self.origin[1] + y)

    def row_colour(self, x, y, w):
        """The most common colour of a row of w pixels from (x, y)."""
        counts = {}
        for i in range(w):
            colour = self.pixel(x + i, y)
            counts[colour] = counts.get(colour, 0) + 1
        return max(counts, key=counts.get)

    def count(self, colour, rect):
        x, y, w, h = rect
        return sum(1 for j in range(h) for i in range(w) if self.pixel(x + i, y + j) == colour)

    def ink(self, rect, share):
        """The set of (column, row) of rect holding ink. Ink is what stands out from its row's
        most common colour (a button's face is a vertical gradient) by more than INK and more
        than `share` of the strongest contrast in rect: a grey disabled caption, paler on one
        platform than on the other, is then read alike."""
        x, y, w, h = rect
        contrast = []
        for j in range(h):
            background = self.row_colour(x, y + j, w)
            contrast.append([max(abs(c - b) for c, b in zip(self.pixel(x + i, y + j), background))
                             for i in range(w)])
        threshold = max(INK, share * max(max(row) for row in contrast))
        return {(i, j) for j in range(h) for i in range(w) if contrast[j][i] > threshold}


def extent(ink, axis):
    """First and last column (axis 0) or row (axis 1) holding ink, or None."""
    found = sorted({p[axis] for p in ink})
    return (found[0], found[-1]) if found else None


def near(a, b):
    """The share of a's ink pixels that have one of b's within one pixel: strokes drawn a little
    bolder or a pixel aside still match, another caption does not."""
    if not a:
        return 1.0
    hits = sum(1 for (i, j) in a
               if any((i + di, j + dj) in b for di in (-1, 0, 1) for dj in (-1, 0, 1)))
    return hits / len(a)


def alike(reference, view, rect):
    """How alike the ink of rect is in both views, from 0 to 1."""
    expected, actual = reference.ink(rect, LABEL_INK), view.ink(rect, LABEL_INK)
    return min(near(expected, actual), near(actual, expected))


def differences(reference, view, rect, name, button=False):
    """What differs between the reference's rect and the view's: the colour of the top row, the
    extent of the ink (within 1 px) and the shape of the ink. A button's frame is left out, its
    face may differ a little and the shape of its caption is not compared: both are drawn in
    the platform's colours."""
    face_tolerance, frame, share = (24, 2, BUTTON_INK) if button else (0, 0, LABEL_INK)
    x, y, w, h = rect
    rect = (x + frame, y + frame, w - 2 * frame, h - 2 * frame)
    x, y, w, h = rect
    found = []
    face = reference.row_colour(x, y, w)
    seen = view.row_colour(x, y, w)
    if max(abs(face[k] - seen[k]) for k in range(3)) > face_tolerance:
        found.append(f"{name}: colour {seen}, expected {face}")
        return found
    expected, actual = reference.ink(rect, share), view.ink(rect, share)
    for axis in (0, 1):
        a, b = extent(expected, axis), extent(actual, axis)
        if (a is None) != (b is None) or (a and (abs(a[0] - b[0]) > 1 or abs(a[1] - b[1]) > 1)):
            found.append(f"{name}: ink spans {'xy'[axis]} {b}, expected {a} in {rect}")
    # A glyph or two has too few ink pixels for their shape to say more than their extent.
    if not found and not button and len(expected) >= SHAPED:
        score = min(near(expected, actual), near(actual, expected))
        if score < LIKENESS:
            found.append(f"{name}: the caption's ink differs ({score:.2f} alike)")
    return found


def zoomed_size(size, step):
    """A designed size at a zoom step, rounded as the program rounds it."""
    return tuple(math.floor(v * step / 100 + 0.5) for v in size)


def control_rects(program, title=None, origin=None):
    """The shown controls of the Linux program's window (the main window, or `title`), as
    (name, rect, role), rect relative to `origin` (the main window's client area unless
    given); None for a program without an accessibility tree."""
    if program.app is None:
        return None
    dx, dy = (0, 0) if origin is None else (program.origin[0] - origin[0],
                                            program.origin[1] - origin[1])
    out = []
    for node in program.snapshot(title).nodes[1:]:
        x, y, w, h = node.rect
        if node.showing and w > 0 and h > 0 and x + dx >= 0 and y + dy >= 0:
            out.append((node.name or node.role, (x + dx, y + dy, w, h), node.role))
    return out


# --- The journeys ----------------------------------------------------------------------------

class Driver:
    """The steps a pupil takes, for either program: both are driven by the same X events."""

    def __init__(self, test, program):
        self.test, self.program = test, program

    def view(self):
        return View(self.program.screenshot(), self.program.origin, harness.LAYOUT.client)

    def active_is(self, window):
        return self.program.session.x("getactivewindow", check=False).strip() == str(window)

    def dialog(self, title):
        """Waits for the program's window `title` to be shown and active; returns it."""
        found = wait_for(f"the window {title!r}", lambda: self.program.windows(f"^{title}$"),
                         timeout=30)
        self.test.assertEqual(len(found), 1, f"one window {title!r}")
        wait_for(f"{title!r} active", lambda: self.active_is(found[0]))
        return found[0]

    def gone(self, title):
        wait_for(f"the window {title!r} to close", lambda: not self.program.windows(f"^{title}$"))

    def answer(self, title, text):
        self.dialog(title)
        time.sleep(0.2)  # the field takes the focus as the dialog is activated
        self.program.type(text)
        self.program.key("Return")
        self.gone(title)

    def refused(self):
        """A message box titled "Tarvelio" is shown; Return closes it."""
        self.dialog("Tarvelio")
        self.program.key("Return")
        self.gone("Tarvelio")

    def choose_base(self, answers):
        self.program.click(*harness.BASE_BUTTON)
        for i, text in enumerate(answers):
            self.answer("Choix de la base", text)
            if i < len(answers) - 1:
                self.refused()

    def convert(self, number):
        self.program.click(*harness.CONVERT_BUTTON)
        self.answer("Saisie d'un nombre", str(number))

    def settle(self):
        """Waits until a screenshot is the same as one of the two before it: a text cursor's
        blinking alone flips the screen between two pictures, and on a loaded machine the
        screenshots can take longer than half its period, so no two in a row would agree."""
        previous = []

        def still():
            image = self.program.screenshot().rgb
            same = image in previous
            previous[:] = (previous + [image])[-2:]
            return same
        wait_for("a still screen", still, interval=0.3)

    def bead_digits(self, view):
        digits = []
        for p in range(8):
            shown = [view.pixel(*bead_centre(p, r)) == BEAD_COLOURS[p] for r in range(1, 10)]
            digit = sum(shown)
            self.test.assertEqual(shown, [True] * digit + [False] * (9 - digit),
                                  f"beads of position {p} do not stand from the bottom")
            for r in range(digit + 1, 10):
                self.test.assertEqual(view.pixel(*bead_centre(p, r)), PURPLE, (p, r))
            digits.append(digit)
        return digits


class WindowsJourneys(unittest.TestCase):
    """Each journey runs the Linux program (the reference) and then the Windows program
    through the same steps, and compares what they show at each checkpoint."""

    maxDiff = None

    def setUp(self):
        self.programs = []

    def tearDown(self):
        for kind, program in self.programs:
            try:
                program.save(f"{self.id().rsplit('.', 1)[-1]}-{kind}")
            finally:
                program.stop()

    def workdir(self, with_help=False):
        folder = tempfile.mkdtemp(prefix="cwd-", dir=session().tmp)
        if with_help:
            shutil.copy(os.path.join(OPTIONS.resources, "Tarvelio.txt"), folder)
        return folder

    def both(self, steps, with_help=False, on=None):
        """Runs `steps(driver)` on the reference, then on the Windows program (on the session's
        screen, or on the X session `on`); returns the two drivers' results, each with its
        program and its Linux snapshot (None under Wine)."""
        results = []
        for kind in ("linux", "windows"):
            workdir = self.workdir(with_help)
            if kind == "linux":
                program = Program(on or session(), workdir, OPTIONS.reference)
            else:
                program = WineProgram(on or session(), workdir, [OPTIONS.program])
            self.programs.append((kind, program))
            driver = Driver(self, program)
            results.append((driver, steps(driver)))
            if kind == "linux":
                # One program at a time in the session.
                self.programs.remove((kind, program))
                program.save(f"{self.id().rsplit('.', 1)[-1]}-{kind}")
                program.stop()
        return results

    def assertSamePicture(self, reference_view, controls, view, area):
        """Every control (name, rect, role) and the whole area look the same in both views."""
        self.assertTrue(controls, "no control to compare")
        found = []
        for name, rect, role in controls + [("whole window", area, "panel")]:
            found += differences(reference_view, view, rect, name,
                                 role in ("push button", "text"))
        self.assertEqual(found, [])

    # The journeys.

    def test_firstScreenLooksAsOnLinux(self):
        def steps(d):
            d.settle()
            return d.view(), control_rects(d.program), d.program.window_rect(d.program.window)

        (_, (ref_view, controls, _)), (driver, (view, _, rect)) = self.both(steps)
        self.assertEqual(rect[2:], harness.LAYOUT.client)
        self.assertEqual(driver.bead_digits(view), [0] * 8)
        self.assertSamePicture(ref_view, controls, view, client_rect())
        # Centred on the desktop within the window manager's frame.
        self.assertLessEqual(abs(rect[0] + rect[2] // 2 - SCREEN_W // 2), 12)
        self.assertLessEqual(abs(rect[1] + rect[3] // 2 - SCREEN_H // 2), 20)

    def test_captionsAndDialogsAtEveryZoomStepLookAsOnLinux(self):
        """Ctrl+plus through every zoom step: each caption's ink within its control, in the
        same place and shape as on Linux (so drawn from the same built-in face, and not cut),
        and at 150 % the base dialog and the refusal box in that face as well."""
        def steps(d):
            d.settle()
            seen = {}
            for step in zoom_steps()[1:]:
                d.program.key("ctrl+plus")
                size = zoomed_size(harness.LAYOUT.client, step)

                def origin():
                    x, y, w, h = d.program.window_rect(d.program.window)
                    return (x, y) if (w, h) == size else None
                d.program.origin = wait_for(f"the window at {step} %", origin)
                d.settle()
                # The window may still be moved back onto its screen after taking its size:
                # the picture is taken once its place has stopped changing.
                for _ in range(10):
                    now = origin()
                    if now == d.program.origin:
                        break
                    d.program.origin = wait_for(f"the window at {step} %", origin)
                    d.settle()
                view = View(d.program.screenshot(), d.program.origin, size)
                seen[step] = (view, control_rects(d.program), size)
                if step == 150:
                    d.program.key("alt+b")
                    seen["dialog"] = self.dialog_view(d, "Choix de la base")
                    d.program.type("11")
                    d.program.key("Return")
                    d.gone("Choix de la base")
                    seen["box"] = self.dialog_view(d, "Tarvelio")
                    d.program.key("Return")
                    d.gone("Tarvelio")
                    d.answer("Choix de la base", "10")
            # Back to 100 %, which the program keeps for the next journeys.
            for _ in zoom_steps()[1:]:
                d.program.key("ctrl+minus")
            d.program.origin = wait_for("the window at 100 %", d.program._client_origin)
            d.settle()
            return seen

        # On a second X server with its own window manager, as large as a board's screen; the
        # Wine programs of the prefix start again there, and back on the first one afterwards.
        def end_wine():
            harness.run(["wineserver", "--kill"], env=session().wine_env, check=False)
        end_wine()
        self.addCleanup(end_wine)
        board = harness.Session(*LARGE_SCREEN, shared=session())
        board.start()
        self.addCleanup(board.stop)
        board.wine_env = dict(session().wine_env, DISPLAY=board.env["DISPLAY"])
        board.opened_log = session().opened_log
        (_, reference), (_, seen) = self.both(steps, on=board)
        found = []
        for key, (ref_view, controls, size) in reference.items():
            view, _, shown_size = seen[key]
            if shown_size != size:
                found.append(f"{key}: {shown_size}, expected {size}")
                continue
            self.assertTrue(controls, f"no control to compare at {key}")
            for name, rect, role in controls + [("whole window", (0, 0) + size, "panel")]:
                found += [f"{key}: {d}" for d in differences(
                    ref_view, view, rect, name, role in ("push button", "text"))]
        self.assertEqual(found, [])

    def dialog_view(self, d, title):
        """The dialog `title`, shown and settled: its view, controls (on Linux) and size."""
        window = d.dialog(title)
        d.settle()
        rect = d.program.window_rect(window)
        return (View(d.program.screenshot(), rect[:2], rect[2:]),
                control_rects(d.program, title, rect[:2]), rect[2:])

    def test_baseTwoCountsToFourWithCarryRow(self):
        def steps(d):
            d.choose_base(["11", "2"])
            for _ in range(4):
                d.program.key("alt+a")
                time.sleep(0.2)
            d.settle()
            return d.view(), control_rects(d.program)

        (_, (ref_view, controls)), (driver, (view, _)) = self.both(steps)
        self.assertEqual(driver.bead_digits(view), digits_in_base(4, 2))
        # The carry row's squares: "1", white square, "=", "2", aqua square.
        for p, colour in ((2, WHITE), (1, AQUA)):
            left, top = harness.LAYOUT.square(p, 2)
            self.assertEqual(view.count(colour, (left + 1, top + 1, 7, 7)), 49)
        self.assertSamePicture(ref_view, controls, view, client_rect())

    def test_conversionLaysTheNumberOut(self):
        def steps(d):
            d.choose_base(["8"])
            d.convert(2026)
            d.settle()
            return d.view(), control_rects(d.program)

        (_, (ref_view, controls)), (driver, (view, _)) = self.both(steps)
        self.assertEqual(driver.bead_digits(view), digits_in_base(2026, 8))
        self.assertSamePicture(ref_view, controls, view, client_rect())

    def test_exerciseAnsweredRightThenWrong(self):
        def steps(d):
            d.choose_base(["3"])
            d.program.click(*harness.EXERCISE_BUTTON)
            d.settle()
            digits = d.bead_digits(d.view())
            self.assertTrue(all(n < 3 for n in digits), digits)
            numeral = "".join(str(n) for n in reversed(digits)).lstrip("0") or "0"
            d.program.type(numeral)
            d.program.key("Return")
            d.settle()
            right = d.view()
            d.program.key("alt+x")
            d.settle()
            digits = d.bead_digits(d.view())
            wrong_answer = str(int("".join(str(n) for n in reversed(digits))) + 1)
            d.program.type(wrong_answer)
            d.program.click(*harness.ANSWER_BUTTON)
            d.settle()
            return right, d.view()

        (_, (ref_right, ref_wrong)), (_, (right, wrong)) = self.both(steps)
        # Each verdict looks like the Linux program's verdict for the same answer, and clearly
        # more like it than like the other verdict.
        self.assertEqual(differences(ref_right, right, harness.VERDICT, "Bravo !"), [])
        self.assertEqual(differences(ref_wrong, wrong, harness.VERDICT, "Perdu !"), [])
        self.assertGreater(alike(ref_right, right, harness.VERDICT),
                           alike(ref_wrong, right, harness.VERDICT) + 0.05)
        self.assertGreater(alike(ref_wrong, wrong, harness.VERDICT),
                           alike(ref_right, wrong, harness.VERDICT) + 0.05)
        x, y, w, h = harness.VERDICT
        self.assertGreater(sum(1 for j in range(h) for i in range(w)
                               if right.pixel(x + i, y + j) == YELLOW), 40)

    def test_authorWindowOpensCentredAndCloses(self):
        def steps(d):
            d.program.click(*harness.PICTURE)
            author = d.dialog("Auteur")
            d.settle()
            rect = d.program.window_rect(author)
            main = d.program.window_rect(d.program.window)
            controls = control_rects(d.program, "Auteur", rect[:2])
            view = View(d.program.screenshot(), rect[:2], rect[2:])
            d.program.key("alt+r")
            d.gone("Auteur")
            return view, controls, rect, main

        (_, (ref_view, controls, ref_rect, _)), (_, (view, _, rect, main)) = self.both(steps)
        self.assertEqual(rect[2:], ref_rect[2:])
        self.assertLessEqual(abs(rect[0] + rect[2] // 2 - (main[0] + main[2] // 2)), 4)
        self.assertLessEqual(abs(rect[1] + rect[3] // 2 - (main[1] + main[3] // 2)), 4)
        self.assertSamePicture(ref_view, controls, view, (0, 0) + tuple(rect[2:]))

    def test_helpKeyHandsTheHelpTextToTheTextViewer(self):
        # The program unzipped as from the zip package, with its help text beside it.
        unzipped = tempfile.mkdtemp(prefix="unzipped-", dir=session().tmp)
        archives = [n for n in os.listdir(os.path.dirname(OPTIONS.installer))
                    if n.endswith("-windows-x64.zip")]
        self.assertEqual(len(archives), 1, archives)
        with zipfile.ZipFile(os.path.join(os.path.dirname(OPTIONS.installer),
                                          archives[0])) as archive:
            archive.extractall(unzipped)
        # Everything comes out in one folder, Tarvelio.
        self.assertEqual(os.listdir(unzipped), ["Tarvelio"])
        unzipped = os.path.join(unzipped, "Tarvelio")
        cases = [
            # what, working folder, the help text F1 must hand over
            ("the working folder's", self.workdir(with_help=True), None),
            ("the one beside the program", self.workdir(), unzipped),
        ]
        for what, workdir, help_folder in cases:
            with self.subTest(what):
                program = WineProgram(session(), workdir,
                                      [os.path.join(unzipped, "tarvelio.exe")])
                self.programs.append(("windows", program))
                program.key("F1")
                wait_for("the help request", lambda: len(program.opened()) == 1, timeout=30)
                expected = session().windows_path(
                    os.path.join(help_folder or workdir, "Tarvelio.txt"))
                self.assertEqual(program.opened()[0][0].lower(), expected.lower())
                self.programs.remove(("windows", program))
                program.stop()

    def test_closingTheMainWindowEndsTheProgram(self):
        program = WineProgram(session(), self.workdir(), [OPTIONS.program])
        self.programs.append(("windows", program))
        Driver(self, program).choose_base(["4"])
        wait_for("the main window active",
                 lambda: session().x("getactivewindow").strip() == str(program.window))
        program.key("alt+F4")
        self.assertEqual(program.process.wait(15), 0)
        wait_for("the window to go", lambda: not program.windows("^Tarvelio \\("))


class WindowsInstaller(unittest.TestCase):
    """The installer as a school's technician runs it: silently, for every user (an
    administrator's default) or for the current user alone; then the program as a pupil
    starts it from the Start menu, F1, and the silent uninstallation."""

    UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelio"

    def setUp(self):
        self.program = None

    def tearDown(self):
        if self.program is not None:
            try:
                self.program.save(self.id().rsplit(".", 1)[-1])
            finally:
                self.program.stop()
        session().wine("wineboot", "--end-session", check=False)

    def expand(self, variable):
        return session().wine("cmd", "/c", f"echo %{variable}%").strip()

    def registration(self, hive):
        """The values of the uninstall registration in hive (HKLM or HKCU), or None."""
        out = session().wine("reg", "query", f"{hive}\\{self.UNINSTALL_KEY}", check=False)
        values = {}
        for line in out.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) == 3 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2]
        return values or None

    def drive_c(self):
        """Every file and folder of the prefix's drive C:, temporary folders left out."""
        root = os.path.join(OPTIONS.wineprefix, "drive_c")
        found = set()
        for folder, folders, files in os.walk(root):
            relative = os.path.relpath(folder, root)
            folders[:] = [f for f in folders if f.lower() != "temp"]
            found.update(os.path.join(relative, name) for name in folders + files)
        return found

    def packaged(self):
        """Name and contents of every file of the zip package, beside the installer."""
        folder = os.path.dirname(OPTIONS.installer)
        archives = [n for n in os.listdir(folder) if n.endswith("-windows-x64.zip")]
        self.assertEqual(len(archives), 1, archives)
        with zipfile.ZipFile(os.path.join(folder, archives[0])) as archive:
            # The files are in the zip's one folder, Tarvelio/.
            return {name.split("/", 1)[1]: archive.read(name) for name in archive.namelist()
                    if not name.endswith("/")}

    def test_silentInstallStartsFromTheShortcutFindsTheHelpAndUninstallsCleanly(self):
        cases = [
            # mode, arguments, registry hive, folder the files go to, Start menu folder
            ("all users", ["/S"], "HKLM", r"%ProgramFiles%\Tarvelio", "%ProgramData%"),
            ("current user", ["/S", "/CurrentUser"], "HKCU", r"%LOCALAPPDATA%\Programs\Tarvelio",
             "%APPDATA%"),
        ]
        files = self.packaged()
        for mode, arguments, hive, folder, menu_root in cases:
            with self.subTest(mode):
                self.addCleanup(self.uninstall_leftovers)
                before = self.drive_c()
                folder = self.expand(folder.strip("%").split("%")[0]) + folder.split("%")[-1] \
                    if folder.startswith("%") else folder
                menu = (self.expand(menu_root.strip("%"))
                        + r"\Microsoft\Windows\Start Menu\Programs\Tarvelio.lnk")
                installed = session().unix_path(folder)
                shortcut = session().unix_path(menu)

                session().wine(OPTIONS.installer, *arguments, timeout=300)
                # Exactly the packaged files, and the uninstaller.
                self.assertEqual(sorted(os.listdir(installed)), sorted(list(files) + ["uninstall.exe"]))
                for name, data in files.items():
                    with open(os.path.join(installed, name), "rb") as copy:
                        self.assertEqual(copy.read(), data, name)
                self.assertTrue(os.path.isfile(shortcut), shortcut)
                values = self.registration(hive)
                self.assertIsNotNone(values, f"no registration in {hive}")
                other = "HKCU" if hive == "HKLM" else "HKLM"
                self.assertIsNone(self.registration(other), f"a registration in {other}")
                self.assertEqual(values["DisplayName"], "Tarvelio")
                self.assertEqual(values["InstallLocation"].lower(), folder.lower())
                self.assertIn("/S", values["QuietUninstallString"])

                # Started from its shortcut, from elsewhere: it runs in its own folder, where
                # F1 finds the help text.
                elsewhere = tempfile.mkdtemp(prefix="elsewhere-", dir=session().tmp)
                self.program = WineProgram(session(), elsewhere, [menu], through_shell=True)
                self.program.key("F1")
                wait_for("the help request", lambda: len(self.program.opened()) == 1, timeout=30)
                asked, started_in = self.program.opened()[0]
                self.assertEqual(asked.lower(), (folder + r"\Tarvelio.txt").lower())
                self.assertEqual(started_in.rstrip("\\").lower(), folder.lower())
                wait_for("the main window active", lambda: session().x(
                    "getactivewindow").strip() == str(self.program.window))
                self.program.key("alt+F4")
                wait_for("the program to end", lambda: not self.program.windows("^Tarvelio"))
                self.program = None

                # The quiet uninstallation the registration names removes everything.
                command = values["QuietUninstallString"]
                program, _, rest = command[1:].partition('"')
                session().wine(program, *rest.split(), timeout=120)
                wait_for("the uninstaller to finish", lambda: not os.path.exists(installed),
                         timeout=60)
                run_until_idle()
                self.assertFalse(os.path.exists(shortcut))
                self.assertIsNone(self.registration(hive))
                # Everything else is as before; the folder that holds a user's programs may stay
                # (Windows itself makes it for every user).
                root = os.path.realpath(os.path.join(OPTIONS.wineprefix, "drive_c"))
                shared = os.path.relpath(os.path.dirname(os.path.realpath(installed)), root)
                self.assertEqual(sorted(self.drive_c() - before - {shared}), [])


    def uninstaller(self, command):
        """Starts an uninstall string of the registration; returns its process."""
        program, _, rest = command[1:].partition('"')
        return subprocess.Popen(["wine", program, *rest.split()], env=session().wine_env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)

    def uninstaller_windows(self):
        # Its pages' title ends with a space, its question's does not.
        return session().x("search", "--all", "--onlyvisible", "--name",
                           "^D\u00e9sinstallation de Tarvelio ?$", check=False).split()

    def question(self):
        """The uninstaller's one window (its question, or its pages), when it is active."""
        found = self.uninstaller_windows()
        if len(found) == 1 and session().x("getactivewindow", check=False).strip() == found[0]:
            return found[0]
        return None

    def test_uninstallingWhileTarvelioIsOpenRemovesNothingUntilItIsClosed(self):
        """An uninstallation never leaves a program it can no longer remove: with Tarvelio
        open, the quiet one fails with exit code 2 and the interactive one asks for it to be
        closed, changing nothing until it is."""
        self.addCleanup(self.uninstall_leftovers)
        # The uninstaller's pages need a face, which every Windows has and this prefix has
        # not: with none, Wine's GDI fails as they are drawn and the uninstaller stops there.
        # One face in the Windows fonts folder, for this journey only.
        fonts = os.path.join(OPTIONS.wineprefix, "drive_c", "windows", "Fonts")
        face = os.path.join(fonts, "DejaVuSans.ttf")
        shutil.copyfile(SYSTEM_FACE, face)
        self.addCleanup(os.remove, face)
        before = self.drive_c()
        session().wine(OPTIONS.installer, "/S", timeout=300)
        values = self.registration("HKLM")
        self.assertIsNotNone(values, "no registration in HKLM")
        folder = values["InstallLocation"]
        installed = session().unix_path(folder)
        menu = (self.expand("ProgramData")
                + r"\Microsoft\Windows\Start Menu\Programs\Tarvelio.lnk")
        shortcut = session().unix_path(menu)
        installed_drive = self.drive_c()
        elsewhere = tempfile.mkdtemp(prefix="elsewhere-", dir=session().tmp)
        self.program = WineProgram(session(), elsewhere, [os.path.join(installed, "tarvelio.exe")])

        def unchanged(what):
            self.assertEqual(sorted(self.drive_c() ^ installed_drive), [], what)
            self.assertEqual(self.registration("HKLM"), values, what)
            self.assertTrue(os.path.isfile(shortcut), what)

        # Silently: exit code 2 at once, and everything stays.
        quiet = self.uninstaller(values["QuietUninstallString"])
        self.assertEqual(quiet.wait(120), 2)
        unchanged("after the quiet uninstallation")

        # Interactively: the request to close Tarvelio; "Réessayer" with Tarvelio still open
        # asks again, "Annuler" stops, and nothing has changed.
        asking = self.uninstaller(values["UninstallString"])
        window = wait_for("the request to close Tarvelio", self.question, timeout=60)
        session().x("key", "Return")
        window = wait_for("the request again", lambda: self.question() not in (None, window),
                          timeout=30)
        session().x("key", "Escape")
        wait_for("the uninstaller to stop", lambda: not self.uninstaller_windows(), timeout=30)
        asking.wait(60)
        time.sleep(1)
        unchanged("after Annuler")

        # Once Tarvelio is closed, "Réessayer" goes on: the confirmation, the removal, Fermer.
        asking = self.uninstaller(values["UninstallString"])
        window = wait_for("the request to close Tarvelio", self.question, timeout=60)
        self.program.stop()
        self.program = None
        # Tarvelio's window gone, the window manager may leave the focus elsewhere: back to
        # the question, as the user's click on it would.
        session().x("windowactivate", window, check=False)
        wait_for("the request to close Tarvelio, active again", lambda: self.question() == window,
                 timeout=30)
        session().x("key", "Return")
        wait_for("the confirmation", lambda: self.question() not in (None, window), timeout=60)
        time.sleep(1)
        session().x("key", "Return")
        wait_for("the uninstaller to finish", lambda: not os.path.exists(installed), timeout=60)
        time.sleep(1)
        wait_for("the uninstaller's window", self.question, timeout=30)
        session().x("key", "Return")
        wait_for("the uninstaller to close", lambda: not self.uninstaller_windows(), timeout=30)
        run_until_idle()
        self.assertFalse(os.path.exists(shortcut))
        self.assertIsNone(self.registration("HKLM"))
        root = os.path.realpath(os.path.join(OPTIONS.wineprefix, "drive_c"))
        shared = os.path.relpath(os.path.dirname(os.path.realpath(installed)), root)
        self.assertEqual(sorted(self.drive_c() - before - {shared}), [])

    def uninstall_leftovers(self):
        """After a failed case: the quiet uninstallation of whatever it left registered."""
        for hive in ("HKLM", "HKCU"):
            values = self.registration(hive)
            if values and "QuietUninstallString" in values:
                program, _, rest = values["QuietUninstallString"][1:].partition('"')
                session().wine(program, *rest.split(), timeout=120, check=False)
                run_until_idle()
                session().wine("reg", "delete", f"{hive}\\{self.UNINSTALL_KEY}", "/f",
                               check=False)


def run_until_idle():
    """Waits for every process of the prefix to end (the uninstaller runs from a copy)."""
    harness.run(["wineserver", "--wait"], env=session().wine_env, timeout=120)


if __name__ == "__main__":
    harness.main(sys.modules[__name__], [("--reference", "the Linux tarvelio binary"),
                                         ("--installer", "the NSIS installer")])
