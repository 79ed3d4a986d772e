#!/usr/bin/python3
"""Figures of the web page in headless Chromium, served from 127.0.0.1 by Python's server:

- navigation to the first frame, median of --runs visits each in a fresh profile (nothing
  cached), for Tarvelio and for a bare Qt window built the same way (same Qt, same page);
- the site's sizes: raw, and as sent with Brotli or gzip; what a first visit transfers;
- one command (Alt+A, one added unit) with its repaint: key press to the new bead on screen.

The frame is read from screenshots of a small clip of the page, taken one after the other: the
times carry the time of one capture (printed) as their resolution."""

import argparse
import base64
import io
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-dev-shm-usage", "--force-device-scale-factor=1", "--hide-scrollbars"]
SIZE = (1024, 768)
PURPLE = (128, 0, 128)
YELLOW = (255, 255, 0)


def designed_to_page(point):
    zoom = min(SIZE[0] / 585, SIZE[1] / 446)
    ox = (SIZE[0] - round(585 * zoom)) // 2
    oy = (SIZE[1] - round(446 * zoom)) // 2
    return ox + int(point[0] * zoom + 0.5), oy + int(point[1] * zoom + 0.5)


def serve(folder):
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    process = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1",
                                str(port), "--directory", folder], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    for _ in range(100):
        with socket.socket() as s:
            if s.connect_ex(("127.0.0.1", port)) == 0:
                return process, port
        time.sleep(0.05)
    sys.exit("the server did not start")


def browser():
    profile = tempfile.mkdtemp(prefix="chromium-bench-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in FLAGS + [f"--user-data-dir={profile}"]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": SIZE[0], "height": SIZE[1], "deviceScaleFactor": 1, "mobile": False})
    return driver, profile


def pixel(driver, point):
    """The colour at `point`, from a capture of the 4 x 4 pixels there."""
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": point[0], "y": point[1], "width": 4, "height": 4,
                                  "scale": 1}})
    return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB").getpixel((1, 1))


def first_frame(folder, point, runs):
    """Median ms from navigation to a frame whose colour at `point` is neither the page's
    purple nor a blank page's white, the median time of one capture, and every sample."""
    process, port = serve(folder)
    times, captures = [], []
    try:
        for _ in range(runs + 1):  # the first visit warms the disk cache; it is not counted
            driver, profile = browser()
            try:
                driver.get("about:blank")
                start = time.perf_counter()
                driver.execute_script(
                    f"window.location.href = 'http://127.0.0.1:{port}/index.html'")
                while True:
                    before = time.perf_counter()
                    try:
                        colour = pixel(driver, point)
                    except Exception:  # the page is being replaced
                        colour = PURPLE
                    captures.append(time.perf_counter() - before)
                    if colour not in (PURPLE, (255, 255, 255)):
                        break
                    if time.perf_counter() - start > 60:
                        sys.exit(f"no frame in {folder}")
                times.append((time.perf_counter() - start) * 1000)
            finally:
                driver.quit()
                shutil.rmtree(profile, ignore_errors=True)
    finally:
        process.terminate()
        process.wait()
    return statistics.median(times[1:]), statistics.median(captures) * 1000, times[1:]


def command_with_repaint(folder, runs):
    """Median ms from a key press to its repaint on the screen: Alt+A lights the units' bottom
    bead, Alt+E puts it out again; each press is one sample."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    process, port = serve(folder)
    driver, profile = browser()
    bead = designed_to_page((296 + 12, 248 + 12))
    base_button = designed_to_page((149 + 52, 348 + 12))
    samples = []
    try:
        driver.get(f"http://127.0.0.1:{port}/index.html")
        while pixel(driver, base_button) == PURPLE:
            time.sleep(0.05)
        time.sleep(1.0)
        for n in range(runs):
            key, lit = ("a", True) if n % 2 == 0 else ("e", False)
            start = time.perf_counter()
            ActionChains(driver).key_down(Keys.ALT).send_keys(key).key_up(Keys.ALT).perform()
            while (pixel(driver, bead) == YELLOW) != lit:
                if time.perf_counter() - start > 10:
                    sys.exit("the bead did not change")
            samples.append((time.perf_counter() - start) * 1000)
            time.sleep(0.2)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        process.terminate()
        process.wait()
    return statistics.median(samples)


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


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--site", required=True)
    p.add_argument("--bare", required=True, help="bench_bare_window without .js/.wasm")
    p.add_argument("--runs", type=int, default=9)
    a = p.parse_args()

    bare_site = tempfile.mkdtemp(prefix="bare-site-")
    try:
        for name in os.listdir(a.site):
            if not name.endswith((".br", ".gz")) and name not in ("tarvelio.js", "tarvelio.wasm"):
                shutil.copy(os.path.join(a.site, name), bare_site)
        shutil.copy(a.bare + ".js", os.path.join(bare_site, "tarvelio.js"))
        shutil.copy(a.bare + ".wasm", os.path.join(bare_site, "tarvelio.wasm"))
        plain_site = tempfile.mkdtemp(prefix="site-")
        for name in os.listdir(a.site):
            if not name.endswith((".br", ".gz")):
                shutil.copy(os.path.join(a.site, name), plain_site)
        tarvelio, capture, t_all = first_frame(plain_site, designed_to_page((149 + 52, 348 + 12)),
                                               a.runs)
        bare, bare_capture, b_all = first_frame(bare_site, (SIZE[0] // 2, SIZE[1] // 2), a.runs)
        command = command_with_repaint(plain_site, 12)
    finally:
        shutil.rmtree(bare_site, ignore_errors=True)

    rows, total = sizes(a.site)
    print(f"first frame, Tarvelio: {tarvelio:.0f} ms (median of {a.runs}; runs {sorted(round(t) for t in t_all)})")
    print(f"first frame, bare Qt window: {bare:.0f} ms (median of {a.runs}; runs {sorted(round(t) for t in b_all)})")
    print(f"ratio: {tarvelio / bare:.2f}; one capture takes {capture:.0f} ms")
    print(f"one command (Alt+A) with its repaint: {command:.0f} ms")
    print(f"{'file':28} {'raw':>10} {'brotli':>10} {'gzip':>10}")
    for name, raw, br, gz in rows:
        print(f"{name:28} {raw:10d} {br:10d} {gz:10d}")
    print(f"{'whole site':28} {total['raw']:10d} {total['br']:10d} {total['gz']:10d}")


if __name__ == "__main__":
    main()
