#!/usr/bin/env python3
"""What a newcomer meets in the README's scripts.

SetupScript: scripts/setup.sh refuses what it does not know with its usage, before it looks at
any package.

RunScript: scripts/run.sh on a fresh build folder builds the program and nothing else, so
that the first start does not wait for the tests and benchmarks; with no display it says so
and stops.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(SOURCE_DIR, "scripts")


def run(argv, env=None):
    return subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          stdin=subprocess.DEVNULL, env=env)


class SetupScript(unittest.TestCase):
    def test_unknown_arguments_are_refused_with_the_usage(self):
        for argv in (["bogus"], ["--frobnicate"], ["tests"], ["build", "test"]):
            with self.subTest(argv=argv):
                result = run(["bash", os.path.join(SCRIPTS, "setup.sh"), *argv])
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("Usage: bash scripts/setup.sh [build|test|windows|web]", result.stderr)
                # Nothing was looked up or installed.
                self.assertEqual(result.stdout, "")

    def test_help_prints_the_usage(self):
        for flag in ("-h", "--help"):
            with self.subTest(flag=flag):
                result = run(["bash", os.path.join(SCRIPTS, "setup.sh"), flag])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("Usage: bash scripts/setup.sh [build|test|windows|web]", result.stdout)


class RunScript(unittest.TestCase):
    def test_first_start_builds_only_the_program(self):
        if shutil.which("cmake") is None:
            self.fail("prerequisite missing: 'cmake' is not on PATH")
        with tempfile.TemporaryDirectory(prefix="tarvelio-run-") as build:
            env = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            env["BUILD_DIR"] = build
            result = run(["bash", os.path.join(SCRIPTS, "run.sh")], env=env)
            output = result.stdout + result.stderr
            # Built, then stopped for want of a display.
            self.assertEqual(result.returncode, 1, output)
            self.assertIn("DISPLAY", result.stderr)
            program = os.path.join(build, "app", "tarvelio")
            self.assertTrue(os.access(program, os.X_OK), output)

            built = []
            for folder, dirs, files in os.walk(build):
                dirs[:] = [d for d in dirs if d != "CMakeFiles"]
                for name in files:
                    path = os.path.join(folder, name)
                    if os.access(path, os.X_OK) and not name.endswith((".sh", ".py")):
                        built.append(os.path.relpath(path, build))
            self.assertEqual(built, [os.path.join("app", "tarvelio")])


if __name__ == "__main__":
    unittest.main(verbosity=2)
