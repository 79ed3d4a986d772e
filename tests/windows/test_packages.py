#!/usr/bin/python3
"""The Windows packages as they leave the build: what the zip holds, what tarvelio.exe needs
to run and what Windows shows of it (no console, icon, version information), the help text
for Notepad, and the installer.

Run: test_packages.py --build <build-windows> --source <repository>
"""

import argparse
import os
import re
import subprocess
import sys
import unittest
import zipfile

OPTIONS = None

# DLLs that every 64-bit Windows 10 and 11 has in System32 (API sets are resolved by Windows).
SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "comdlg32.dll", "d3d11.dll", "d3d9.dll", "dwmapi.dll",
    "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "netapi32.dll",
    "ole32.dll", "oleaut32.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
    "comctl32.dll", "setupapi.dll", "crypt32.dll", "bcrypt.dll", "ntdll.dll",
}


def project_version():
    with open(os.path.join(OPTIONS.build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.split("=", 1)[1].strip()
    raise AssertionError("no project version in the build's cache")


def package(suffix):
    path = os.path.join(OPTIONS.build, f"tarvelio-{project_version()}-{suffix}")
    if not os.path.isfile(path):
        raise AssertionError(f"missing package: {path}")
    return path


def pe(path):
    import pefile
    return pefile.PE(path)


def version_strings(image):
    strings = {}
    for info in getattr(image, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


class Zip(unittest.TestCase):
    FOLDER = "Tarvelio/"

    def setUp(self):
        self.archive = zipfile.ZipFile(package("windows-x64.zip"))
        self.addCleanup(self.archive.close)

    def read(self, name):
        return self.archive.read(self.FOLDER + name)

    def test_holdsTheProgramItsHelpAndTheLicencesInOneFolder(self):
        # "Extract here" makes one folder, Tarvelio, and scatters nothing beside it.
        expected = {"tarvelio.exe", "Tarvelio.txt", "LICENSE.txt", "DejaVu-fonts-copyright.txt"}
        names = self.archive.namelist()
        self.assertEqual({n for n in names if not n.endswith("/")},
                         {self.FOLDER + n for n in expected})
        self.assertTrue(all(n.startswith(self.FOLDER) for n in names), names)
        licence = self.read("LICENSE.txt")
        self.assertIn(b"GNU GENERAL PUBLIC LICENSE", licence)
        self.assertIn(b"\r\n", licence)
        notice = self.read("DejaVu-fonts-copyright.txt").decode("ascii")
        self.assertIn("Bitstream Vera", notice)
        self.assertIn("Permission is hereby granted", notice)

    def test_helpTextIsUtf8WithByteOrderMarkAndCrlf(self):
        data = self.read("Tarvelio.txt")
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"), data[:8])
        text = data[3:].decode("utf-8")
        self.assertNotIn("\n", text.replace("\r\n", ""), "a line end without CR")
        with open(os.path.join(OPTIONS.source, "resources", "Tarvelio.txt"), encoding="utf-8") as f:
            self.assertEqual(text.replace("\r\n", "\n"), f.read())

    def test_programIsTheBuiltOne(self):
        with open(os.path.join(OPTIONS.build, "tarvelio.exe"), "rb") as built:
            self.assertEqual(self.read("tarvelio.exe"), built.read())


class Program(unittest.TestCase):
    path = None

    @classmethod
    def setUpClass(cls):
        cls.path = os.path.join(OPTIONS.build, "tarvelio.exe")
        cls.image = pe(cls.path)

    def test_importsOnlyWindowsSystemDlls(self):
        out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", self.path], check=True,
                             capture_output=True, text=True).stdout
        imported = {m.lower() for m in re.findall(r"DLL Name: (\S+)", out)}
        self.assertIn("kernel32.dll", imported)
        foreign = sorted(d for d in imported
                         if d not in SYSTEM_DLLS and not d.startswith("api-ms-win-"))
        self.assertEqual(foreign, [], "DLLs that would have to travel with the program")

    def test_isA64BitWindowedProgram(self):
        import pefile
        self.assertEqual(self.image.FILE_HEADER.Machine, pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"])
        # The GUI subsystem: Windows opens no console beside the window.
        self.assertEqual(self.image.OPTIONAL_HEADER.Subsystem,
                         pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])

    def test_carriesItsVersionInformation(self):
        strings = version_strings(self.image)
        version = project_version()
        self.assertEqual(strings.get("ProductName"), "Tarvelio")
        self.assertEqual(strings.get("FileVersion"), version)
        self.assertEqual(strings.get("ProductVersion"), version)
        self.assertEqual(strings.get("OriginalFilename"), "tarvelio.exe")
        fixed = self.image.VS_FIXEDFILEINFO[0]
        numbers = [int(n) for n in version.split(".")]
        self.assertEqual([fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                          fixed.FileVersionLS >> 16], numbers)

    def test_iconIsTheGeneratedTinyAbacus(self):
        import pefile
        icons = {}
        groups = []
        for kind in self.image.DIRECTORY_ENTRY_RESOURCE.entries:
            for entry in kind.directory.entries:
                for language in entry.directory.entries:
                    data = self.image.get_data(language.data.struct.OffsetToData,
                                               language.data.struct.Size)
                    if kind.id == pefile.RESOURCE_TYPE["RT_ICON"]:
                        icons[entry.id] = data
                    elif kind.id == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]:
                        groups.append(data)
        self.assertEqual(len(groups), 1, "one icon group")
        with open(os.path.join(OPTIONS.build, "app", "tarvelio.ico"), "rb") as ico:
            generated = ico.read()
        count = int.from_bytes(generated[4:6], "little")
        pictures = []
        for i in range(count):
            entry = generated[6 + 16 * i: 22 + 16 * i]
            size = int.from_bytes(entry[8:12], "little")
            offset = int.from_bytes(entry[12:16], "little")
            pictures.append(generated[offset:offset + size])
        self.assertEqual(sorted(icons.values()), sorted(pictures))
        sizes = {p[16:20] for p in pictures}  # PNG width
        self.assertTrue({(16).to_bytes(4, "big"), (32).to_bytes(4, "big"),
                         (256).to_bytes(4, "big")} <= sizes)


class Installer(unittest.TestCase):
    def test_isA64BitFrenchInstallerOfThisVersion(self):
        import pefile
        image = pe(package("setup.exe"))
        self.assertEqual(image.FILE_HEADER.Machine, pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"])
        strings = version_strings(image)
        self.assertEqual(strings.get("ProductName"), "Tarvelio")
        self.assertEqual(strings.get("ProductVersion"), project_version())
        # French (language 040C): the language of its version information and its pages.
        languages = [table.LangID.decode().lower() for info in image.FileInfo for entry in info
                     for table in getattr(entry, "StringTable", [])]
        self.assertTrue(languages and all(lang.startswith("040c") for lang in languages),
                        languages)


def main():
    global OPTIONS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    OPTIONS, rest = parser.parse_known_args()
    result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    if not result.wasSuccessful() or result.testsRun == 0 or result.skipped:
        sys.exit(1)


if __name__ == "__main__":
    main()
