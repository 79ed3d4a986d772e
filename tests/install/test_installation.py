#!/usr/bin/env python3
"""What a school's technician gets from an installation of Tarvelio.

InstalledFromMenu installs the build into a temporary prefix, validates the menu entry and
the AppStream metainfo, checks the icons, then starts the installed program the way the
menu does (its Exec in its Path) on a private X server, presses F1 and checks that the
desktop was asked to open the installed help text.

DebPackage builds the DEB with CPack and checks its control fields and its contents, its
copyright, changelog and manual page, and that Debian's checker (lintian) finds nothing to
report at the error and warning levels.

Every tool the checks need is a prerequisite: a missing one is a failure, never a skip.
Run by CTest with TARVELIO_BUILD_DIR, CMAKE_COMMAND and CPACK_COMMAND in the environment.
"""

import configparser
import gzip
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

APP_ID = "org.tarvelio.Tarvelio"
ICON_SIZES = (32, 64, 128)
LICENSE = "GPL-3.0-or-later"
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HELP_TEXT = os.path.join(SOURCE_DIR, "resources", "Tarvelio.txt")


def require_tool(test, name):
    path = shutil.which(name)
    if path is None:
        test.fail(f"prerequisite missing: '{name}' is not on PATH (see scripts/packages/install.txt)")
    return path


def require_env(test, name):
    value = os.environ.get(name)
    if not value:
        test.fail(f"prerequisite missing: environment variable {name} is not set")
    return value


def read_desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return parser["Desktop Entry"]


def exec_argv(exec_line):
    """The command line of an Exec key, without its field codes (%f, %U ...)."""
    return [a for a in shlex.split(exec_line) if not (len(a) == 2 and a.startswith("%"))]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def run(argv, **kwargs):
    return subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          stdin=subprocess.DEVNULL, **kwargs)


def metainfo_fields(path):
    """project_license, metadata_license, summary and the release date of a metainfo file."""
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    release = root.find("releases/release")
    return {
        "project_license": root.findtext("project_license"),
        "metadata_license": root.findtext("metadata_license"),
        "summary": root.findtext("summary"),
        "release_date": release.get("date") if release is not None else None,
    }


def deb822_paragraphs(text):
    """The paragraphs of a deb822 file (a DEP-5 copyright file) as dictionaries."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = {}
        key = None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + line.strip()
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def man_text(path):
    """A manual page as man shows it, with man's and groff's warnings in `warnings`."""
    rendered = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", path],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              stdin=subprocess.DEVNULL,
                              env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80",
                                       MAN_KEEP_FORMATTING="0"))
    # Without a terminal, bold and underlined letters come as "x<backspace>x" and "_<backspace>x".
    text = re.sub(".\x08", "", rendered.stdout)
    return rendered.returncode, text, rendered.stderr


class InstalledFromMenu(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="tarvelio-install-")
        cls.prefix = os.path.join(cls.tmp, "prefix")
        cls.install_output = None
        build = os.environ.get("TARVELIO_BUILD_DIR")
        cmake = os.environ.get("CMAKE_COMMAND") or shutil.which("cmake")
        if build and cmake:
            result = run([cmake, "--install", build, "--prefix", cls.prefix])
            cls.install_output = result.stdout
            cls.install_rc = result.returncode

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        require_env(self, "TARVELIO_BUILD_DIR")
        self.assertIsNotNone(self.install_output, "cmake --install could not be run")
        self.assertEqual(self.install_rc, 0, self.install_output)
        self.desktop_path = os.path.join(self.prefix, "share", "applications", APP_ID + ".desktop")
        self.assertTrue(os.path.isfile(self.desktop_path),
                        f"no menu entry installed at {self.desktop_path}\n{self.install_output}")
        self.entry = read_desktop_entry(self.desktop_path)

    def test_menu_entry_passes_desktop_file_validate(self):
        validator = require_tool(self, "desktop-file-validate")
        result = run([validator, self.desktop_path])
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertNotIn("error", result.stdout.lower(), result.stdout)

    def test_menu_entry_is_french_in_education_and_points_into_the_install(self):
        e = self.entry
        self.assertEqual(e.get("Type"), "Application")
        self.assertEqual(e.get("Name"), "Tarvelio")
        self.assertEqual(e.get("Comment"),
                         "Apprendre à écrire les nombres dans les bases 2 à 10 sur un boulier")
        self.assertEqual(e.get("Terminal"), "false")
        self.assertEqual(e.get("Icon"), "tarvelio")
        categories = [c for c in e.get("Categories", "").split(";") if c]
        self.assertIn("Education", categories)
        self.assertIn("Math", categories)
        program = exec_argv(e.get("Exec", ""))[0]
        self.assertEqual(program, os.path.join(self.prefix, "bin", "tarvelio"))
        self.assertTrue(os.access(program, os.X_OK), f"{program} is not an installed executable")
        help_dir = e.get("Path", "")
        self.assertEqual(help_dir, os.path.join(self.prefix, "share", "tarvelio"))
        self.assertTrue(os.path.isfile(os.path.join(help_dir, "Tarvelio.txt")),
                        f"the help text is not installed in {help_dir}")

    def test_metainfo_passes_appstreamcli_validate(self):
        appstreamcli = require_tool(self, "appstreamcli")
        metainfo = os.path.join(self.prefix, "share", "metainfo", APP_ID + ".metainfo.xml")
        self.assertTrue(os.path.isfile(metainfo), f"no metainfo installed at {metainfo}")
        result = run([appstreamcli, "validate", "--no-net", "--strict", metainfo])
        self.assertEqual(result.returncode, 0, result.stdout)
        with open(metainfo, encoding="utf-8") as f:
            text = f.read()
        # The metainfo launches the menu entry installed beside it.
        self.assertIn(f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>', text)
        fields = metainfo_fields(metainfo)
        self.assertEqual(fields["project_license"], LICENSE)
        # The metadata itself stays under a permissive licence, as AppStream asks.
        self.assertIn(fields["metadata_license"], ("CC0-1.0", "FSFAP", "MIT"))
        self.assertEqual(fields["summary"],
                         "Apprendre à écrire les nombres dans les bases 2 à 10 sur un boulier")

    def test_manual_page_names_the_help_text_of_this_installation(self):
        require_tool(self, "man")
        page = os.path.join(self.prefix, "share", "man", "man1", "tarvelio.1.gz")
        self.assertTrue(os.path.isfile(page), f"no manual page installed at {page}")
        rc, text, warnings = man_text(page)
        self.assertEqual(rc, 0, warnings)
        self.assertEqual(warnings.strip(), "")
        help_file = os.path.join(self.prefix, "share", "tarvelio", "Tarvelio.txt")
        self.assertIn(help_file, text)

    def test_icon_is_in_the_hicolor_theme_at_each_size(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                icon = os.path.join(self.prefix, "share", "icons", "hicolor",
                                    f"{size}x{size}", "apps", "tarvelio.png")
                self.assertTrue(os.path.isfile(icon), f"missing {icon}")
                self.assertEqual(png_size(icon), (size, size))

    def test_f1_in_the_program_started_from_the_menu_opens_the_installed_help(self):
        self.f1_opens_the_installed_help(self.entry["Path"])

    def test_f1_in_the_program_started_from_another_folder_opens_the_installed_help(self):
        # As from a terminal in the home folder: no help text in the working folder.
        home = os.path.join(self.tmp, "home")
        os.makedirs(home, exist_ok=True)
        self.f1_opens_the_installed_help(home)

    def f1_opens_the_installed_help(self, workdir):
        xvfb = require_tool(self, "Xvfb")
        xdotool = require_tool(self, "xdotool")
        argv = exec_argv(self.entry["Exec"])
        help_file = os.path.join(self.entry["Path"], "Tarvelio.txt")
        scratch = tempfile.mkdtemp(dir=self.tmp)
        self.assertTrue(os.path.isfile(help_file), f"the help text is not installed: {help_file}")

        # A fake xdg-open, first on the program's PATH, records what it is asked to open.
        fakebin = os.path.join(scratch, "fakebin")
        os.makedirs(fakebin, exist_ok=True)
        log = os.path.join(scratch, "xdg-open.log")
        fake = os.path.join(fakebin, "xdg-open")
        with open(fake, "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> {shlex.quote(log)}\n")
        os.chmod(fake, 0o755)

        read_fd, write_fd = os.pipe()
        server = subprocess.Popen([xvfb, "-displayfd", str(write_fd), "-screen", "0",
                                   "1024x768x24", "-nolisten", "tcp"],
                                  pass_fds=(write_fd,), stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        program = None
        try:
            with os.fdopen(read_fd) as pipe:
                number = pipe.readline().strip()
            self.assertTrue(number.isdigit(), "Xvfb did not report its display")
            display = ":" + number

            env = {k: v for k, v in os.environ.items()
                   if k not in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                "GNOME_DESKTOP_SESSION_ID", "QT_QPA_PLATFORMTHEME",
                                "WAYLAND_DISPLAY", "BROWSER")}
            runtime = os.path.join(scratch, "runtime")
            os.makedirs(runtime, mode=0o700, exist_ok=True)
            env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                       PATH=fakebin + os.pathsep + env.get("PATH", "/usr/bin:/bin"))
            output_path = os.path.join(scratch, "tarvelio.out")
            with open(output_path, "w") as output:
                program = subprocess.Popen(argv, cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                                           stdout=output, stderr=subprocess.STDOUT)

            def program_output():
                with open(output_path, encoding="utf-8", errors="replace") as f:
                    return f.read()

            xenv = dict(env)
            found = run([xdotool, "search", "--sync", "--onlyvisible", "--name", "^Tarvelio"],
                        env=xenv, timeout=60)
            self.assertEqual(found.returncode, 0,
                             f"no Tarvelio window appeared: {found.stdout}\n{program_output()}")
            window = found.stdout.split()[0]
            focus = run([xdotool, "windowfocus", "--sync", window], env=xenv, timeout=30)
            self.assertEqual(focus.returncode, 0, focus.stdout)

            key = run([xdotool, "key", "F1"], env=xenv, timeout=30)
            self.assertEqual(key.returncode, 0, key.stdout)

            requests = []
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline and not requests:
                if os.path.exists(log):
                    with open(log, encoding="utf-8") as f:
                        requests = [line.strip() for line in f if line.strip()]
                if not requests:
                    time.sleep(0.2)
            self.assertIsNone(program.poll(), f"the program ended after F1\n{program_output()}")
            self.assertEqual(len(requests), 1, f"expected one request to xdg-open, got {requests}")
            url = urllib.parse.urlparse(requests[0])
            opened = urllib.parse.unquote(url.path) if url.scheme == "file" else requests[0]
            self.assertEqual(opened, help_file)
        finally:
            if program is not None and program.poll() is None:
                program.send_signal(signal.SIGTERM)
                try:
                    program.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    program.kill()
                    program.wait()
            server.terminate()
            try:
                server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()


class DebPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="tarvelio-deb-")
        cls.deb = None
        cls.cpack_output = ""
        build = os.environ.get("TARVELIO_BUILD_DIR")
        cpack = os.environ.get("CPACK_COMMAND") or shutil.which("cpack")
        if build and cpack:
            result = run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"),
                          "-G", "DEB", "-B", cls.out], cwd=cls.out)
            cls.cpack_output = result.stdout
            debs = [n for n in os.listdir(cls.out)
                    if n.startswith("tarvelio_") and n.endswith(".deb")]
            if result.returncode == 0 and len(debs) == 1:
                cls.deb = os.path.join(cls.out, debs[0])
                cls.root = os.path.join(cls.out, "root")
                dpkg_deb = shutil.which("dpkg-deb")
                if dpkg_deb:
                    run([dpkg_deb, "-x", cls.deb, cls.root])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def setUp(self):
        require_env(self, "TARVELIO_BUILD_DIR")
        require_tool(self, "dpkg-shlibdeps")
        require_tool(self, "file")
        self.dpkg_deb = require_tool(self, "dpkg-deb")
        self.assertIsNotNone(self.deb, f"CPack built no single package\n{self.cpack_output}")

    def control_fields(self):
        info = run([self.dpkg_deb, "-f", self.deb])
        self.assertEqual(info.returncode, 0, info.stdout)
        fields = {}
        for line in info.stdout.splitlines():
            if line and not line[0].isspace() and ":" in line:
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        return fields

    def test_deb_builds_with_qt_dependencies_and_the_desktop_files(self):
        fields = self.control_fields()
        self.assertEqual(fields.get("Package"), "tarvelio")
        self.assertEqual(fields.get("Section"), "education")
        self.assertTrue(fields.get("Maintainer"), "no Maintainer field")
        depends = [d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",")]
        # The program carries its font: no font package is needed to run it.
        self.assertFalse([d for d in depends if d.startswith("fonts-")], depends)
        # Derived from the binary by dpkg-shlibdeps.
        self.assertIn("libqt6widgets6", depends, fields.get("Depends"))
        self.assertIn("libqt6core6", depends, fields.get("Depends"))

        root = self.root
        self.assertTrue(os.access(os.path.join(root, "usr/bin/tarvelio"), os.X_OK))
        self.assertTrue(os.path.isfile(os.path.join(root, "usr/share/tarvelio/Tarvelio.txt")))
        self.assertTrue(os.path.isfile(
            os.path.join(root, "usr/share/metainfo", APP_ID + ".metainfo.xml")))
        for size in ICON_SIZES:
            self.assertTrue(os.path.isfile(os.path.join(
                root, f"usr/share/icons/hicolor/{size}x{size}/apps/tarvelio.png")))
        entry = read_desktop_entry(
            os.path.join(root, "usr/share/applications", APP_ID + ".desktop"))
        self.assertEqual(exec_argv(entry["Exec"])[0], "/usr/bin/tarvelio")
        self.assertEqual(entry["Path"], "/usr/share/tarvelio")

    def test_lintian_reports_no_error_and_no_warning(self):
        lintian = require_tool(self, "lintian")
        result = run([lintian, "--fail-on", "error,warning", "--display-level", ">=warning",
                      "--tag-display-limit", "0", self.deb])
        # Running as root only adds a notice; every other line would be a tag.
        tags = [line for line in result.stdout.splitlines()
                if re.match(r"^[EW]: ", line)]
        self.assertEqual(tags, [], result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_copyright_is_machine_readable_with_the_program_and_font_licences(self):
        with open(os.path.join(self.root, "usr/share/doc/tarvelio/copyright"),
                  encoding="utf-8") as f:
            paragraphs = deb822_paragraphs(f.read())
        header = paragraphs[0]
        self.assertEqual(header.get("Format"),
                         "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        files = {p["Files"]: p for p in paragraphs if "Files" in p}
        standalone = {p["License"].split("\n")[0]: p["License"]
                      for p in paragraphs if "License" in p and "Files" not in p}
        # The program: the licence of the metainfo, its full notice pointing at Debian's copy.
        metainfo = metainfo_fields(
            os.path.join(self.root, "usr/share/metainfo", APP_ID + ".metainfo.xml"))
        self.assertIn("*", files)
        program = files["*"]["License"].split("\n")[0]
        self.assertEqual(program, LICENSE)
        self.assertEqual(metainfo["project_license"], program)
        self.assertIn(program, standalone)
        self.assertIn("/usr/share/common-licenses/GPL-3", standalone[program])
        # The DejaVu Sans Condensed faces the program carries, under their own licence.
        fonts = [p for pattern, p in files.items() if "DejaVuSansCondensed" in pattern]
        self.assertEqual(len(fonts), 1, list(files))
        font_licence = fonts[0]["License"].split("\n")[0]
        self.assertIn(font_licence, standalone)
        self.assertIn("Bitstream", fonts[0]["Copyright"])
        self.assertIn("Bitstream Vera", " ".join(standalone[font_licence].split()))

    def test_changelog_is_debian_format_and_names_this_release(self):
        parse = require_tool(self, "dpkg-parsechangelog")
        with gzip.open(os.path.join(self.root, "usr/share/doc/tarvelio/changelog.gz"), "rb") as f:
            text = f.read()
        plain = os.path.join(self.out, "changelog")
        with open(plain, "wb") as f:
            f.write(text)
        fields = {}
        for name in ("Source", "Version", "Date"):
            result = run([parse, "-l", plain, "-S", name])
            self.assertEqual(result.returncode, 0, result.stdout)
            fields[name] = result.stdout.strip()
        self.assertEqual(fields["Source"], "tarvelio")
        self.assertEqual(fields["Version"], self.control_fields().get("Version"))
        # The newest entry is the release the metainfo announces.
        metainfo = metainfo_fields(
            os.path.join(self.root, "usr/share/metainfo", APP_ID + ".metainfo.xml"))
        date = run(["date", "-u", "-d", fields["Date"], "+%Y-%m-%d"])
        self.assertEqual(date.stdout.strip(), metainfo["release_date"])

    def test_manual_page_is_french_and_names_the_keys_of_the_help_text(self):
        require_tool(self, "man")
        page = os.path.join(self.root, "usr/share/man/man1/tarvelio.1.gz")
        self.assertTrue(os.path.isfile(page), "no manual page in section 1")
        rc, text, warnings = man_text(page)
        self.assertEqual(rc, 0, warnings)
        self.assertEqual(warnings.strip(), "")
        self.assertIn("/usr/share/tarvelio/Tarvelio.txt", text)
        self.assertIn("Tarvelio.txt", text)
        # Every key the help text teaches is in the manual page too.
        with open(HELP_TEXT, encoding="utf-8") as f:
            help_text = f.read()
        keys = sorted(set(re.findall(r"\b(?:Alt|Ctrl)\+\w+|\bF1\b|\bF11\b", help_text)))
        self.assertIn("Alt+B", keys)
        for key in keys:
            with self.subTest(key=key):
                self.assertIn(key, text)


if __name__ == "__main__":
    unittest.main(verbosity=2)
