#!/usr/bin/python3
"""Journeys through Tarvelio as a pupil meets it: the real program in a real X window.

The harness starts its own X server (Xvfb), a D-Bus session bus with the accessibility bus,
and a small window manager (openbox), then starts the program binary and drives it only with
real input events (xdotool). It reads what the pupil sees from outside the process: the
screen's pixels at the designed places (xwd, decoded here) and the accessibility tree
(AT-SPI through pyatspi). Every journey starts a fresh program and ends with a screenshot
saved as a PNG in the artefacts folder.

The same machinery starts a Windows build under Wine (--launcher wine, WineSession and
WineProgram: a fresh Wine prefix, read from pixels only); tests/windows/journeys.py holds those
journeys.

Every designed place is read from designed-layout.json, which the Linux build writes from the
program's own tables (designed.py); --layout names it, else it is found from the Linux program.

Run: harness.py --program build/app/tarvelio --resources resources --artefacts out/
A missing prerequisite is a failure, never a skip.
"""

import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

import designed

OPTIONS = None  # parsed command line, set in main()
SESSION = None  # the shared X/D-Bus/window-manager session, set in setUpModule()

# Designed colours (red, green, blue).
PURPLE = (128, 0, 128)
YELLOW = (255, 255, 0)
AQUA = (0, 255, 255)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
LIME = (0, 255, 0)
FUCHSIA = (255, 0, 255)
SILVER = (192, 192, 192)
BLUE = (0, 0, 255)
BEAD_COLOURS = [YELLOW, AQUA, WHITE, RED, LIME, FUCHSIA, SILVER, BLUE]

SCREEN_W, SCREEN_H = 1024, 768
TIMEOUT = 15.0


def bead_centre(p, r):
    """Centre of the bead of position p (0 = units) and row r (1 = bottom), client coords."""
    return LAYOUT.bead_centre(p, r)


def wait_for(what, probe, timeout=TIMEOUT, interval=0.05):
    """Polls probe() until it returns a true value, which is returned; fails after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Exception as error:  # the tree or a window may be changing under us
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise AssertionError(f"timed out waiting for {what}{detail}")
        time.sleep(interval)


def run(args, env=None, check=True, timeout=TIMEOUT):
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, timeout=timeout)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(args)} failed ({result.returncode}): {result.stderr}")
    return result.stdout


# --- Screenshots ------------------------------------------------------------------------------

class Image:
    """An RGB picture of the screen; pixel((x, y)) gives a (r, g, b) tuple."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, w, h):
        rows = [self.rgb[((y + j) * self.width + x) * 3:((y + j) * self.width + x + w) * 3]
                for j in range(h)]
        return Image(w, h, b"".join(rows))

    def count(self, colour, x, y, w, h):
        return sum(1 for j in range(h) for i in range(w) if self.pixel(x + i, y + j) == colour)

    def save_png(self, path):
        raw = b"".join(b"\x00" + self.rgb[j * self.width * 3:(j + 1) * self.width * 3]
                       for j in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                      + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def decode_xwd(data):
    """Decodes a ZPixmap XWD dump of a TrueColor screen (24 or 32 bits a pixel)."""
    fields = struct.unpack(">25I", data[:100])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask,
     blue_mask, _bits_rgb, _cmap_entries, ncolors) = fields[:20]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise AssertionError(f"unexpected xwd format {pixmap_format}/{bits_per_pixel}")
    offset = header_size + 12 * ncolors
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rgb = bytearray(width * height * 3)
    k = 0
    for y in range(height):
        row = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        if step == 4 and order == "little" and (rs, gs, bs) == (16, 8, 0):
            # Fast path for the usual BGRX layout.
            rgb[k:k + width * 3:3] = row[2::4]
            rgb[k + 1:k + width * 3:3] = row[1::4]
            rgb[k + 2:k + width * 3:3] = row[0::4]
        else:
            for x in range(width):
                v = int.from_bytes(row[x * step:(x + 1) * step], order)
                rgb[k + 3 * x] = (v & red_mask) >> rs
                rgb[k + 3 * x + 1] = (v & green_mask) >> gs
                rgb[k + 3 * x + 2] = (v & blue_mask) >> bs
        k += width * 3
    return Image(width, height, bytes(rgb))


# --- The session: X server, D-Bus, accessibility bus, window manager -------------------------

class Session:
    """An X server of `width` x `height` with its window manager. The first session also starts
    a private D-Bus and the accessibility bus, where the harness reads the tree. A session
    given `shared` (a board's screen beside the first one) is a further X server on the shared
    session's buses, with a home of its own, so that a zoom kept there stays there."""

    def __init__(self, width=None, height=None, shared=None):
        self.tmp = tempfile.mkdtemp(prefix="tarvelio-e2e-")
        self.processes = []
        self.size = (width or SCREEN_W, height or SCREEN_H)
        self.shared = shared
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM",
                     "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                     "KDE_FULL_SESSION", "XAUTHORITY"):
            self.env.pop(name, None)
        self.env["HOME"] = os.path.join(self.tmp, "home")
        self.env["XDG_RUNTIME_DIR"] = os.path.join(self.tmp, "run")
        os.makedirs(self.env["HOME"])
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        if shared:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = shared.env["DBUS_SESSION_BUS_ADDRESS"]

    def spawn(self, args, **kwargs):
        with open(os.path.join(self.tmp, os.path.basename(args[0]) + ".log"), "ab") as log:
            process = subprocess.Popen(args, env=kwargs.pop("env", self.env), stdout=log,
                                       stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                       start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def start(self):
        if not self.shared:
            for tool in ("Xvfb", "xdotool", "xwd", "xwininfo", "xprop", "dbus-daemon",
                         "dbus-send", "openbox"):
                if not shutil.which(tool):
                    raise AssertionError(f"missing prerequisite: {tool}")
            for tool in ("/usr/libexec/at-spi-bus-launcher",):
                if not os.access(tool, os.X_OK):
                    raise AssertionError(f"missing prerequisite: {tool}")

        # X server on the first free display, which it reports on a pipe.
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                    f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise AssertionError("Xvfb did not report a display")
        self.env["DISPLAY"] = ":" + display

        if not self.shared:
            # Private session bus.
            bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                                  "--print-pid=1"], env=self.env, stdout=subprocess.PIPE,
                                 text=True, timeout=TIMEOUT, check=True).stdout.split()
            self.env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
            self.bus_pid = int(bus[1])
            os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                         "XDG_RUNTIME_DIR", "HOME")})
            os.environ.pop("XAUTHORITY", None)

            # Accessibility bus and registry.
            self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
            wait_for("the accessibility bus", lambda: subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env,
                capture_output=True).returncode == 0)

        # Window manager: frames, Alt+F4 and focus as on a desktop.
        self.spawn(["openbox", "--sm-disable"])

        def window_manager_running():
            out = run(["xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                      check=False)
            return "window id" in out

        wait_for(f"the window manager of display {self.env['DISPLAY']}", window_manager_running)

        if not self.shared:
            global pyatspi
            import pyatspi  # noqa: F401  (needs DBUS_SESSION_BUS_ADDRESS set first)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
        try:
            os.kill(self.bus_pid, signal.SIGTERM)
        except (AttributeError, ProcessLookupError):
            pass
        shutil.rmtree(self.tmp, ignore_errors=True)

    def x(self, *args, check=True):
        return run(["xdotool", *args], env=self.env, check=check)

    def screenshot(self):
        data = subprocess.run(["xwd", "-root", "-silent"], env=self.env, stdout=subprocess.PIPE,
                              timeout=TIMEOUT, check=True).stdout
        return decode_xwd(data)


class WineSession(Session):
    """The same session with a Wine prefix of its own (--wineprefix, made afresh), in which the
    recorder (--recorder) opens text files, so that F1's requests can be seen. With
    --fontconfig, Wine sees none of this machine's fonts: the program has only its own."""

    def start(self):
        super().start()
        for tool in ("wine", "wineboot", "wineserver", "winepath"):
            if not shutil.which(tool):
                raise AssertionError(f"missing prerequisite: {tool}")
        self.prefix = OPTIONS.wineprefix
        shutil.rmtree(self.prefix, ignore_errors=True)
        os.makedirs(os.path.dirname(self.prefix), exist_ok=True)
        self.wine_env = dict(self.env)
        self.wine_env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all",
                             WINEDLLOVERRIDES="mscoree,mshtml=")
        if OPTIONS.fontconfig:
            self.wine_env["FONTCONFIG_FILE"] = OPTIONS.fontconfig
        # A new prefix takes a while to set up.
        run(["wineboot", "--init"], env=self.wine_env, timeout=300)
        run(["wineserver", "--wait"], env=self.wine_env, timeout=300)
        recorder_dir = os.path.join(self.tmp, "recorder")
        os.makedirs(recorder_dir)
        recorder = os.path.join(recorder_dir, "recorder.exe")
        shutil.copy(OPTIONS.recorder, recorder)
        self.opened_log = os.path.join(recorder_dir, "opened.log")
        command = f'"{self.windows_path(recorder)}" "%1"'
        for key, value in ((r"HKLM\Software\Classes\.txt", "txtfile"),
                           (r"HKLM\Software\Classes\txtfile\shell\open\command", command)):
            self.wine("reg", "add", key, "/ve", "/d", value, "/f")

    def wine(self, *args, timeout=120, check=True):
        """Runs a Windows program to its end; its output, in the console's code page, is read
        with anything that is not UTF-8 replaced."""
        result = subprocess.run(["wine", *args], env=self.wine_env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout, encoding="utf-8",
                                errors="replace")
        if check and result.returncode != 0:
            raise AssertionError(f"wine {' '.join(args)} failed ({result.returncode}): "
                                 f"{result.stderr}")
        return result.stdout

    def windows_path(self, path):
        return run(["winepath", "-w", path], env=self.wine_env).strip()

    def unix_path(self, path):
        return run(["winepath", "-u", path], env=self.wine_env).strip()

    def stop(self):
        # Ends every process of this prefix, and only those.
        if getattr(self, "prefix", None) and os.path.isdir(self.prefix):
            subprocess.run(["wineserver", "--kill"], env=self.wine_env, timeout=TIMEOUT,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        super().stop()


# --- Accessibility snapshot -----------------------------------------------------------------

class Node:
    def __init__(self, acc, role, name, states, rect):
        self.acc, self.role, self.name, self.states, self.rect = acc, role, name, states, rect

    @property
    def showing(self):
        return "showing" in self.states and "visible" in self.states

    @property
    def enabled(self):
        return "enabled" in self.states and "sensitive" in self.states

    @property
    def focused(self):
        return "focused" in self.states

    def contains(self, x, y):
        rx, ry, rw, rh = self.rect
        return rx <= x < rx + rw and ry <= y < ry + rh

    def __repr__(self):
        return f"<{self.role} {self.name!r} {self.rect} {sorted(self.states)}>"


def walk(acc, depth=0):
    """Yields every accessible below acc (acc included) with its depth."""
    yield acc, depth
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def node_of(acc, origin=(0, 0)):
    states = {pyatspi.stateToString(s) for s in acc.getState().getStates()}
    try:
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        rect = (box.x - origin[0], box.y - origin[1], box.width, box.height)
    except NotImplementedError:
        rect = (0, 0, 0, 0)
    return Node(acc, acc.getRoleName(), acc.name or "", states, rect)


# --- The program under test -----------------------------------------------------------------

class Program:
    """One run of the program in its working directory, with a fake document opener. `program`
    is the binary to start (the one under test unless given)."""

    def __init__(self, session, workdir, program=None, zoom=1.0):
        self.session = session
        self.workdir = workdir
        self.zoom = zoom  # the zoom the window is expected to open at
        self.bin = tempfile.mkdtemp(prefix="bin-", dir=session.tmp)
        self.opened_log = os.path.join(self.bin, "opened.log")
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w") as script:
            script.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.opened_log}"\n')
        os.chmod(opener, 0o755)
        env = dict(session.env)
        env.update(QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", PATH=self.bin + ":" + env.get("PATH", ""))
        self.output = os.path.join(self.bin, "output.log")
        with open(self.output, "wb") as output:
            self.process = subprocess.Popen([program or OPTIONS.program], cwd=workdir, env=env,
                                            stdin=subprocess.DEVNULL, stdout=output,
                                            stderr=subprocess.STDOUT, start_new_session=True)
        self.window = wait_for("the main window", self._find_main_window)
        self.app = wait_for("the program in the accessibility tree", self._find_app)
        self.origin = wait_for("the main window's place", self._client_origin)
        # Settled once the first screen is drawn at the designed places.
        wait_for("the first screen", lambda: self.screenshot().pixel(
            *self.abs(*zoomed(bead_centre(0, 1), zoom))) == PURPLE
            and self.snapshot().label_at(*zoomed(LAYOUT.label_point("NbrDecimal", 6), zoom))
            is not None)

    # Windows.
    def windows(self, name_regex):
        out = self.session.x("search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                             "--name", name_regex, check=False)
        return [int(w) for w in out.split()]

    def _find_main_window(self):
        self._check_alive()
        found = self.windows("^Tarvelio \\(")
        return found[0] if len(found) == 1 else None

    def window_rect(self, window):
        """Absolute place and size of a window's client area."""
        info = run(["xwininfo", "-id", str(window)], env=self.session.env)
        values = {}
        for line in info.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def _client_origin(self):
        x, y, w, h = self.window_rect(self.window)
        return (x, y) if (w, h) == zoomed(LAYOUT.client, self.zoom) and (x, y) != (0, 0) else None

    def frame_rect(self, window):
        """Absolute place and size of a window with the frame the window manager gave it."""
        x, y, w, h = self.window_rect(window)
        out = run(["xprop", "-id", str(window), "-notype", "_NET_FRAME_EXTENTS"],
                  env=self.session.env)
        left, right, top, bottom = (int(v) for v in out.split("=")[1].split(","))
        return (x - left, y - top, w + left + right, h + top + bottom)

    def abs(self, x, y):
        return (self.origin[0] + x, self.origin[1] + y)

    # Accessibility.
    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app if app.childCount > 0 else None
        return None

    def top_levels(self):
        """The program's shown top-level windows, dialogs and message boxes included."""
        self.app.clear_cache()
        found = []
        for i in range(self.app.childCount):
            child = self.app.getChildAtIndex(i)
            if child is not None:
                node = node_of(child)
                if node.showing:
                    found.append(node)
        return found

    def snapshot(self, title=None):
        """Every accessible of a shown top-level window (the main window unless a title is
        given), with places in client coordinates of the main window."""
        self.app.clear_cache()
        for top in self.top_levels():
            if top.name == title or (title is None and top.name.startswith("Tarvelio (")):
                return Snapshot([node_of(a, self.origin) for a, _ in walk(top.acc)])
        raise AssertionError(f"no window {title!r} in the accessibility tree")

    # Input: real events only.
    def click(self, x, y):
        ax, ay = self.abs(x, y)
        self.session.x("mousemove", str(ax), str(ay), "click", "1")

    def key(self, *keys):
        self.session.x("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.session.x("type", "--delay", "20", text)

    # Pixels.
    def screenshot(self):
        return self.session.screenshot()

    def pixel(self, image, x, y):
        return image.pixel(*self.abs(x, y))

    def save(self, name):
        os.makedirs(OPTIONS.artefacts, exist_ok=True)
        self.screenshot().save_png(os.path.join(OPTIONS.artefacts, name + ".png"))

    # Life.
    def _check_alive(self):
        if self.process.poll() is not None:
            with open(self.output, errors="replace") as output:
                raise AssertionError(f"the program ended early ({self.process.returncode}): "
                                     f"{output.read()}")

    def opened(self):
        if not os.path.exists(self.opened_log):
            return []
        with open(self.opened_log) as log:
            return log.read().splitlines()

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait(5)


class WineProgram(Program):
    """One run of a Windows program under Wine in the session's prefix: `command` is what
    `wine` starts, the program itself, or with `through_shell` a document or shortcut that
    Wine's `start` hands to the shell and then returns. Wine does not bridge the Linux
    accessibility bus, so this program is read from its pixels only."""

    def __init__(self, session, workdir, command, through_shell=False):
        self.through_shell = through_shell
        self.session = session
        self.workdir = workdir
        self.zoom = 1.0  # the zoom the window is expected to open at
        self.app = None
        self.bin = tempfile.mkdtemp(prefix="bin-", dir=session.tmp)
        self.output = os.path.join(self.bin, "output.log")
        self.opened_log = session.opened_log
        if os.path.exists(self.opened_log):
            os.remove(self.opened_log)
        with open(self.output, "wb") as output:
            self.process = subprocess.Popen(["wine", *(["start"] if through_shell else []),
                                             *command], cwd=workdir, env=session.wine_env,
                                            stdin=subprocess.DEVNULL, stdout=output,
                                            stderr=subprocess.STDOUT, start_new_session=True)
        self.window = wait_for("the main window", self._find_main_window, timeout=60)
        self.origin = wait_for("the main window's place", self._client_origin)
        wait_for("the first screen", self._first_screen_drawn)

    def windows(self, name_regex):
        # Only one program runs at a time in the session: its windows are found by name.
        out = self.session.x("search", "--all", "--onlyvisible", "--name", name_regex,
                             check=False)
        return [int(w) for w in out.split()]

    def _check_alive(self):
        if not self.through_shell:
            super()._check_alive()

    def stop(self):
        super().stop()
        if self.through_shell and self.windows("^Tarvelio \\("):
            # Started by the shell, the program is no child of ours: ask it to close.
            self.session.x("windowclose", str(self.window), check=False)

    def _first_screen_drawn(self):
        # The bottom bead row is drawn purple and the units counter shows its yellow "0".
        image = self.screenshot()
        return (self.pixel(image, *bead_centre(0, 1)) == PURPLE
                and image.count(YELLOW, *self.abs(COUNTER_LEFT[0], LAYOUT.counter_top), 16, 20)
                > 10)

    def opened(self):
        """The recorder's log: (file asked for, folder the viewer was started in) a request."""
        if not os.path.exists(self.opened_log):
            return []
        with open(self.opened_log, encoding="utf-8") as log:
            return [tuple(line.split("\t")) for line in log.read().splitlines()]

    def snapshot(self, title=None):
        raise AssertionError("no accessibility tree under Wine")


class Snapshot:
    def __init__(self, nodes):
        self.nodes = nodes

    def find(self, role, name):
        return [n for n in self.nodes if n.role == role and n.name == name]

    def one(self, role, name):
        found = self.find(role, name)
        if len(found) != 1:
            raise AssertionError(f"expected one {role} {name!r}, found {found}")
        return found[0]

    def button(self, name):
        return self.one("push button", name)

    def check_box(self, name):
        return self.one("check box", name)

    def label_at(self, x, y):
        """The shown label covering the client point (x, y), or None."""
        found = [n for n in self.nodes if n.role == "label" and n.showing and n.contains(x, y)]
        return found[0] if found else None

    def text_at(self, x, y):
        label = self.label_at(x, y)
        return None if label is None else label.name

    def focused(self):
        return [n for n in self.nodes if n.focused]

    def counters(self):
        """Counter captions by position: the shown label whose left edge is the counter's."""
        texts = []
        for left in COUNTER_LEFT:
            found = [n for n in self.nodes if n.role == "label" and n.showing
                     and n.rect[0] == left and n.rect[1] == LAYOUT.counter_top and n.name]
            texts.append(found[0].name if found else "")
        return texts


# --- Journeys -------------------------------------------------------------------------------

def centre(left, top, width, height):
    return (left + width // 2, top + height // 2)


# The designed layout (designed.Layout) and the places the journeys use, in client coordinates,
# set by use_layout() before any journey runs.
LAYOUT = None
COUNTER_LEFT = None  # left edge of each column counter, by position (units first)
BASE_BUTTON = CONVERT_BUTTON = EXERCISE_BUTTON = ANSWER_BUTTON = ADD_BUTTON = PICTURE = None
DECIMAL_READOUT = DECIMAL_LEGEND = BASE_N_READOUT = BASE_N_LEGEND = None
DECIMAL_COUNTER = BASE_LABEL = VERDICT = None
# The size of the verdict's caption, "Bravo !" in its font.
VERDICT_SIZE = (92, 32)


def use_layout(path):
    """Reads the designed layout at `path` and sets the places above from it."""
    global LAYOUT, COUNTER_LEFT, BASE_BUTTON, CONVERT_BUTTON, EXERCISE_BUTTON, ANSWER_BUTTON
    global ADD_BUTTON, PICTURE, DECIMAL_READOUT, DECIMAL_LEGEND, BASE_N_READOUT, BASE_N_LEGEND
    global DECIMAL_COUNTER, BASE_LABEL, VERDICT
    LAYOUT = designed.Layout(path)
    COUNTER_LEFT = LAYOUT.counter_lefts()
    # The commands' centres.
    BASE_BUTTON = LAYOUT.centre("boutonBase")
    CONVERT_BUTTON = LAYOUT.centre("boutonConvertir")
    EXERCISE_BUTTON = LAYOUT.centre("Button6")
    ANSWER_BUTTON = LAYOUT.centre("Button5")
    ADD_BUTTON = LAYOUT.centre("boutonAjouter")
    PICTURE = LAYOUT.centre("Image1")
    # Points inside the readouts, near the edge each keeps.
    DECIMAL_READOUT = LAYOUT.label_point("NbrDecimal", 8)
    DECIMAL_LEGEND = LAYOUT.label_point("basedix", 8)
    BASE_N_READOUT = LAYOUT.label_point("NbrBaseN", 8)
    BASE_N_LEGEND = LAYOUT.label_point("baseN", 8)
    DECIMAL_COUNTER = LAYOUT.label_point("CptDecimal", 8)
    BASE_LABEL = LAYOUT.label_point("IndicBase", 12)
    VERDICT = LAYOUT.label_corner("Label3") + VERDICT_SIZE
EXERCISE_PROMPT = "Quel est ce nombre ?"


def plain(caption):
    """The caption as the accessibility tree names it: accelerator marks dropped."""
    return caption.replace("&", "")


class Journeys(unittest.TestCase):
    maxDiff = None

    def start(self, workdir=None):
        if workdir is None:
            workdir = tempfile.mkdtemp(prefix="cwd-", dir=SESSION.tmp)
        self.program = Program(SESSION, workdir)
        return self.program

    def tearDown(self):
        program = getattr(self, "program", None)
        if program is not None:
            try:
                program.save(self.id().rsplit(".", 1)[-1])
            finally:
                program.stop()

    # Helpers that read the screen as the pupil sees it.

    def snap(self):
        return self.program.snapshot()

    def wait_text(self, point, text):
        return wait_for(f"{text!r} at {point}",
                        lambda: self.snap().text_at(*point) == text)

    def wait_dialog(self, title):
        """Waits for a shown dialog of the program titled `title` and returns its snapshot."""
        def probe():
            for top in self.program.top_levels():
                if top.name == title and top.role in ("dialog", "alert", "frame"):
                    return self.program.snapshot(title)
            return None
        return wait_for(f"the window {title!r}", probe)

    def wait_no_dialog(self, title):
        wait_for(f"the window {title!r} to close",
                 lambda: all(top.name != title for top in self.program.top_levels()))

    def assertMessageBox(self, text):
        """A message box titled "Tarvelio" shows `text`; it is answered with Return."""
        box = self.wait_dialog("Tarvelio")
        self.assertEqual([n.name for n in box.nodes if n.role == "label" and n.showing], [text])
        self.assertEqual([n.name for n in box.nodes if n.role == "push button"], ["OK"])
        self.assertTrue(self.program.windows("^Tarvelio$"), "no window titled Tarvelio")
        self.program.key("Return")
        self.wait_no_dialog("Tarvelio")

    def answer_input(self, title, prompt, text):
        """Answers the input dialog `title` by typing `text` (None: Escape)."""
        dialog = self.wait_dialog(title)
        self.assertIn(prompt, [n.name for n in dialog.nodes if n.role == "label"])
        field = [n for n in dialog.nodes if n.role in ("text", "entry")]
        self.assertEqual(len(field), 1, dialog.nodes)
        wait_for("the focus in the input field", lambda: any(
            n.focused and n.role in ("text", "entry") for n in self.program.snapshot(title).nodes))
        if text is None:
            self.program.key("Escape")
        else:
            self.program.type(text)
            self.program.key("Return")
        self.wait_no_dialog(title)

    def choose_base(self, answers):
        """Clicks "Choisir la base" and answers the dialog with each text in turn; every answer
        but the last is refused with "Choix impossible !"."""
        self.program.click(*BASE_BUTTON)
        for i, answer in enumerate(answers):
            self.answer_input("Choix de la base", "Choisissez la base (de 2 à 10) :", answer)
            if i < len(answers) - 1:
                self.assertMessageBox("Choix impossible !")

    def bead_digits(self, image):
        """Reads each column's digit from the screen: its coloured beads, which must stand from
        the bottom row up without a gap."""
        digits = []
        for p in range(8):
            shown = [self.program.pixel(image, *bead_centre(p, r)) == BEAD_COLOURS[p]
                     for r in range(1, 10)]
            digit = sum(shown)
            self.assertEqual(shown, [True] * digit + [False] * (9 - digit),
                             f"beads of position {p} do not stand from the bottom")
            for r in range(digit + 1, 10):
                self.assertEqual(self.program.pixel(image, *bead_centre(p, r)), PURPLE)
            digits.append(digit)
        return digits

    @staticmethod
    def numeral(digits):
        return "".join(str(d) for d in reversed(digits)).lstrip("0") or "0"

    def assertButtons(self, snap, enabled, disabled):
        for caption in enabled:
            self.assertTrue(snap.button(plain(caption)).enabled, caption)
        for caption in disabled:
            self.assertFalse(snap.button(plain(caption)).enabled, caption)

    def verdict_yellow(self, image):
        x, y, w, h = VERDICT
        ax, ay = self.program.abs(x, y)
        return image.count(YELLOW, ax, ay, w, h)

    # The journeys.

    def test_firstScreenShowsZeroWithoutBeads(self):
        program = self.start()
        image = program.screenshot()
        for p in range(8):
            for r in range(1, 10):
                self.assertEqual(program.pixel(image, *bead_centre(p, r)), PURPLE, (p, r))
        snap = self.snap()
        self.assertEqual(snap.counters(), ["0"] + [""] * 7)
        self.assertEqual(snap.text_at(*DECIMAL_READOUT), "0")
        self.assertEqual(snap.text_at(*DECIMAL_LEGEND), "base dix")
        self.assertEqual(snap.text_at(*BASE_N_READOUT), "0")
        self.assertEqual(snap.text_at(*BASE_N_LEGEND), "base ?")
        self.assertEqual(snap.text_at(*DECIMAL_COUNTER), "0")
        self.assertEqual(snap.text_at(*BASE_LABEL), "Base ?")
        self.assertButtons(snap, ["Choisir la &base"],
                           ["&Ajouter une unité", "&Enlever une unité", "RA&Z",
                            "&Convertir un nombre", "Cac&her", "E&xercice"])
        for caption in ("Voir le compteur", "Voir le compteur décimal",
                        "Afficher les équivalences"):
            box = snap.check_box(caption)
            self.assertTrue(box.enabled and "checked" in box.states, caption)
        self.assertEqual([n.name for n in snap.focused()], ["Choisir la base"])
        self.assertFalse([n for n in snap.find("label", EXERCISE_PROMPT) if n.showing])
        self.assertEqual(self.verdict_yellow(image), 0)
        # Centred on the desktop, within the frame the window manager adds.
        x, y, w, h = program.window_rect(program.window)
        self.assertLessEqual(abs(x + w // 2 - SCREEN_W // 2), 12)
        self.assertLessEqual(abs(y + h // 2 - SCREEN_H // 2), 20)
        # Tab runs through the usable controls in tab order and comes back.
        order = ["Voir le compteur", "Voir le compteur décimal", "Afficher les équivalences",
                 "Choisir la base"]
        for name in order:
            program.key("Tab")
            wait_for(f"the focus on {name!r}",
                     lambda: [n.name for n in self.snap().focused()] == [name])

    def test_baseTwoAfterRefusedElevenCountsToFourWithCarryRow(self):
        program = self.start()
        self.choose_base(["11", "2"])
        self.wait_text(BASE_LABEL, "Base deux")
        snap = self.snap()
        self.assertEqual(snap.text_at(*BASE_N_LEGEND), "base deux")
        self.assertEqual([n.name for n in snap.focused()], ["Ajouter une unité"])
        self.assertButtons(snap, ["&Ajouter une unité", "RA&Z", "&Convertir un nombre",
                                  "Cac&her", "E&xercice", "Choisir la &base"],
                           ["&Enlever une unité"])
        for n in range(1, 5):
            program.key("alt+a")
            self.wait_text(DECIMAL_READOUT, str(n))
        snap = self.snap()
        self.assertEqual(snap.counters(), ["0", "0", "1"] + [""] * 5)
        self.assertEqual(snap.text_at(*BASE_N_READOUT), "100")
        self.assertEqual(snap.text_at(*DECIMAL_COUNTER), "4")
        self.assertTrue(snap.button("Enlever une unité").enabled)
        # The row for a carry into position 2: "1", white square, "=", "2", aqua square.
        self.assertEqual(snap.text_at(*LAYOUT.count_point(2, 2)), "1")
        self.assertEqual(snap.text_at(*LAYOUT.sign_point(2, 2)), "=")
        self.assertEqual(snap.text_at(*LAYOUT.count_point(1, 2)), "2")
        image = program.screenshot()
        white, aqua = LAYOUT.square(2, 2), LAYOUT.square(1, 2)
        ax, ay = program.abs(white[0] + 1, white[1] + 1)
        self.assertEqual(image.count(WHITE, ax, ay, 7, 7), 49, f"white square at {white}")
        ax, ay = program.abs(aqua[0] + 1, aqua[1] + 1)
        self.assertEqual(image.count(AQUA, ax, ay, 7, 7), 49, f"aqua square at {aqua}")
        self.assertEqual(program.pixel(image, *white), (0, 0, 0), "outline of the square")
        self.assertEqual(self.bead_digits(image), [0, 0, 1, 0, 0, 0, 0, 0])
        self.assertEqual(program.pixel(image, *bead_centre(2, 1)), WHITE)
        # The next unit hides the row.
        program.key("alt+a")
        self.wait_text(DECIMAL_READOUT, "5")
        self.assertIsNone(self.snap().text_at(*LAYOUT.count_point(1, 2)))
        image = program.screenshot()
        ax, ay = program.abs(aqua[0] + 1, aqua[1] + 1)
        self.assertEqual(image.count(AQUA, ax, ay, 7, 7), 0)

    def test_largestNumberInBaseTenShowsAllBeadsThenAddingIsRefused(self):
        program = self.start()
        self.choose_base([None])  # Escape keeps the default, 10
        self.wait_text(BASE_LABEL, "Base dix")
        program.click(*CONVERT_BUTTON)
        self.answer_input("Saisie d'un nombre",
                          "Entrez un nombre à convertir (de 0 à 99999999) :", "99999999")
        self.wait_text(DECIMAL_READOUT, "99999999")
        snap = self.snap()
        self.assertEqual(snap.counters(), ["9"] * 8)
        self.assertEqual(snap.text_at(*BASE_N_READOUT), "99999999")
        self.assertEqual(snap.text_at(*DECIMAL_COUNTER), "99999999")
        self.assertEqual([n.name for n in snap.focused()], ["Ajouter une unité"])
        image = program.screenshot()
        for p in range(8):
            for r in range(1, 10):
                self.assertEqual(program.pixel(image, *bead_centre(p, r)), BEAD_COLOURS[p],
                                 (p, r))
            left, top, size, _ = LAYOUT.bead_place(p, 1)
            self.assertEqual(program.pixel(image, left, top), (0, 0, 0), "bead outline")
            self.assertEqual(program.pixel(image, left + size, top + size // 2), PURPLE,
                             "column gap")
        program.key("alt+a")
        self.assertMessageBox("Impossible d'ajouter une unité !")
        wait_for("the focus on Cacher",
                 lambda: [n.name for n in self.snap().focused()] == ["Cacher"])
        snap = self.snap()
        self.assertFalse(snap.button("Ajouter une unité").enabled)
        self.assertEqual(snap.text_at(*DECIMAL_READOUT), "99999999")
        self.assertEqual(snap.counters(), ["9"] * 8)
        self.assertEqual(self.bead_digits(program.screenshot()), [9] * 8)

    def test_exerciseAnsweredRightThenWrong(self):
        program = self.start()
        self.choose_base(["3"])
        self.wait_text(BASE_LABEL, "Base trois")
        program.click(*EXERCISE_BUTTON)
        wait_for("the exercise row", lambda: any(
            n.showing for n in self.snap().find("label", EXERCISE_PROMPT)))
        snap = self.snap()
        self.assertEqual(snap.counters(), [""] * 8, "counters hidden during the exercise")
        for point in (DECIMAL_READOUT, BASE_N_READOUT, DECIMAL_COUNTER, BASE_N_LEGEND):
            self.assertIsNone(snap.text_at(*point), point)
        self.assertEqual(snap.text_at(*BASE_LABEL), "Base trois")
        markers = [snap.text_at(*point) for point in LAYOUT.marker_points()]
        self.assertEqual(markers, list("abcdefgh"))
        focused = snap.focused()
        self.assertEqual([n.role for n in focused], ["text"], focused)
        self.assertButtons(snap, ["E&xercice", "&Voir la réponse"],
                           ["&Ajouter une unité", "Choisir la &base", "&Convertir un nombre"])

        # Right: the numeral read from the beads, as the pupil reads it.
        digits = self.bead_digits(program.screenshot())
        self.assertTrue(all(d < 3 for d in digits), digits)
        answer = self.numeral(digits)
        self.assertNotEqual(answer, "0")
        program.type(answer)
        program.key("Return")
        self.wait_text((VERDICT[0] + 10, VERDICT[1] + 16), "Bravo !")
        snap = self.snap()
        self.assertEqual(snap.counters(),
                         [str(d) if i < len(answer) else "" for i, d in enumerate(digits)])
        self.assertEqual([n.name for n in snap.focused()], ["Exercice"])
        self.assertGreater(self.verdict_yellow(program.screenshot()), 40)

        # Wrong: a new exercise (Alt+X), another numeral, answered with the mouse.
        program.key("alt+x")
        wait_for("the verdict to go", lambda: self.snap().text_at(VERDICT[0] + 10,
                                                                 VERDICT[1] + 16) is None)
        image = program.screenshot()
        self.assertEqual(self.verdict_yellow(image), 0)
        digits = self.bead_digits(image)
        wrong = str(int(self.numeral(digits)) + 1)
        program.type(wrong)
        program.click(*ANSWER_BUTTON)
        self.wait_text((VERDICT[0] + 10, VERDICT[1] + 16), "Perdu !")
        self.assertGreater(self.verdict_yellow(program.screenshot()), 40)
        self.assertEqual(self.snap().counters()[0], str(digits[0]))

    def test_helpKeyHandsTheHelpTextToTheDesktop(self):
        workdir = tempfile.mkdtemp(prefix="with-help-", dir=SESSION.tmp)
        source = os.path.join(OPTIONS.resources, "Tarvelio.txt")
        if os.path.exists(source):
            shutil.copy(source, workdir)
        else:  # resources given without the help text: any text file stands for it
            with open(os.path.join(workdir, "Tarvelio.txt"), "w") as text:
                text.write("Aide de Tarvelio\n")
        program = self.start(workdir)
        expected = os.path.join(os.path.realpath(workdir), "Tarvelio.txt")
        program.key("F1")
        wait_for("the help request", lambda: len(program.opened()) == 1)
        self.assertEqual(opened_path(program.opened()[0]), expected)
        # From the answer field during an exercise as well.
        self.choose_base([None])
        program.key("alt+x")
        wait_for("the exercise row", lambda: any(
            n.showing for n in self.snap().find("label", EXERCISE_PROMPT)))
        program.key("F1")
        wait_for("a second help request", lambda: len(program.opened()) == 2)
        self.assertEqual(opened_path(program.opened()[1]), expected)
        self.assertEqual([n.role for n in self.snap().focused()], ["text"])

    def test_helpWithoutTheTextShowsNothingAndKeepsTheState(self):
        # An empty working folder, and no help text installed beside the program: F1 hands
        # nothing to the desktop.
        program = self.start()
        self.choose_base(["7"])
        self.wait_text(BASE_LABEL, "Base sept")
        for n in range(1, 9):
            program.key("alt+a")
            self.wait_text(DECIMAL_READOUT, str(n))
        before = self.snap()
        image_before = program.screenshot()
        program.key("F1")
        time.sleep(1.0)  # room for a request or a window that must not come
        self.assertEqual(program.opened(), [], "no request to the desktop")
        self.assertEqual([t.name for t in program.top_levels()],
                         [before.nodes[0].name], "no window of the program's own")
        self.assertEqual(len(program.windows(".*")), 1)
        after = self.snap()
        self.assertEqual(after.counters(), ["1", "1"] + [""] * 6)
        self.assertEqual(after.text_at(*BASE_N_READOUT), "11")
        self.assertEqual([n.name for n in after.focused()], [n.name for n in before.focused()])
        self.assertEqual(self.bead_digits(program.screenshot()),
                         self.bead_digits(image_before))
        # The program goes on at once.
        program.key("F1")
        program.key("alt+a")
        self.wait_text(DECIMAL_READOUT, "9")
        self.assertEqual(program.opened(), [])

    CARRY_IN_BASE_TWO = ("Base deux : 2 s'écrit 10. Équivalence : 1 perle en deuxième "
                         "position vaut 2 perles aux unités.")

    def carry_then_bravo(self, announced, column_focused, bead_told):
        """Base 2, the bead area reached with Shift+Tab, two beads from the keyboard (the second
        carries), then a number built by hand and judged with Enter. `announced()` gives the
        sentences a screen reader has had announced so far, `column_focused(name)` whether it
        has had the column item `name` focused, and `bead_told(count)` whether it has had
        `count` bead changes told."""
        program = self.start()
        self.choose_base(["2"])
        self.wait_text(BASE_LABEL, "Base deux")
        wait_for("the base announced", lambda: "Base deux : 0 s'écrit 0." in announced())
        # From "Ajouter une unité" back to the bead area, whose chosen column takes the focus.
        program.key("shift+Tab")
        wait_for("the units column focused", lambda: column_focused("unités : aucune perle"))
        focused = self.snap().focused()
        self.assertEqual([(n.role, n.name) for n in focused],
                         [("list", "Boulier, unités : aucune perle"),
                          ("list item", "unités : aucune perle")])
        self.assertIn("selected", focused[1].states)
        program.key("plus")
        wait_for("one bead announced", lambda: "Base deux : 1 s'écrit 1." in announced())
        program.key("plus")
        wait_for("the carry announced", lambda: self.CARRY_IN_BASE_TWO in announced())

        # A number to build, heard as its question, built by hand and judged with Enter.
        program.key("alt+n")
        question = wait_for("the number to build", lambda: next(
            (text for text in announced() if text.startswith("Construire ce nombre : ")), None))
        asked = int(question[len("Construire ce nombre : "):].split(".")[0].replace("\u00a0", ""))
        wait_for("the focus on the bead area",
                 lambda: [n.role for n in self.snap().focused()] == ["list", "list item"])
        for _ in range(7):
            program.key("Right")
        told = 0
        for p in range(8):
            if (asked >> p) & 1:
                program.key("plus")
                told += 1
                wait_for(f"the bead of position {p} told", lambda: bead_told(told))
            program.key("Left")
        program.key("Return")
        wait_for("Bravo !", lambda: any(text.startswith("Bravo ! ") for text in announced()))
        wait_for("the verdict on screen", lambda: any(
            n.showing for n in self.snap().find("label", "Bravo !")))

    def test_screenReaderEventsOfAKeyboardCarryAndBravo(self):
        """What Orca listens to arrives on the accessibility bus: the bead area's column focused
        and its value changed from the keyboard, and each announcement as a notification shown,
        named by its French sentence."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        heard = []

        def listen(event):
            try:
                heard.append((event.type, event.source.getRoleName(), event.source.name,
                              event.detail1))
            except Exception as error:  # a source gone meanwhile
                heard.append((event.type, None, repr(error), event.detail1))

        def of(kind, role):
            while context.iteration(False):
                pass
            return [(name, detail) for k, r, name, detail in heard if k == kind and r == role]

        def announced():
            return [name for name, shown in of("object:state-changed:showing", "notification")
                    if shown == 1]

        def column_focused(name):
            return (name, 1) in of("object:state-changed:focused", "list item")

        def bead_told(count):
            values = [name for name, _ in of("object:property-change:accessible-value",
                                             "list item") if name.endswith(": 1 perle")]
            # Before the exercise: the carry's two columns, "1 perle" twice (the first bead,
            # then the second position).
            return len(values) >= 2 + count

        events = ("object:state-changed:showing", "object:state-changed:focused",
                  "object:property-change:accessible-value")
        pyatspi.Registry.registerEventListener(listen, *events)
        try:
            self.carry_then_bravo(announced, column_focused, bead_told)
            values = [name for name, _ in of("object:property-change:accessible-value",
                                             "list item")]
            self.assertEqual(values[:3], ["unités : 1 perle", "unités : aucune perle",
                                          "deuxième position : 1 perle"])
        finally:
            pyatspi.Registry.deregisterEventListener(listen, *events)

    def test_orcaSpeaksAKeyboardCarryAndBravo(self):
        """Debian's Orca, running with no speech dispatcher (it writes what it would say to its
        debug file), speaks the bead area and its column as they take the focus, the carry's
        sentence and "Bravo !"."""
        log = os.path.join(SESSION.tmp, "orca-debug.out")
        shim = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca-shim")
        prefs = os.path.join(SESSION.tmp, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        orca = SESSION.spawn(["orca", "--replace", "-u", prefs, "--debug-file", log],
                             env=dict(SESSION.env, PYTHONPATH=shim, TARVELIO_ORCA_LOG=log))
        try:
            def spoken():
                """What Orca has said: its lines "SPEECH OUTPUT: 'text'{voice}"."""
                if not os.path.exists(log):
                    return []
                with open(log, encoding="utf-8", errors="replace") as lines:
                    said = [re.match(r"(.*)' ?\{.*\}$", line.rstrip("\n").split(
                        "SPEECH OUTPUT: '", 1)[1]) for line in lines if "SPEECH OUTPUT: '" in line]
                return [match.group(1) for match in said if match]

            wait_for("Orca to start", lambda: "Screen reader on." in spoken(), timeout=60)

            def announced():
                return [text[len("notification "):] for text in spoken()
                        if text.startswith("notification ")]

            def column_focused(name):
                return name + "." in spoken()

            def bead_told(count):
                return len([text for text in announced()
                            if text.startswith("Construire ce nombre : ")]) >= count + 1

            self.carry_then_bravo(announced, column_focused, bead_told)
            self.assertIn("Boulier, unités : aucune perle.", spoken())
            self.assertIn(self.CARRY_IN_BASE_TWO, announced())
        finally:
            if orca.poll() is None:
                os.killpg(orca.pid, signal.SIGTERM)
                try:
                    orca.wait(30)
                except subprocess.TimeoutExpired:
                    os.killpg(orca.pid, signal.SIGKILL)

    def wait_author(self):
        """Waits for the one shown author window and returns its X window."""
        found = wait_for("the author window", lambda: self.program.windows("^Auteur$"))
        self.assertEqual(len(found), 1, "one author window")
        return found[0]

    def test_authorWindowOpensMovesClosesAndReopensWhereLeft(self):
        program = self.start()
        program.click(*PICTURE)
        author = self.wait_author()
        main_rect = program.window_rect(program.window)
        rect = wait_for("the author window's place", lambda: program.window_rect(author)
                        if program.window_rect(author)[:2] != (0, 0) else None)
        self.assertLessEqual(abs(rect[0] + rect[2] // 2 - (main_rect[0] + main_rect[2] // 2)), 4)
        self.assertLessEqual(abs(rect[1] + rect[3] // 2 - (main_rect[1] + main_rect[3] // 2)), 4)
        snap = wait_for("the author window's controls", lambda: program.snapshot("Auteur"))
        self.assertEqual(snap.one("label", "©").showing, True)
        wait_for("the focus on Retour", lambda: [n.name for n in program.snapshot("Auteur")
                                                 .focused()] == ["Retour"])
        # F1 in the author window does nothing.
        program.key("F1")
        time.sleep(0.5)
        self.assertEqual(program.opened(), [])

        SESSION.x("windowmove", "--sync", str(author), "40", "60")
        moved = wait_for("the author window to move", lambda: program.window_rect(author)
                         if program.window_rect(author)[:2] != rect[:2] else None)
        # Closed by the window manager (Alt+F4), then shown again where it was left.
        wait_for("the author window active",
                 lambda: SESSION.x("getactivewindow").strip() == str(author))
        program.key("alt+F4")
        wait_for("the author window to hide", lambda: not program.windows("^Auteur$"))
        self.assertIsNone(program.process.poll(), "closing the author window ends nothing")
        program.click(*PICTURE)
        author = self.wait_author()
        wait_for("the same place", lambda: program.window_rect(author) == moved)
        # A second click shows no second window; Retour (Alt+R) hides it.
        program.click(*PICTURE)
        time.sleep(0.3)
        self.assertEqual(len(program.windows("^Auteur$")), 1)
        wait_for("the author window active",
                 lambda: SESSION.x("getactivewindow").strip() == str(author))
        program.key("alt+r")
        wait_for("the author window to hide", lambda: not program.windows("^Auteur$"))
        # Return and keypad Enter on the focused Retour hide it as well.
        for key in ("Return", "KP_Enter"):
            program.click(*PICTURE)
            author = self.wait_author()
            wait_for("the author window active",
                     lambda: SESSION.x("getactivewindow").strip() == str(author))
            wait_for("the focus on Retour", lambda: [n.name for n in program.snapshot("Auteur")
                                                     .focused()] == ["Retour"])
            program.key(key)
            wait_for(f"the author window to hide on {key}",
                     lambda: not program.windows("^Auteur$"))
        program.click(*PICTURE)
        author = self.wait_author()
        wait_for("the same place", lambda: program.window_rect(author) == moved)
        # Closing the main window while the author window is shown ends the program.
        program.save("test_authorWindow_beforeClosing")
        program.click(500, 250)
        wait_for("the main window active",
                 lambda: SESSION.x("getactivewindow").strip() == str(program.window))
        program.key("alt+F4")
        self.assertEqual(program.process.wait(5), 0)

    def test_closingTheMainWindowEndsTheProgram(self):
        program = self.start()
        self.choose_base(["4"])
        self.wait_text(BASE_LABEL, "Base quatre")
        wait_for("the main window active",
                 lambda: SESSION.x("getactivewindow").strip() == str(program.window))
        program.key("alt+F4")
        self.assertEqual(program.process.wait(5), 0)


    # The classroom board: a 1920 x 1080 screen, full screen and the zoom keys.

    def start_board(self, width=1920, height=1080):
        """A screen of its own, the size of a classroom board, stopped when the test ends."""
        board = Session(width, height, shared=SESSION)
        try:
            board.start()
        except BaseException:
            board.stop()
            raise
        self.addCleanup(board.stop)
        return board

    def start_on_board(self, width=1920, height=1080):
        """Starts the program on a screen of its own, the size of a classroom board."""
        board = self.start_board(width, height)
        self.program = Program(board, tempfile.mkdtemp(prefix="cwd-", dir=board.tmp))
        return self.program

    def board_bead_digits(self, image, zoom):
        """The beads read at their zoomed places, as bead_digits reads them at 100 %."""
        digits = []
        for p in range(8):
            shown = [self.program.pixel(image, *zoomed(bead_centre(p, r), zoom))
                     == BEAD_COLOURS[p] for r in range(1, 10)]
            digit = sum(shown)
            self.assertEqual(shown, [True] * digit + [False] * (9 - digit),
                             f"beads of position {p} do not stand from the bottom")
            for r in range(digit + 1, 10):
                self.assertEqual(self.program.pixel(image, *zoomed(bead_centre(p, r), zoom)),
                                 PURPLE)
            digits.append(digit)
        return digits

    def assertSquare(self, image, left, top, colour, zoom):
        """A 9 x 9 square of the equivalence row, zoomed, filled with `colour` inside its
        outline."""
        x, y, w, h = zoomed_rect((left + 1, top + 1, 7, 7), zoom)
        ax, ay = self.program.abs(x + 1, y + 1)
        self.assertEqual(image.count(colour, ax, ay, w - 2, h - 2), (w - 2) * (h - 2),
                         f"square at ({left}, {top}) in {colour}")

    def test_fullScreenOnTheBoardCountsConvertsAndAnswers(self):
        program = self.start_on_board()
        width, height = program.session.size
        normal = program.window_rect(program.window)
        program.key("F11")
        wait_for("the window to fill the screen",
                 lambda: program.window_rect(program.window) == (0, 0, width, height))
        # The largest zoom that fits, the client area centred on purple: found from the teal
        # band, outlined, that spans the client area's width.
        zoom = min(width / LAYOUT.client[0], height / LAYOUT.client[1])
        client = zoomed(LAYOUT.client, zoom)
        band_top = zoomed(LAYOUT.rect("Shape1")[:2], zoom)[1]

        def band():
            image = program.screenshot()
            column = [image.pixel(width // 2, y) for y in range(height)]
            drawn = [y for y, colour in enumerate(column) if colour != PURPLE]
            if not drawn or column[drawn[0] + 3] != TEAL:
                return None
            row = [image.pixel(x, drawn[0] + 3) for x in range(width)]
            return [x for x, colour in enumerate(row) if colour != PURPLE], drawn[0]

        across, top = wait_for("the teal band", band)
        program.origin = (across[0], top - band_top)
        self.assertEqual(across, list(range(across[0], across[0] + client[0])))
        self.assertLessEqual(abs(program.origin[0] - (width - client[0]) / 2), 1)
        self.assertLessEqual(abs(program.origin[1] - (height - client[1]) / 2), 1)
        snap = self.snap()
        self.assertEqual(snap.button("Choisir la base").rect,
                         zoomed_rect(LAYOUT.rect("boutonBase"), zoom))

        # Base two, counted with the zoomed button up to a carry.
        program.click(*zoomed(BASE_BUTTON, zoom))
        self.answer_input("Choix de la base", "Choisissez la base (de 2 à 10) :", "2")
        self.wait_text(zoomed(BASE_LABEL, zoom), "Base deux")
        for n in range(1, 5):
            program.click(*zoomed(ADD_BUTTON, zoom))
            self.wait_text(zoomed(DECIMAL_READOUT, zoom), str(n))
        snap = self.snap()
        self.assertEqual(snap.text_at(*zoomed(BASE_N_READOUT, zoom)), "100")
        self.assertEqual(snap.text_at(*zoomed(DECIMAL_COUNTER, zoom)), "4")
        image = program.screenshot()
        self.assertEqual(self.board_bead_digits(image, zoom), [0, 0, 1, 0, 0, 0, 0, 0])
        self.assertSquare(image, *LAYOUT.square(2, 2), WHITE, zoom)
        self.assertSquare(image, *LAYOUT.square(1, 2), AQUA, zoom)
        self.assertEqual(snap.text_at(*zoomed(LAYOUT.count_point(2, 2), zoom)), "1")
        self.assertEqual(snap.text_at(*zoomed(LAYOUT.count_point(1, 2), zoom)), "2")

        # A number converted through the zoomed dialog.
        program.click(*zoomed(CONVERT_BUTTON, zoom))
        self.answer_input("Saisie d'un nombre", "Entrez un nombre à convertir (de 0 à 255) :",
                          "200")
        self.wait_text(zoomed(DECIMAL_READOUT, zoom), "200")
        self.assertEqual(self.snap().text_at(*zoomed(BASE_N_READOUT, zoom)), "11001000")
        self.assertEqual(self.board_bead_digits(program.screenshot(), zoom),
                         [0, 0, 0, 1, 0, 0, 1, 1])

        # An exercise, answered with the numeral read from the zoomed beads.
        program.click(*zoomed(EXERCISE_BUTTON, zoom))
        wait_for("the exercise row", lambda: any(
            n.showing for n in self.snap().find("label", EXERCISE_PROMPT)))
        digits = self.board_bead_digits(program.screenshot(), zoom)
        answer = self.numeral(digits)
        self.assertNotEqual(answer, "0")
        program.type(answer)
        program.key("Return")
        verdict = zoomed((VERDICT[0] + 10, VERDICT[1] + 16), zoom)
        self.wait_text(verdict, "Bravo !")
        x, y, w, h = zoomed_rect(VERDICT, zoom)
        self.assertGreater(program.screenshot().count(YELLOW, *program.abs(x, y), w, h),
                           40 * zoom * zoom)

        # F11 again: the window at its size, the beads at their designed places.
        program.key("F11")
        back = wait_for("the window at its size", lambda: program.window_rect(program.window)
                        if program.window_rect(program.window)[2:] == normal[2:] else None)
        program.origin = back[:2]
        wait_for("the beads at their designed places",
                 lambda: self.bead_digits(program.screenshot()) == digits)
        self.assertEqual(self.snap().counters(),
                         [str(d) if i < len(answer) else "" for i, d in enumerate(digits)])

    def test_ctrlPlusMakesTheWindow125Percent(self):
        program = self.start_on_board()
        size = program.window_rect(program.window)[2:]
        self.assertEqual(size, LAYOUT.client)
        step = LAYOUT.zoom_steps[1] / 100
        program.key("ctrl+plus")
        wait_for("the window at 125 %", lambda: program.window_rect(program.window)[2:]
                 == zoomed(LAYOUT.client, step))
        program.origin = program.window_rect(program.window)[:2]
        wait_for("the base button at its zoomed place", lambda: self.snap().button(
            "Choisir la base").rect == zoomed_rect(LAYOUT.rect("boutonBase"), step))
        self.assertEqual(self.snap().text_at(*zoomed(BASE_LABEL, step)), "Base ?")
        program.key("ctrl+minus")
        wait_for("the window at 100 %",
                 lambda: program.window_rect(program.window)[2:] == LAYOUT.client)

    def start_with_kept_zoom(self, width, height, kept, zoom):
        """Starts the program on a screen of its own with the zoom `kept` in its settings, and
        waits for its window at `zoom`. Returns the program and the settings' path."""
        board = self.start_board(width, height)
        config = board.env.get("XDG_CONFIG_HOME", os.path.join(board.env["HOME"], ".config"))
        settings = os.path.join(config, "Tarvelio", "Tarvelio.conf")
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings, "w") as out:
            out.write(f"[General]\nzoom={kept}\n")
        program = self.program = Program(
            board, tempfile.mkdtemp(prefix="cwd-", dir=board.tmp), zoom=zoom)
        return program, settings

    @staticmethod
    def framed_on_screen(program):
        """Whether the window, with the frame the window manager gave it, stands wholly on its
        screen."""
        x, y, w, h = program.frame_rect(program.window)
        width, height = program.session.size
        return x >= 0 and y >= 0 and x + w <= width and y + h <= height

    @staticmethod
    def framed_centre(program):
        """Twice the centre of the framed window, in whole pixels."""
        x, y, w, h = program.frame_rect(program.window)
        return (2 * x + w, 2 * y + h)

    def test_keptZoomOpensCentredOnTheScreenAndZoomKeysKeepTheCentre(self):
        """200 % kept on a laptop's 1600 x 900: the window grows at start to 175 %, centred on
        the screen (the window manager's free area) as the desktop places a window that size,
        not pushed into a corner; Ctrl+minus keeps its centre."""
        program, _ = self.start_with_kept_zoom(1600, 900, 2, 1.75)
        middle = (1600, 900)  # twice the screen's centre

        def near(twice, wanted):
            return all(abs(a - b) <= 2 for a, b in zip(twice, wanted))

        wait_for("the framed window centred on the screen",
                 lambda: near(self.framed_centre(program), middle))
        self.assertTrue(self.framed_on_screen(program))
        program.key("ctrl+minus")
        wait_for("the window at 150 %", lambda: program.window_rect(program.window)[2:]
                 == zoomed(LAYOUT.client, 1.5))
        wait_for("the framed window about the same centre",
                 lambda: near(self.framed_centre(program), middle))

    def test_leavingFullScreenBringsBackTheFittedZoomWithTheFrameOnScreen(self):
        """200 % kept on 1600 x 900 opens at 175 %, the largest step that fits with the frame;
        after F11 and Escape, or F11 twice, the window is back at 175 % in its place, framed
        wholly on the screen, and stays so."""
        for leave in ("Escape", "F11"):
            with self.subTest(leave=leave):
                program, _ = self.start_with_kept_zoom(1600, 900, 2, 1.75)
                wait_for("the framed window on its screen",
                         lambda: self.framed_on_screen(program))
                before = program.frame_rect(program.window)
                program.key("F11")
                wait_for("the window to fill the screen",
                         lambda: program.window_rect(program.window)[2:] == (1600, 900))
                program.key(leave)
                wait_for("the framed window back in its place",
                         lambda: program.frame_rect(program.window) == before)
                time.sleep(0.5)
                self.assertEqual(program.window_rect(program.window)[2:],
                                 zoomed(LAYOUT.client, 1.75))
                self.assertEqual(program.frame_rect(program.window), before)
                self.assertTrue(self.framed_on_screen(program))
                program.save(self.id().rsplit(".", 1)[-1] + f"-{leave}")
                program.stop()
                self.program = None

    def test_keptZoomLargerThanTheScreenIsTheLargestStepThatFitsFrameIncluded(self):
        """300 % kept, on a laptop's 1600 x 900 (where 200 % would fit without the frame) and
        on a board's 1920 x 1080: the window opens at the largest step that fits with its frame,
        Ctrl+plus stops there, an exercise does not scroll, and the kept zoom stays 300 %."""
        for width, height, zoom in ((1600, 900, 1.75), (1920, 1080, 2.0)):
            with self.subTest(screen=f"{width}x{height}"):
                program, settings = self.start_with_kept_zoom(width, height, 3, zoom)

                def on_screen():
                    return self.framed_on_screen(program)

                wait_for("the framed window on its screen", on_screen)
                # The largest step: the next one, frame included, is taller than the screen.
                frame = program.frame_rect(program.window)
                client = program.window_rect(program.window)
                self.assertEqual(client[2:], zoomed(LAYOUT.client, zoom))
                steps = LAYOUT.zoom_steps
                next_step = steps[steps.index(round(zoom * 100)) + 1] / 100
                taller = frame[3] - client[3] + zoomed(LAYOUT.client, next_step)[1]
                self.assertGreater(taller, height)
                base_button = zoomed_rect(LAYOUT.rect("boutonBase"), zoom)
                wait_for("the base button at its zoomed place", lambda: self.snap().button(
                    "Choisir la base").rect == base_button)

                program.key("ctrl+plus")
                time.sleep(0.5)
                self.assertEqual(program.window_rect(program.window), client)
                self.assertTrue(on_screen())

                # An exercise in base two: the answer row takes the focus, the view stays
                # where it was.
                program.click(*zoomed(BASE_BUTTON, zoom))
                self.answer_input("Choix de la base", "Choisissez la base (de 2 à 10) :", "2")
                self.wait_text(zoomed(BASE_LABEL, zoom), "Base deux")
                program.click(*zoomed(EXERCISE_BUTTON, zoom))
                wait_for("the exercise row", lambda: any(
                    n.showing for n in self.snap().find("label", EXERCISE_PROMPT)))
                program.type("1")
                self.assertEqual(self.snap().button("Choisir la base").rect, base_button)
                self.assertEqual(program.window_rect(program.window), client)
                self.assertTrue(on_screen())
                with open(settings) as kept:
                    self.assertIn("zoom=3\n", kept.read())
                program.save(self.id().rsplit(".", 1)[-1] + f"-{width}x{height}")
                program.stop()
                self.program = None

    def test_leavingFullScreenPutsTheWindowBackInItsPlace(self):
        program = self.start_on_board()
        before = program.window_rect(program.window)
        program.key("F11")
        wait_for("the window to fill the screen",
                 lambda: program.window_rect(program.window)[2:] == program.session.size)
        program.key("F11")
        wait_for("the window at its size",
                 lambda: program.window_rect(program.window)[2:] == before[2:])
        wait_for("the window in its place",
                 lambda: program.window_rect(program.window) == before, timeout=3.0)


def zoomed(point, zoom):
    """A designed place or size times the zoom, rounded half up as the window rounds it."""
    return tuple(int(v * zoom + 0.5) for v in point)


def zoomed_rect(rect, zoom):
    """A designed rectangle times the zoom, by its edges, as the window scales it."""
    left, top = zoomed(rect[:2], zoom)
    right, bottom = zoomed((rect[0] + rect[2], rect[1] + rect[3]), zoom)
    return (left, top, right - left, bottom - top)


TEAL = (0, 128, 128)


def opened_path(line):
    """The file a document request names: a path, or a file URL."""
    from urllib.parse import unquote, urlparse
    if line.startswith("file:"):
        return unquote(urlparse(line).path)
    return line


def setUpModule():
    global SESSION
    # A Windows program is started by Wine, so it need not be executable here.
    if not (os.path.isfile(OPTIONS.program)
            and (OPTIONS.launcher == "wine" or os.access(OPTIONS.program, os.X_OK))):
        raise AssertionError(f"program not found: {OPTIONS.program}")
    SESSION = WineSession() if OPTIONS.launcher == "wine" else Session()
    try:
        SESSION.start()
    except BaseException:
        SESSION.stop()
        raise


def tearDownModule():
    if SESSION is not None:
        SESSION.stop()


def main(module=None, arguments=()):
    """Runs the journeys of `module` (this one unless given), with the command-line options
    below and `arguments`, a list of (flag, help) of the module's own options, each a path."""
    global OPTIONS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the tarvelio binary")
    parser.add_argument("--resources", required=True, help="the folder of Tarvelio.txt")
    parser.add_argument("--artefacts", required=True, help="where screenshots go")
    parser.add_argument("--launcher", choices=("native", "wine"), default="native",
                        help="how the program is started: as it is, or under Wine")
    parser.add_argument("--wineprefix", help="the Wine prefix to create (under Wine)")
    parser.add_argument("--recorder", help="the .txt handler that records F1 (under Wine)")
    parser.add_argument("--fontconfig", help="FONTCONFIG_FILE for Wine: hides the host's fonts")
    parser.add_argument("--layout", help="the designed layout the Linux build wrote (default: "
                        f"{designed.FILE_NAME} of the Linux program's build)")
    for flag, text in arguments:
        parser.add_argument(flag, help=text)
    OPTIONS, rest = parser.parse_known_args()
    paths = ["program", "artefacts", "wineprefix", "recorder", "fontconfig", "layout"]
    paths += [flag.lstrip("-").replace("-", "_") for flag, _ in arguments]
    for name in paths:
        if getattr(OPTIONS, name):
            setattr(OPTIONS, name, os.path.abspath(getattr(OPTIONS, name)))
    if OPTIONS.launcher == "wine" and not (OPTIONS.wineprefix and OPTIONS.recorder):
        parser.error("--launcher wine needs --wineprefix and --recorder")
    # The Linux program is the one driven, or under Wine the reference it is compared with.
    linux = OPTIONS.program if OPTIONS.launcher == "native" else getattr(OPTIONS, "reference", None)
    if not (OPTIONS.layout or linux):
        parser.error("--launcher wine needs --layout or --reference")
    use_layout(OPTIONS.layout or designed.find(linux))
    if module is not None:
        # The module's tests share this module's options and session.
        module.OPTIONS = OPTIONS
    result = unittest.main(module=module or sys.modules[__name__], argv=[sys.argv[0]] + rest,
                           exit=False, verbosity=2).result
    if not result.wasSuccessful() or result.testsRun == 0 or result.skipped:
        sys.exit(1)


if __name__ == "__main__":
    main()
