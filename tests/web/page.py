#!/usr/bin/python3
"""Checks of Tarvelio's web page itself in headless Chromium: what the pupil meets around the
program rather than in it.

- Any pixel ratio: screens of ratio 0.8 and 0.5, and browser zooms from 25 % to 500 % of a
  1024 x 768 window (Chromium's zoom is a ratio with the viewport's CSS size divided by it),
  each read from the page's pixels: the abacus fitted where the zoom puts it, and three units
  added with Alt+A standing as three beads. A pinch zoom magnifies the page and leaves it
  fitted.
- Updates: the site as built, then a second build of it with a changed help text, served by a
  caching server (Cache-Control: max-age=3600 and Last-Modified) and by a no-cache one; online
  the old version runs and says that the new one is ready once it is wholly kept, both caches
  being there; then offline the new one runs and only its cache is left. A second version whose
  program is missing on the server is never installed, and the old one keeps working offline.
- Failures: tarvelio.js failing to load ends in the French message, which stays; a server that
  does not answer the folder's own address still gives offline use, at both addresses.
- Names: in Chromium's accessibility tree the canvas has its French name and no editable field
  is left without one.

The serving, the browser and the picture reading are those of the journeys (journeys.py).

Run: page.py --program build/app/tarvelio --site build-web/site --web-build build-web
     --resources resources --artefacts DIR [--chromium ... --chromedriver ...]
"""

import http.server
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))


# --- The server, run as `page.py --serve FOLDER PORT MODE` in a process of its own -------------

class Handler(http.server.SimpleHTTPRequestHandler):
    """Python's static server (which sends Last-Modified and answers If-Modified-Since) with the
    caching headers of `mode`: "max-age" lets browsers keep every file for an hour, "no-cache"
    makes them ask again each time, "no-folder" answers no folder's address (as a server with
    its directory index switched off)."""

    mode = "no-cache"

    def end_headers(self):
        if self.mode == "max-age":
            self.send_header("Cache-Control", "max-age=3600")
        elif self.mode == "no-cache":
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        if self.mode == "no-folder" and self.path.split("?")[0].endswith("/"):
            self.send_error(404)
            return None
        return super().send_head()

    def log_message(self, *args):
        pass


def serve(folder, port, mode):
    Handler.mode = mode
    os.chdir(folder)
    http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()


if __name__ == "__main__" and sys.argv[1:2] == ["--serve"]:
    serve(sys.argv[2], int(sys.argv[3]), sys.argv[4])
    sys.exit(0)


sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import harness  # noqa: E402
import journeys  # noqa: E402
from harness import BEAD_COLOURS, wait_for  # noqa: E402
from journeys import TEAL, Browser, designed_to_page, first_column, first_row  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

OPTIONS = None  # set by harness.main()

WINDOW = (1024, 768)
UPDATE_READY = ("Une nouvelle version de Tarvelio est prête : elle démarrera à la prochaine "
                "ouverture.")
DOWNLOAD_FAILED = ("Tarvelio n’a pas pu être téléchargé. Vérifiez la connexion, puis "
                   "rechargez la page.")
ANDROID = ("Mozilla/5.0 (Linux; Android 11; moto g power (2022)) AppleWebKit/537.36 "
           "(KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36")
CANVAS_NAME = "Boulier de Tarvelio"


def setUpModule():
    journeys.OPTIONS = OPTIONS
    journeys.setUpModule()


def tearDownModule():
    journeys.tearDownModule()


class Server(journeys.Server):
    """A folder on 127.0.0.1 served with the caching headers of `mode` (Handler above)."""

    def __init__(self, folder, mode):
        super().__init__(folder)
        self.mode = mode

    def start(self):
        self.process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), "--serve", self.folder, str(self.port),
             self.mode], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            stdin=subprocess.DEVNULL)

        def answers():
            with socket.socket() as s:
                return s.connect_ex(("127.0.0.1", self.port)) == 0
        wait_for("the web server", answers)


def site_files(site):
    """The version's name and the files its service worker keeps, as its sw.js lists them."""
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        text = f.read()
    cache = re.search(r'const CACHE = "([^"]+)"', text).group(1)
    files = re.search(r"const FILES = \[(.*?)\];", text, re.S).group(1)
    return cache, sorted(re.findall(r'"([^"]+)"', files))


def second_build(folder):
    """The site built again from the same program with one line added to its help text: a new
    version, as the next release would be."""
    cache = {}
    with open(os.path.join(OPTIONS.web_build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"([A-Za-z_]+):[A-Z]+=(.*)", line.strip())
            if m:
                cache[m.group(1)] = m.group(2)
    help_text = os.path.join(folder, "Tarvelio.txt")
    with open(os.path.join(OPTIONS.resources, "Tarvelio.txt"), encoding="utf-8") as f:
        text = f.read()
    with open(help_text, "w", encoding="utf-8") as f:
        f.write(text + "\nVersion suivante.\n")
    site = os.path.join(folder, "site")
    harness.run([
        "cmake", f"-DSITE={site}", f"-DZIP={os.path.join(folder, 'site.zip')}",
        f"-DVERSION={cache['CMAKE_PROJECT_VERSION']}",
        f"-DPAGE={os.path.join(ROOT, 'resources', 'web')}",
        f"-DICONS={os.path.join(OPTIONS.web_build, 'resources', 'web-icons')}",
        f"-DPROGRAM={os.path.join(OPTIONS.web_build, 'app', 'tarvelio')}",
        f"-DHELP={help_text}", f"-DLICENSE={os.path.join(ROOT, 'LICENSE')}",
        f"-DFONT_LICENSE={cache['TARVELIO_FONT_LICENSE']}",
        f"-DBROTLI={cache['TARVELIO_BROTLI']}", f"-DGZIP={cache['TARVELIO_GZIP']}",
        "-P", os.path.join(ROOT, "resources", "web", "site.cmake")], timeout=120)
    return site


def serve_from(served, site, leave_out=()):
    """Puts `site` (but the files named in `leave_out`) in the served folder, in place of what
    was there."""
    for name in os.listdir(served):
        os.unlink(os.path.join(served, name))
    for name in os.listdir(site):
        if name not in leave_out:
            shutil.copy(os.path.join(site, name), served)


class Page:
    """The page in `browser`, at a viewport of `css` CSS pixels and `ratio` device pixels for
    each: what a window of css x ratio pixels shows at a browser zoom of `ratio`."""

    def __init__(self, browser, css=WINDOW, ratio=1):
        self.browser, self.driver, self.css, self.ratio = browser, browser.driver, css, ratio
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": css[0], "height": css[1], "deviceScaleFactor": ratio, "mobile": False})

    def open(self, url):
        self.driver.get(url)
        return self.wait_running()

    def reload(self):
        self.driver.refresh()
        return self.wait_running()

    def wait_running(self):
        wait_for("the program to run", lambda: self.browser.state() == "running", timeout=60)
        probe = self.device(designed_to_page(harness.BASE_BUTTON, self.css))
        wait_for("the first screen", lambda: self.screenshot().pixel(*probe) != harness.PURPLE,
                 timeout=30)
        return self.screenshot()

    def device(self, point):
        return tuple(int(v * self.ratio) for v in point)

    def screenshot(self):
        return journeys.to_image(self.driver.get_screenshot_as_png())

    def script(self, text):
        self.driver.set_script_timeout(120)
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"(async () => {{ {text} }})().then(done, (e) => done('error: ' + e));")

    def caches(self):
        """Each cache of the site with the files it holds, by name."""
        return self.script("""
            const found = {};
            for (const name of await caches.keys())
              found[name] = (await (await caches.open(name)).keys())
                .map((r) => new URL(r.url).pathname.split('/').pop()).sort();
            return found;""")

    def kept_text(self, cache, name):
        return self.script(f"""
            const r = await (await caches.open({cache!r})).match({name!r});
            return r ? await r.text() : null;""")

    def served_text(self, name):
        """A file as the page's own fetch gets it (the service worker's answer, offline)."""
        return self.script(f"return await (await fetch({name!r})).text();")

    def click(self, point):
        """A click at a designed point of the abacus."""
        x, y = designed_to_page(point, self.css)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y)
        actions.pointer_action.click()
        actions.perform()

    def key(self, combo):
        names = {"Return": Keys.ENTER}
        actions = ActionChains(self.driver)
        if combo.startswith("alt+"):
            actions.key_down(Keys.ALT).send_keys(combo[4:]).key_up(Keys.ALT)
        else:
            actions.send_keys(names.get(combo, combo))
        actions.perform()

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def beads(self, image):
        digits = []
        for p in range(8):
            shown = [image.pixel(*self.device(designed_to_page(harness.bead_centre(p, r),
                                                               self.css))) == BEAD_COLOURS[p]
                     for r in range(1, 10)]
            digits.append(sum(shown) if shown == sorted(shown, reverse=True) else None)
        return digits


def text_of(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class PageChecks(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        os.makedirs(OPTIONS.artefacts, exist_ok=True)
        self.tmp = tempfile.mkdtemp(prefix="page-", dir=journeys.session().tmp)
        self.cleanups = []

    def tearDown(self):
        for cleanup in reversed(self.cleanups):
            cleanup()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def browser(self, flags=()):
        browser = Browser(flags)
        self.cleanups.append(browser.quit)
        return browser

    def server(self, folder, mode):
        server = Server(folder, mode)
        server.start()
        self.cleanups.append(server.stop)
        return server

    def save(self, image, name):
        image.save_png(os.path.join(OPTIONS.artefacts, f"page-{name}.png"))

    # Any pixel ratio.

    def test_drawsAndFitsAtEveryPixelRatioAndZoom(self):
        server = self.server(OPTIONS.site, "no-cache")
        browser = self.browser()
        # The teal bar's top left corner in designed units, from the page at ratio 1.
        page = Page(browser)
        image = page.open(server.url())
        zoom, (ox, oy) = journeys.fitting(WINDOW)
        top = first_row(image, TEAL)
        bar = ((first_column(image, TEAL, top + 2) - ox) / zoom, (top - oy) / zoom)
        face = image.pixel(*designed_to_page(harness.BASE_BUTTON, WINDOW))
        cases = [("screen at ratio 0.8", WINDOW, 0.8), ("screen at ratio 0.5", WINDOW, 0.5)]
        for percent in (25, 50, 67, 80, 90, 110, 150, 200, 500):
            ratio = percent / 100
            cases.append((f"browser zoom {percent} %",
                          (round(WINDOW[0] / ratio), round(WINDOW[1] / ratio)), ratio))
        for what, css, ratio in cases:
            with self.subTest(what):
                page = Page(browser, css, ratio)
                image = page.open(server.url())
                self.save(image, what.replace(" ", "-").replace("%", "percent"))
                for shown, pixels in zip((image.width, image.height), css):
                    self.assertLessEqual(abs(shown - pixels * ratio), 1, (image.width,
                                                                          image.height))
                self.assertEqual(page.beads(image), [0] * 8)
                shown = image.pixel(*page.device(designed_to_page(harness.BASE_BUTTON, css)))
                self.assertLessEqual(max(abs(a - b) for a, b in zip(shown, face)), 3,
                                     (shown, face))
                # Fitted: the bar stands where the fitting zoom of the CSS viewport puts it.
                expected = page.device(designed_to_page(bar, css))
                top = first_row(image, TEAL)
                found = (first_column(image, TEAL, top + 2), top)
                self.assertLessEqual(abs(found[0] - expected[0]), max(2, ratio * 2), found)
                self.assertLessEqual(abs(found[1] - expected[1]), max(2, ratio * 2), found)
                journeys.choose_base(page, 10)
                for units in range(1, 4):
                    page.key("alt+a")
                    wait_for(f"{units} beads", lambda: page.beads(page.screenshot())
                             == [units] + [0] * 7, timeout=30)

    def test_pinchZoomMagnifiesAndKeepsTheFit(self):
        server = self.server(OPTIONS.site, "no-cache")
        page = Page(self.browser())
        before = page.open(server.url())
        canvas = "const c = document.getElementById('screen'); return [c.width, c.height];"
        rendered = page.script(canvas)
        driver = page.driver
        scale = 1.25
        driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": scale})
        wait_for("the pinch zoom", lambda: driver.execute_script(
            "return window.visualViewport.scale") == scale)
        left, top = driver.execute_script(
            "return [window.visualViewport.pageLeft, window.visualViewport.pageTop]")

        def magnified(image):
            """The samples of a grid over the shown part that show the page of before."""
            same = total = 0
            for v in range(8, image.height - 8, 24):
                for u in range(8, image.width - 8, 24):
                    total += 1
                    same += image.pixel(u, v) == before.pixel(int(left + u / scale),
                                                              int(top + v / scale))
            return same / total
        wait_for("the page magnified", lambda: magnified(page.screenshot()) > 0.95, timeout=30)
        x, y = designed_to_page(harness.CONVERT_BUTTON, WINDOW)
        self.assertEqual(page.screenshot().pixel(int(scale * (x - left)), int(scale * (y - top))),
                         before.pixel(x, y))
        self.assertNotEqual(before.pixel(x, y), harness.PURPLE)
        # Still fitted to the page: the canvas keeps its size and the program its drawing.
        self.assertEqual(page.script(canvas), rendered)
        driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 1})
        wait_for("the page as before", lambda: page.screenshot().rgb == before.rgb, timeout=30)

    # Updates.

    def check_update(self, mode, leave_out=()):
        """The site as built, then the second build put in its place on a server of `mode`
        (without the files named in `leave_out`); returns what each visit showed."""
        first = OPTIONS.site
        second = self.next_site
        old, old_files = site_files(first)
        new, new_files = site_files(second)
        self.assertNotEqual(old, new)
        self.assertIn("tarvelio.wasm", new_files)
        served = tempfile.mkdtemp(prefix="served-", dir=self.tmp)
        serve_from(served, first)
        server = self.server(served, mode)
        page = Page(self.browser())
        # The first visit keeps the whole version, the program among them, in one cache.
        page.open(server.url())
        wait_for("the first version kept", lambda: page.caches() == {old: old_files},
                 timeout=60)
        page.reload()
        self.assertEqual(page.driver.execute_script("return window.tarvelioVersion"),
                         old[len("tarvelio-"):])
        # The next version on the server; a visit with the network.
        serve_from(served, second, leave_out)
        page.reload()
        version = page.driver.execute_script("return window.tarvelioVersion")
        self.assertEqual(version, old[len("tarvelio-"):])
        return page, server, old, old_files, new, new_files

    def test_updateRunsTheNewVersionOnceWhollyKept(self):
        self.next_site = second_build(self.tmp)
        for mode in ("max-age", "no-cache"):
            with self.subTest(server=mode):
                page, server, old, old_files, new, new_files = self.check_update(mode)
                wait_for("the new version's notice", lambda: page.driver.execute_script(
                    "const n = document.getElementById('update');"
                    " return n.offsetParent !== null && n.textContent"), timeout=60)
                self.assertEqual(page.driver.execute_script(
                    "return document.getElementById('update').textContent"), UPDATE_READY)
                # The new version whole, its files the server's and not those the browser's
                # HTTP cache holds from the first version; the old one is still kept unless the
                # new one has taken over already.
                kept = page.caches()
                self.assertEqual(kept[new], new_files)
                self.assertLessEqual(set(kept), {old, new})
                # (The byte-order mark of the file is not part of its text.)
                new_help = text_of(os.path.join(self.next_site, "Tarvelio.txt"))
                new_help = new_help.lstrip("\ufeff")
                self.assertEqual(page.kept_text(new, "Tarvelio.txt"), new_help)
                if old in kept:
                    self.assertEqual(kept[old], old_files)
                    self.assertNotEqual(page.kept_text(old, "Tarvelio.txt"), new_help)
                self.save(page.screenshot(), f"update-notice-{mode}")
                # The next start, with the network cut: the new version, and only its cache.
                server.stop()
                image = page.reload()
                self.assertEqual(page.driver.execute_script("return window.tarvelioVersion"),
                                 new[len("tarvelio-"):])
                self.assertEqual(page.beads(image), [0] * 8)
                wait_for("the old cache deleted", lambda: page.caches() == {new: new_files})
                self.assertEqual(page.served_text("Tarvelio.txt"), new_help)
                page.reload()
                self.assertEqual(page.driver.execute_script("return window.tarvelioVersion"),
                                 new[len("tarvelio-"):])
                self.save(page.screenshot(), f"update-offline-{mode}")
                for cleanup in reversed(self.cleanups):
                    cleanup()
                self.cleanups = []

    def test_anUpdateThatCannotBeWhollyKeptLeavesTheOldOne(self):
        self.next_site = second_build(self.tmp)
        page, server, old, old_files, new, _ = self.check_update("no-cache",
                                                                ["tarvelio.wasm"])
        # The new version's installation ends, failed: nothing of it is kept.
        outcome = page.script("""
            const registration = await navigator.serviceWorker.getRegistration();
            let worker = registration.installing;
            if (!worker && !registration.waiting) {
              await registration.update().catch(() => {});
              worker = registration.installing;
            }
            if (!worker)
              return registration.waiting ? 'installed' : 'none';
            return await new Promise((resolve) => {
              const seen = () => { if (worker.state === 'installed' ||
                                       worker.state === 'redundant') resolve(worker.state); };
              worker.addEventListener('statechange', seen);
              seen();
            });""")
        self.assertEqual(outcome, "redundant")
        self.assertEqual(page.caches(), {old: old_files})
        self.assertEqual(page.driver.execute_script(
            "return document.getElementById('update').textContent"), "")
        server.stop()
        image = page.reload()
        self.assertEqual(page.driver.execute_script("return window.tarvelioVersion"),
                         old[len("tarvelio-"):])
        self.assertEqual(page.beads(image), [0] * 8)

    # Failures.

    def test_programScriptFailingEndsInTheMessage(self):
        server = self.server(OPTIONS.site, "no-cache")
        browser = self.browser()
        page = Page(browser)
        page.driver.execute_cdp_cmd("Network.enable", {})
        page.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*tarvelio.js*"]})
        page.driver.get(server.url())
        wait_for("the error message", lambda: browser.state() == "failed", timeout=60)
        # The program's download ends after the failure: the message stays.
        wait_for("the program downloaded", lambda: page.driver.execute_script(
            "return performance.getEntriesByType('resource').some((e) =>"
            " e.name.indexOf('tarvelio.wasm') >= 0 && e.responseEnd > 0)"), timeout=60)
        page.script("await new Promise((r) => setTimeout(r, 0)); return 0;")
        self.assertEqual(page.driver.execute_script(
            "return document.getElementById('message').textContent"), DOWNLOAD_FAILED)
        self.assertEqual(browser.state(), "failed")
        self.save(page.screenshot(), "script-failed")

    def test_offlineWithAServerThatDoesNotAnswerTheFolder(self):
        server = self.server(OPTIONS.site, "no-folder")
        page = Page(self.browser())
        name, files = site_files(OPTIONS.site)
        page.open(server.url())
        wait_for("the site kept", lambda: page.caches() == {name: files}, timeout=60)
        server.stop()
        for address in ("index.html", ""):
            with self.subTest(address=address or "./"):
                page.driver.get(server.url(address))
                self.assertEqual(page.beads(page.wait_running()), [0] * 8)

    # Names.

    def test_canvasAndFieldsHaveFrenchNames(self):
        server = self.server(OPTIONS.site, "no-cache")
        page = Page(self.browser())
        # As on an Android tablet, where Qt would add a text field for the on-screen keyboard.
        page.driver.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": ANDROID,
                                                                 "platform": "Linux armv8l"})
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})
        page.open(server.url())
        tree = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]

        def value(node, key):
            return (node.get(key) or {}).get("value")
        named = [value(n, "name") for n in tree if not n.get("ignored")]
        self.assertIn(CANVAS_NAME, named)
        editable = [n for n in tree if not n.get("ignored") and value(n, "role") in
                    ("textbox", "searchbox", "combobox")]
        for node in editable:
            self.assertTrue(value(node, "name"), node)


if __name__ == "__main__":
    harness.main(sys.modules[__name__], [("--site", "the web site folder"),
                                         ("--web-build", "the web build folder"),
                                         ("--chromium", "the Chromium binary"),
                                         ("--chromedriver", "chromedriver")])
