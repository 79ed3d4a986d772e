#!/usr/bin/env python3
"""The real program on a screen with a fractional scale factor, as on a laptop at 125 %, 150 % or
175 %: under a window manager it opens showing its whole designed area, with no scroll bar, and
the author picture in the bottom-right corner is drawn whole; Ctrl+plus then zooms it up to the
largest step whose framed window fits the screen, and no further.

Each factor gets its own X server (Xvfb) and window manager (openbox); the window's native size
is read with xwininfo and its picture with xwd."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import designed

# From the designed layout the Linux build writes (designed.py), set once the options are read:
# the client area, the author picture's place and size, the zoom steps.
CLIENT_W = CLIENT_H = PICTURE = STEPS = None
YELLOW = (255, 255, 0)
SCREEN = (1600, 1200)


def read_xwd(data):
    """Width, height and a pixel reader for a 24/32-bit ZPixmap xwd dump."""
    header_size = int.from_bytes(data[0:4], "big")
    width = int.from_bytes(data[16:20], "big")
    height = int.from_bytes(data[20:24], "big")
    bits_per_pixel = int.from_bytes(data[44:48], "big")
    bytes_per_line = int.from_bytes(data[48:52], "big")
    colormap_entries = int.from_bytes(data[76:80], "big")
    offset = header_size + 12 * colormap_entries
    step = bits_per_pixel // 8

    def pixel(x, y):
        i = offset + y * bytes_per_line + x * step
        b, g, r = data[i], data[i + 1], data[i + 2]
        return (r, g, b)

    return width, height, pixel


class ScaleFactors(unittest.TestCase):
    def run_at(self, factor):
        tmp = tempfile.mkdtemp(prefix="tarvelio-scale-")
        processes = []
        try:
            read_end, write_end = os.pipe()
            processes.append(subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{SCREEN[0]}x{SCREEN[1]}x24",
                 "-nolisten", "tcp"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                display = ":" + pipe.readline().strip()
            env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
            env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(factor),
                       XDG_RUNTIME_DIR=tmp, XDG_CONFIG_HOME=tmp)
            processes.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
            time.sleep(0.5)
            processes.append(subprocess.Popen([OPTIONS.program], cwd=tmp, env=env,
                                              stdin=subprocess.DEVNULL,
                                              stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                    "^Tarvelio"], env=env, capture_output=True, text=True,
                                   timeout=60)
            self.assertEqual(found.returncode, 0, "no Tarvelio window appeared")
            window = found.stdout.split()[0]
            time.sleep(1.0)  # the window manager's last move and the first paint
            info = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True,
                                  text=True, timeout=30).stdout
            size = {line.split(":")[0].strip(): int(line.split(":")[1])
                    for line in info.splitlines()
                    if line.strip().startswith(("Width:", "Height:"))}
            # The whole designed area in native pixels: a native size rounded down by one
            # pixel is what brings the scroll bars.
            self.assertGreaterEqual(size["Width"], CLIENT_W * factor, info)
            self.assertGreaterEqual(size["Height"], CLIENT_H * factor, info)
            dump = subprocess.run(["xwd", "-silent", "-id", window], env=env,
                                  capture_output=True, timeout=30).stdout
            width, height, pixel = read_xwd(dump)
            left, top, w, h = (round(v * factor) for v in PICTURE)
            yellow = [(x, y) for x in range(left, min(left + w, width))
                      for y in range(top, min(top + h, height)) if pixel(x, y) == YELLOW]
            self.assertTrue(yellow, "no monogram in the author picture")
            # The monogram's strokes reach across most of its square: nothing of it is cut.
            xs = [x for x, _ in yellow]
            ys = [y for _, y in yellow]
            self.assertGreater(max(xs) - min(xs), 0.55 * w, f"monogram columns {min(xs)}..{max(xs)}")
            self.assertGreater(max(ys) - min(ys), 0.45 * h, f"monogram rows {min(ys)}..{max(ys)}")
            # No scroll bar along the right and bottom edges: the purple ground reaches them.
            purple = (128, 0, 128)
            self.assertEqual(pixel(width - 3, height // 2), purple)
            self.assertEqual(pixel(width // 4, height - 3), purple)
            self.zoom_up_on_screen(env, window, factor)
        finally:
            for p in reversed(processes):
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
            shutil.rmtree(tmp, ignore_errors=True)

    def zoom_up_on_screen(self, env, window, factor):
        """Ctrl+plus as far as it goes: after each press the framed window stands on the
        screen with no scroll bar, and it stops at the largest step that fits."""
        def x(*args):
            return subprocess.run(list(args), env=env, capture_output=True, text=True,
                                  timeout=30).stdout

        def geometry():
            info = x("xwininfo", "-id", window)
            values = {line.split(":")[0].strip(): int(line.split(":")[1])
                      for line in info.splitlines()
                      if line.strip().startswith(("Absolute upper-left", "Width:", "Height:"))}
            extents = x("xprop", "-id", window, "-notype", "_NET_FRAME_EXTENTS")
            left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
            return (values["Absolute upper-left X"] - left, values["Absolute upper-left Y"] - top,
                    values["Width"] + left + right, values["Height"] + top + bottom,
                    values["Width"], values["Height"])

        screen_w, screen_h = SCREEN
        x("xdotool", "windowactivate", "--sync", window)
        heights = []
        for _ in range(7):
            x("xdotool", "key", "--clearmodifiers", "ctrl+plus")
            time.sleep(0.7)  # the new size, the window manager's move and the paint
            fx, fy, fw, fh, w, h = geometry()
            self.assertTrue(fx >= 0 and fy >= 0 and fx + fw <= screen_w and fy + fh <= screen_h,
                            f"framed window {fx},{fy} {fw}x{fh} on a {screen_w}x{screen_h} screen")
            dump = subprocess.run(["xwd", "-silent", "-id", window], env=env,
                                  capture_output=True, timeout=30).stdout
            width, height, pixel = read_xwd(dump)
            self.assertEqual(pixel(width - 3, height // 2), (128, 0, 128), "a scroll bar")
            self.assertEqual(pixel(width // 4, height - 3), (128, 0, 128), "a scroll bar")
            heights.append(h)
        self.assertGreater(heights[-1], CLIENT_H * factor + 10, "Ctrl+plus did not zoom")
        # Stopped at the largest step: the next one, frame included, is larger than the screen.
        zoom = min(STEPS, key=lambda s: abs(CLIENT_H * s * factor - heights[-1]))
        self.assertEqual(heights[-2], heights[-1], "still growing after seven presses")
        if zoom < STEPS[-1]:
            following = STEPS[STEPS.index(zoom) + 1]
            frame_w, frame_h = fw - w, fh - h
            self.assertTrue(CLIENT_W * following * factor + frame_w > screen_w
                            or CLIENT_H * following * factor + frame_h > screen_h,
                            f"stopped at {zoom} where {following} fits")

    def test_125(self):
        self.run_at(1.25)

    def test_150(self):
        self.run_at(1.5)

    def test_175(self):
        self.run_at(1.75)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--layout", help="the designed layout the Linux build wrote (default: "
                        f"{designed.FILE_NAME} of the program's build)")
    OPTIONS, rest = parser.parse_known_args()
    LAYOUT = designed.Layout(OPTIONS.layout or designed.find(OPTIONS.program))
    CLIENT_W, CLIENT_H = LAYOUT.client
    PICTURE = LAYOUT.rect("Image1")
    STEPS = [step / 100 for step in LAYOUT.zoom_steps]
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
