#!/usr/bin/python3
"""Figures of the web page in headless Chromium, served from 127.0.0.1:

- navigation to the first frame: the median of --runs visits, each in a fresh profile (nothing
  cached), for Tarvelio and for a bare Qt window built the same way (same Qt, same page); the
  visits of the two alternate, so that both meet the same load;
- the site's sizes: raw, Brotli and gzip; and what a first visit transfers when the server
  sends the Brotli copies, counted by the server (the service worker's copies of the site
  included);
- one command (Alt+A, one added unit; Alt+E takes it away for the next sample) with its repaint.

The times are taken inside the page with performance.now(), whose origin is the start of the
navigation. The bench builds of the program and of the bare window (bench/first_paint.cpp and
bench/bare_window.cpp, with bench/PaintsToThePage.h) call window.tarvelioBenchPainted at every
paint; RECORDER below, put into the page before any of its own scripts, groups the paints of one
repaint into a frame and closes the frame once it is on the canvas. Qt's compositor paints the
widgets and draws them on the canvas in the same animation-frame callback, so a frame painted
there is done when that turn of the browser's event loop is over; one painted elsewhere (a
button repainted from a key handler) is drawn at the next animation frame. Keys are real input
events sent through the driver; the page notes each key-down's own time stamp. The driver only
reads these records, with a few short scripts a second: its polling is not part of the times."""

import argparse
import http.server
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-dev-shm-usage", "--force-device-scale-factor=1", "--hide-scrollbars",
         "--window-size=1024,768"]
SIZE = (1024, 768)

RECORDER = r"""
(function () {
  "use strict";
  var bench = window.tarvelioBench = { frames: [], keys: [] };
  var pending = null, turns = 0;
  var request = window.requestAnimationFrame.bind(window);
  // Marks the turns of the animation-frame callbacks: what is painted in one is drawn in it.
  window.requestAnimationFrame = function (callback) {
    return request(function (time) {
      turns++;
      try { return callback(time); } finally { turns--; }
    });
  };
  function close() {
    pending.frame = performance.now();
    bench.frames.push(pending);
    pending = null;
  }
  window.tarvelioBenchPainted = function (widget) {
    if (!pending) {
      pending = { paint: performance.now(), widgets: [], inAnimationFrame: turns > 0 };
      if (turns > 0)
        setTimeout(close, 0);
      else
        request(function () { setTimeout(close, 0); });
    }
    pending.lastPaint = performance.now();
    if (pending.widgets.indexOf(widget) < 0)
      pending.widgets.push(widget);
  };
  window.addEventListener("keydown", function (event) {
    bench.keys.push({ key: event.key, alt: event.altKey, trusted: event.isTrusted,
                      time: event.timeStamp });
  }, true);
})();
"""


# --- The server ---------------------------------------------------------------------------------

class CountingWriter:
    """The handler's output, counted."""

    def __init__(self, raw):
        self.raw, self.count = raw, 0

    def write(self, data):
        self.count += len(data)
        return self.raw.write(data)

    def __getattr__(self, name):
        return getattr(self.raw, name)


class Handler(http.server.SimpleHTTPRequestHandler):
    """Python's static server; with --encoding br it sends a file's .br copy, when there is one
    and the browser accepts Brotli, as a server set up as the README shows does. Every answer's
    bytes (headers and body) go to the log, one JSON line each."""

    encoding = None
    log = None

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        copy = path + ".br"
        self.sent_encoding = None
        if (self.encoding == "br" and "br" in accepted and os.path.isfile(path)
                and os.path.isfile(copy)):
            body = open(copy, "rb")
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "br")
            self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            self.sent_encoding = "br"
            return body
        return super().send_head()

    def finish(self):
        super().finish()
        with open(self.log, "a", encoding="utf-8") as log:
            log.write(json.dumps({"path": getattr(self, "path", ""),
                                  "accepted": self.headers.get("Accept-Encoding", "")
                                  if hasattr(self, "headers") else "",
                                  "encoding": getattr(self, "sent_encoding", None),
                                  "bytes": self.wfile.count}) + "\n")

    def log_message(self, *args):
        pass


def serve_forever(folder, port, encoding, log):
    Handler.encoding, Handler.log = encoding, log
    os.chdir(folder)
    http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()


class Server:
    """The server above in a process of its own, on a free port of 127.0.0.1."""

    def __init__(self, folder, encoding=None):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        fd, self.log = tempfile.mkstemp(prefix="web-bench-log-")
        os.close(fd)
        self.process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), "--serve", folder, "--port",
             str(self.port), "--log", self.log] + (["--encoding", encoding] if encoding else []))
        for _ in range(200):
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", self.port)) == 0:
                    return
            time.sleep(0.05)
        sys.exit("the server did not start")

    def url(self):
        return f"http://127.0.0.1:{self.port}/index.html"

    def answers(self):
        with open(self.log, encoding="utf-8") as log:
            return [json.loads(line) for line in log if line.strip()]

    def stop(self):
        self.process.terminate()
        self.process.wait()
        os.unlink(self.log)


# --- The browser --------------------------------------------------------------------------------

class Browser:
    """Headless Chromium in a fresh profile, with the recorder in every page."""

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="chromium-bench-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in FLAGS + [f"--user-data-dir={self.profile}"]:
            options.add_argument(flag)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": SIZE[0], "height": SIZE[1], "deviceScaleFactor": 1, "mobile": False})
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": RECORDER})

    def run(self, script):
        return self.driver.execute_script(script)

    def wait(self, what, script, timeout=120, interval=0.05):
        """Polls `script` until it returns something true; returns it."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = self.run(script)
            if value:
                return value
            time.sleep(interval)
        recorded = self.run("return window.tarvelioBench || null")
        if recorded:
            recorded["frames"] = [(round(f["paint"]), f["widgets"][:6])
                                  for f in recorded["frames"][-8:]]
            recorded["keys"] = recorded["keys"][-8:]
        sys.exit(f"timed out waiting for {what}; the page's last records: {recorded}")

    def frames(self):
        return self.run("return window.tarvelioBench ? window.tarvelioBench.frames : []")

    def wait_quiet(self, quiet=0.5, timeout=30):
        """Waits until no frame has been drawn for `quiet` seconds."""
        end = time.monotonic() + timeout
        count, since = len(self.frames()), time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.05)
            now = len(self.frames())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
        sys.exit("the page kept drawing")

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


def alt_key(browser, key):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    ActionChains(browser.driver).key_down(Keys.ALT).send_keys(key).key_up(Keys.ALT).perform()


# --- The figures --------------------------------------------------------------------------------

def first_frame(server, widget):
    """One visit in a fresh profile: ms from the navigation's start to the first paint, to
    that frame on the canvas, and to the end of the program's download."""
    browser = Browser()
    try:
        browser.driver.get(server.url())
        browser.wait("the first frame",
                     "return window.tarvelioBench && window.tarvelioBench.frames.length",
                     interval=0.2)
        result = browser.run("""
            var f = window.tarvelioBench.frames[0];
            var wasm = performance.getEntriesByType("resource").filter(
                function (e) { return /\\/tarvelio\\.wasm$/.test(e.name); })[0];
            return { paint: f.paint, frame: f.frame, widgets: f.widgets,
                     inAnimationFrame: f.inAnimationFrame,
                     downloaded: wasm ? wasm.responseEnd : null };""")
    finally:
        browser.quit()
    if not any(w.endswith(widget) for w in result["widgets"]):
        sys.exit(f"the first frame did not paint {widget}: {result['widgets']}")
    return result


def first_frames(tarvelio_site, bare_site, runs):
    """Visits to the two sites in turn, one warm-up visit each first (not counted)."""
    servers = {"tarvelio": Server(tarvelio_site), "bare": Server(bare_site)}
    widget = {"tarvelio": "::BeadPad:boulier", "bare": "QWidget:"}
    samples = {"tarvelio": [], "bare": []}
    try:
        for n in range(runs + 1):
            for name in ("tarvelio", "bare"):
                before = load()
                result = first_frame(servers[name], widget[name])
                result["load"] = before
                if n > 0:
                    samples[name].append(result)
    finally:
        for server in servers.values():
            server.stop()
    return samples


def choose_base_ten(browser):
    """Alt+B, "10", Enter: the commands are usable once a base is chosen."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    count = len(browser.frames())
    alt_key(browser, "b")
    drawn = ("return window.tarvelioBench.frames.slice({}).some(function (f) {{ return "
             "f.widgets.some(function (w) {{ return /{}/.test(w); }}); }})")
    browser.wait("the base dialog", drawn.format(count, "^QLineEdit:"), timeout=30)
    time.sleep(0.3)  # its field's cursor blinks: the page is never still while it is open
    count = len(browser.frames())
    ActionChains(browser.driver).send_keys("10").send_keys(Keys.ENTER).perform()
    browser.wait("the base shown", drawn.format(count, ":IndicBase$"), timeout=30)
    browser.wait_quiet()


def commands(site, count):
    """`count` commands, Alt+A and Alt+E in turn, each from a still page. For each: ms from the
    key-down to the first frame after it, to the start of the repaint that shows the beads, and
    to that frame on the canvas."""
    server = Server(site)
    browser = Browser()
    samples = []
    try:
        browser.driver.get(server.url())
        browser.wait("the first frame",
                     "return window.tarvelioBench && window.tarvelioBench.frames.length")
        browser.wait_quiet(1.0)
        choose_base_ten(browser)
        for n in range(count):
            key = "a" if n % 2 == 0 else "e"
            frames = len(browser.frames())
            keys = browser.run("return window.tarvelioBench.keys.length")
            alt_key(browser, key)
            found = browser.wait(
                "the beads' repaint",
                f"""var b = window.tarvelioBench;
                var key = b.keys.slice({keys}).filter(function (k) {{
                    return k.alt && k.key.toLowerCase() === "{key}"; }})[0];
                if (!key) return null;
                var after = b.frames.slice({frames});
                var beads = after.filter(function (f) {{
                    return f.widgets.some(function (w) {{
                        return /::BeadPad:boulier$/.test(w); }}); }})[0];
                if (!beads) return null;
                return {{ key: key, first: after[0], beads: beads }};""", timeout=30)
            browser.wait_quiet(0.3)
            if not found["key"]["trusted"]:
                sys.exit("the key was not a real input event")
            t = found["key"]["time"]
            samples.append({"first_frame": found["first"]["frame"] - t,
                            "beads_paint": found["beads"]["paint"] - t,
                            "beads_frame": found["beads"]["frame"] - t,
                            "beads_drawing": found["beads"]["frame"] - found["beads"]["paint"]})
    finally:
        browser.quit()
        server.stop()
    return samples


def first_visit_transfer(site):
    """Bytes the server sends, with Brotli, for a first visit in a fresh profile: the page, the
    program, and the site's files the service worker keeps, up to the moment the page is
    running and the service worker has kept this version whole (the program among its files,
    handed over by the page rather than downloaded again)."""
    server = Server(site, "br")
    browser = Browser()
    try:
        browser.driver.get(server.url())
        browser.wait("the program to run", "return window.tarvelioState === 'running'")
        browser.driver.set_script_timeout(120)
        browser.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(function () {
              (function poll() {
                caches.keys().then(function (names) {
                  return Promise.all(names.filter(function (n) {
                    return n !== "tarvelio-handover";
                  }).map(function (n) {
                    return caches.open(n).then(function (c) { return c.match("tarvelio.wasm"); });
                  }));
                }).then(function (found) {
                  if (found.some(function (r) { return r; })) done(true);
                  else setTimeout(poll, 100);
                });
              })();
            });""")
        time.sleep(1.0)
        answers = server.answers()
    finally:
        browser.quit()
        server.stop()
    return answers


def sizes(folder):
    rows = []
    total = {"raw": 0, "br": 0, "gz": 0}
    for name in sorted(os.listdir(folder)):
        if name.endswith((".br", ".gz")):
            continue
        raw = os.path.getsize(os.path.join(folder, name))
        br = os.path.join(folder, name + ".br")
        gz = os.path.join(folder, name + ".gz")
        br = os.path.getsize(br) if os.path.exists(br) else raw
        gz = os.path.getsize(gz) if os.path.exists(gz) else raw
        rows.append((name, raw, br, gz))
        total["raw"] += raw
        total["br"] += br
        total["gz"] += gz
    return rows, total


def load():
    with open("/proc/loadavg", encoding="ascii") as f:
        return " ".join(f.read().split()[:3])


def site_with_program(site, program):
    """A copy of the site (without the compressed copies) running `program` (.js and .wasm,
    given without the suffix) in place of tarvelio.js and tarvelio.wasm."""
    folder = tempfile.mkdtemp(prefix="web-bench-site-")
    for name in os.listdir(site):
        if not name.endswith((".br", ".gz")) and name not in ("tarvelio.js", "tarvelio.wasm"):
            shutil.copy(os.path.join(site, name), folder)
    shutil.copy(program + ".js", os.path.join(folder, "tarvelio.js"))
    shutil.copy(program + ".wasm", os.path.join(folder, "tarvelio.wasm"))
    return folder


def median_of(samples, key):
    return statistics.median(s[key] for s in samples)


def spread(samples, key):
    values = sorted(s[key] for s in samples)
    return f"{values[0]:.0f} to {values[-1]:.0f}"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--site", help="the built site (build-web/site)")
    p.add_argument("--program", help="bench_first_paint without .js/.wasm")
    p.add_argument("--bare", help="bench_bare_window without .js/.wasm")
    p.add_argument("--runs", type=int, default=9)
    p.add_argument("--commands", type=int, default=20)
    p.add_argument("--serve", help=argparse.SUPPRESS)
    p.add_argument("--port", type=int, help=argparse.SUPPRESS)
    p.add_argument("--log", help=argparse.SUPPRESS)
    p.add_argument("--encoding", help=argparse.SUPPRESS)
    a = p.parse_args()
    if a.serve:
        serve_forever(a.serve, a.port, a.encoding, a.log)
        return
    if not (a.site and a.program and a.bare):
        p.error("--site, --program and --bare are needed")

    cores = os.cpu_count()
    print(f"machine: {cores} cores; load average at the start {load()}")
    tarvelio_site = site_with_program(a.site, a.program)
    bare_site = site_with_program(a.site, a.bare)
    try:
        visits = first_frames(tarvelio_site, bare_site, a.runs)
        load_after_visits = load()
        command = commands(tarvelio_site, a.commands)
        load_after_commands = load()
    finally:
        shutil.rmtree(tarvelio_site, ignore_errors=True)
        shutil.rmtree(bare_site, ignore_errors=True)
    # Connections the browser opened ahead and never used carry no request.
    answers = [x for x in first_visit_transfer(a.site) if x["path"]]
    load_at_end = load()

    t, b = visits["tarvelio"], visits["bare"]
    print(f"navigation to the first frame on the canvas, median of {a.runs} fresh visits "
          f"(load average after them {load_after_visits}):")
    for name, s in (("Tarvelio", t), ("bare Qt window", b)):
        print(f"  {name:15} {median_of(s, 'frame'):6.0f} ms ({spread(s, 'frame')});"
              f" first paint begun {median_of(s, 'paint'):.0f} ms;"
              f" program downloaded {median_of(s, 'downloaded'):.0f} ms")
    print(f"  ratio {median_of(t, 'frame') / median_of(b, 'frame'):.2f}; first frames painted "
          f"in an animation frame: {sum(s['inAnimationFrame'] for s in t + b)} of {len(t + b)}")
    for name, s in (("Tarvelio", t), ("bare Qt window", b)):
        print(f"  {name}, each visit: "
              + ", ".join(f"{x['frame']:.0f}" for x in s))
    minute = sorted(float(x["load"].split()[0]) for x in t + b)
    print(f"  load average (1 min) before each visit: {minute[0]:.1f} to {minute[-1]:.1f}")
    print(f"one command with its repaint, median of {a.commands} (Alt+A and Alt+E in turn; "
          f"load average after them {load_after_commands}):")
    print(f"  key-down to the first frame after it (the button shown pressed): "
          f"{median_of(command, 'first_frame'):.1f} ms ({spread(command, 'first_frame')})")
    print(f"  key-down to the beads' repaint begun: {median_of(command, 'beads_paint'):.1f} ms "
          f"({spread(command, 'beads_paint')}; Qt's shortcut shows the button pressed for "
          f"100 ms before it clicks)")
    print(f"  key-down to the beads' frame on the canvas: "
          f"{median_of(command, 'beads_frame'):.1f} ms ({spread(command, 'beads_frame')})")
    print(f"  that repaint, from its first paint to its frame on the canvas: "
          f"{median_of(command, 'beads_drawing'):.1f} ms ({spread(command, 'beads_drawing')})")

    rows, total = sizes(a.site)
    print(f"{'file':28} {'raw':>10} {'brotli':>10} {'gzip':>10}")
    for name, raw, br, gz in rows:
        print(f"{name:28} {raw:10d} {br:10d} {gz:10d}")
    print(f"{'whole site':28} {total['raw']:10d} {total['br']:10d} {total['gz']:10d}")
    for name in sorted(os.listdir(os.path.join(a.site, os.pardir))):
        if name.endswith("-web.zip"):
            print(f"{name:28} {os.path.getsize(os.path.join(a.site, os.pardir, name)):10d}")
    sent = sum(x["bytes"] for x in answers)
    with_br = sum(1 for x in answers if x["encoding"] == "br")
    accepted = sorted({x["accepted"] for x in answers})
    print(f"a first visit, served with Brotli (load average {load_at_end}): {len(answers)} answers, "
          f"{with_br} of them Brotli, {sent} bytes sent ({sent / 1e6:.2f} MB; target 5 MB); "
          f"the browser accepted {accepted}")
    for x in answers:
        print(f"  {x['path']:28} {x['encoding'] or '-':6} {x['bytes']:10d}")


if __name__ == "__main__":
    main()
