#!/usr/bin/python3
"""Figures of the web page in headless Chromium and in Firefox ESR, served from 127.0.0.1:

- navigation to the first frame: the median of --runs visits, each in a fresh profile (nothing
  cached), for Tarvelio and for a bare Qt window built the same way (same Qt, same page); the
  visits alternate between the two programs and between the engines, so that all meet the same
  load;
- the site's sizes: raw, Brotli and gzip; and, in each engine, what a first visit transfers
  when the server sends the Brotli copies, counted by the server (the service worker's copies
  of the site included);
- in Chromium, one command (Alt+A, one added unit; Alt+E takes it away for the next sample)
  with its repaint.

Firefox runs on an X display of its own (tests/web/engines.py: headless Firefox has no WebGL
here), driven through Marionette; from 127.0.0.1 it asks for Brotli as Chromium does.

The times are taken inside the page with performance.now(), whose origin is the start of the
navigation. The bench builds of the program and of the bare window (bench/first_paint.cpp and
bench/bare_window.cpp, with bench/PaintsToThePage.h) call window.tarvelioBenchPainted at every
paint; RECORDER below, put at the top of the copy's page before any of its own scripts, groups
the paints of one repaint into a frame and closes the frame once it is on the canvas. Qt's
compositor paints the widgets and draws them on the canvas in the same animation-frame callback,
so a frame painted there is done when that turn of the browser's event loop is over; one painted
elsewhere (a button repainted from a key handler) is drawn at the next animation frame. Keys are
real input events sent through the driver; the page notes each key-down's own time stamp. The
driver only reads these records, with a few short scripts a second: its polling is not part of
the times."""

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

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))

SIZE = (1024, 768)
ENGINES = ("chromium", "firefox")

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
    """A fresh profile of one engine (tests/web/engines.py) with its viewport at SIZE: headless
    Chromium, or Firefox on `desktop`."""

    def __init__(self, engine, desktop=None):
        import engines
        if engine == "chromium":
            self.tmp = tempfile.mkdtemp(prefix="chromium-bench-")
            self.engine = engines.Chromium("/usr/bin/chromium", "/usr/bin/chromedriver",
                                           self.tmp, ["--window-size=1024,768"])
        else:
            self.tmp = None
            self.engine = engines.Firefox("/usr/bin/firefox-esr", desktop=desktop)
        self.engine.resize(SIZE)

    def navigate(self, url):
        self.engine.navigate(url)

    def run(self, script):
        return self.engine.execute(script)

    def run_async(self, script):
        return self.engine.execute_async(script, timeout=120)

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
            self.engine.quit()
        finally:
            if self.tmp:
                shutil.rmtree(self.tmp, ignore_errors=True)


def alt_key(browser, key):
    browser.engine.key("alt+" + key)


# --- The figures --------------------------------------------------------------------------------

def first_frame(server, widget, engine, desktop):
    """One visit in a fresh profile: ms from the navigation's start to the first paint, to
    that frame on the canvas, and to the end of the program's download."""
    browser = Browser(engine, desktop)
    try:
        browser.navigate(server.url())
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


def first_frames(tarvelio_site, bare_site, runs, engines, desktop):
    """Visits to the two sites in turn in each engine, one warm-up visit each first (not
    counted); samples[engine][program]."""
    servers = {"tarvelio": Server(tarvelio_site), "bare": Server(bare_site)}
    widget = {"tarvelio": "::BeadPad:boulier", "bare": "QWidget:"}
    samples = {e: {"tarvelio": [], "bare": []} for e in engines}
    try:
        for n in range(runs + 1):
            for engine in engines:
                for name in ("tarvelio", "bare"):
                    before = load()
                    result = first_frame(servers[name], widget[name], engine, desktop)
                    result["load"] = before
                    if n > 0:
                        samples[engine][name].append(result)
    finally:
        for server in servers.values():
            server.stop()
    return samples


def choose_base_ten(browser):
    """Alt+B, "10", Enter: the commands are usable once a base is chosen."""
    count = len(browser.frames())
    alt_key(browser, "b")
    drawn = ("return window.tarvelioBench.frames.slice({}).some(function (f) {{ return "
             "f.widgets.some(function (w) {{ return /{}/.test(w); }}); }})")
    browser.wait("the base dialog", drawn.format(count, "^QLineEdit:"), timeout=30)
    time.sleep(0.3)  # its field's cursor blinks: the page is never still while it is open
    count = len(browser.frames())
    browser.engine.type("10")
    browser.engine.key("Return")
    browser.wait("the base shown", drawn.format(count, ":IndicBase$"), timeout=30)
    browser.wait_quiet()


def commands(site, count):
    """`count` commands, Alt+A and Alt+E in turn, each from a still page. For each: ms from the
    key-down to the first frame after it, to the start of the repaint that shows the beads, and
    to that frame on the canvas."""
    server = Server(site)
    browser = Browser("chromium")
    samples = []
    try:
        browser.navigate(server.url())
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


def first_visit_transfer(site, engine, desktop):
    """Bytes the server sends, with Brotli, for a first visit in a fresh profile: the page, the
    program, and the site's files the service worker keeps, up to the moment the page is
    running and the service worker has kept this version whole (the program among its files,
    handed over by the page rather than downloaded again)."""
    server = Server(site, "br")
    browser = Browser(engine, desktop)
    try:
        browser.navigate(server.url())
        browser.wait("the program to run", "return window.tarvelioState === 'running'")
        browser.run_async("""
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
    given without the suffix) in place of tarvelio.js and tarvelio.wasm, with RECORDER first
    in its page's head, the same way in every engine."""
    folder = tempfile.mkdtemp(prefix="web-bench-site-")
    for name in os.listdir(site):
        if not name.endswith((".br", ".gz")) and name not in ("tarvelio.js", "tarvelio.wasm"):
            shutil.copy(os.path.join(site, name), folder)
    shutil.copy(program + ".js", os.path.join(folder, "tarvelio.js"))
    shutil.copy(program + ".wasm", os.path.join(folder, "tarvelio.wasm"))
    page = os.path.join(folder, "index.html")
    with open(page, encoding="utf-8") as f:
        html = f.read()
    if "<head>" not in html:
        sys.exit("the page has no <head> to put the recorder in")
    with open(page, "w", encoding="utf-8") as f:
        f.write(html.replace("<head>", "<head>\n<script>" + RECORDER + "</script>", 1))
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
    p.add_argument("--engines", default=",".join(ENGINES))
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

    engines = a.engines.split(",")
    if set(engines) - set(ENGINES):
        p.error(f"--engines takes {', '.join(ENGINES)}")
    cores = os.cpu_count()
    print(f"machine: {cores} cores; load average at the start {load()}")
    desktop = None
    if "firefox" in engines:
        import engines as drivers
        desktop = drivers.Desktop()
    tarvelio_site = site_with_program(a.site, a.program)
    bare_site = site_with_program(a.site, a.bare)
    try:
        visits = first_frames(tarvelio_site, bare_site, a.runs, engines, desktop)
        load_after_visits = load()
        command = commands(tarvelio_site, a.commands) if "chromium" in engines else None
        load_after_commands = load()
        # Connections the browser opened ahead and never used carry no request.
        transfers = {e: ([x for x in first_visit_transfer(a.site, e, desktop) if x["path"]],
                         load()) for e in engines}
    finally:
        shutil.rmtree(tarvelio_site, ignore_errors=True)
        shutil.rmtree(bare_site, ignore_errors=True)
        if desktop:
            desktop.stop()

    for engine in engines:
        t, b = visits[engine]["tarvelio"], visits[engine]["bare"]
        print(f"{engine}: navigation to the first frame on the canvas, median of {a.runs} fresh "
              f"visits (load average after them {load_after_visits}):")
        for name, s in (("Tarvelio", t), ("bare Qt window", b)):
            print(f"  {name:15} {median_of(s, 'frame'):6.0f} ms ({spread(s, 'frame')});"
                  f" first paint begun {median_of(s, 'paint'):.0f} ms;"
                  f" program downloaded {median_of(s, 'downloaded'):.0f} ms")
        print(f"  ratio {median_of(t, 'frame') / median_of(b, 'frame'):.2f}; first frames "
              f"painted in an animation frame: {sum(s['inAnimationFrame'] for s in t + b)} of "
              f"{len(t + b)}")
        for name, s in (("Tarvelio", t), ("bare Qt window", b)):
            print(f"  {name}, each visit: "
                  + ", ".join(f"{x['frame']:.0f}" for x in s))
        minute = sorted(float(x["load"].split()[0]) for x in t + b)
        print(f"  load average (1 min) before each visit: {minute[0]:.1f} to {minute[-1]:.1f}")
    if command:
        print(f"chromium: one command with its repaint, median of {a.commands} (Alt+A and Alt+E "
              f"in turn; load average after them {load_after_commands}):")
        print(f"  key-down to the first frame after it (the button shown pressed): "
              f"{median_of(command, 'first_frame'):.1f} ms ({spread(command, 'first_frame')})")
        print(f"  key-down to the beads' repaint begun: "
              f"{median_of(command, 'beads_paint'):.1f} ms ({spread(command, 'beads_paint')}; "
              f"Qt's shortcut shows the button pressed for 100 ms before it clicks)")
        print(f"  key-down to the beads' frame on the canvas: "
              f"{median_of(command, 'beads_frame'):.1f} ms ({spread(command, 'beads_frame')})")
        print(f"  that repaint, from its first paint to its frame on the canvas: "
              f"{median_of(command, 'beads_drawing'):.1f} ms "
              f"({spread(command, 'beads_drawing')})")

    rows, total = sizes(a.site)
    print(f"{'file':28} {'raw':>10} {'brotli':>10} {'gzip':>10}")
    for name, raw, br, gz in rows:
        print(f"{name:28} {raw:10d} {br:10d} {gz:10d}")
    print(f"{'whole site':28} {total['raw']:10d} {total['br']:10d} {total['gz']:10d}")
    for name in sorted(os.listdir(os.path.join(a.site, os.pardir))):
        if name.endswith("-web.zip"):
            print(f"{name:28} {os.path.getsize(os.path.join(a.site, os.pardir, name)):10d}")
    for engine in engines:
        answers, load_at_end = transfers[engine]
        sent = sum(x["bytes"] for x in answers)
        with_br = sum(1 for x in answers if x["encoding"] == "br")
        accepted = sorted({x["accepted"] for x in answers})
        print(f"{engine}: a first visit, served with Brotli (load average {load_at_end}): "
              f"{len(answers)} answers, {with_br} of them Brotli, {sent} bytes sent "
              f"({sent / 1e6:.2f} MB; target 5 MB); the browser accepted {accepted}")
        for x in answers:
            print(f"  {x['path']:28} {x['encoding'] or '-':6} {x['bytes']:10d}")


if __name__ == "__main__":
    main()
