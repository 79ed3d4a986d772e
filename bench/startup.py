#!/usr/bin/env python3
"""Start-up to the first painted window, and peak resident memory, of Tarvelio against a bare
Qt window of the same size. Both programs run on the offscreen platform and quit right after
their first paint; runs alternate so that both see the same machine state. Prints one line per
figure: name, Tarvelio, reference, ratio; the reference is the bare window, or (names ending
in _vs_text) the bare window showing one label and one button. With --no-fonts FILE (an empty
fontconfig configuration), Tarvelio's peak memory is also measured with the machine's fonts
hidden, as on a computer without DejaVu where it draws with the faces it carries, against the
bare window with text and the machine's fonts (peak_rss_mib_fonts_hidden_vs_text)."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, env):
    start = time.perf_counter()
    proc = subprocess.Popen(program, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    duration = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"{program} ended with {proc.returncode}")
    return duration * 1000.0, usage.ru_maxrss / 1024.0  # ms, MiB


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--tarvelio", required=True)
    p.add_argument("--bare", required=True)
    p.add_argument("--runs", type=int, default=40)
    p.add_argument("--no-fonts", help="an empty fontconfig configuration")
    a = p.parse_args()
    tarvelio, bare, with_text = (a.tarvelio,), (a.bare,), (a.bare, "--text")

    # Settings of their own, empty: Tarvelio starts at 100 %, whatever zoom the user keeps.
    settings = tempfile.TemporaryDirectory(prefix="tarvelio-bench-")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TARVELIO_BENCH_QUIT_AFTER_PAINT="1",
               XDG_CONFIG_HOME=settings.name)
    env.pop("DISPLAY", None)
    env.setdefault("XDG_RUNTIME_DIR", "/tmp")
    # Warm the disk cache and the font cache once each.
    samples = {tarvelio: [], bare: [], with_text: []}
    envs = {program: env for program in samples}
    hidden = ("no-fonts",) + tarvelio
    if a.no_fonts:
        samples[hidden] = []
        envs[hidden] = dict(env, FONTCONFIG_FILE=a.no_fonts)
    for program in samples:
        run_once(program[-1:] if program == hidden else program, envs[program])
    for _ in range(a.runs):
        for program in samples:
            samples[program].append(run_once(program[-1:] if program == hidden else program,
                                             envs[program]))

    def median(program, i):
        return statistics.median(m[i] for m in samples[program])

    for name, i in (("startup_ms", 0), ("peak_rss_mib", 1)):
        t = median(tarvelio, i)
        for ref, suffix in ((bare, ""), (with_text, "_vs_text")):
            b = median(ref, i)
            print(f"{name}{suffix} {t:.2f} {b:.2f} {t / b:.3f}")
    if a.no_fonts:
        t, b = median(hidden, 1), median(with_text, 1)
        print(f"peak_rss_mib_fonts_hidden_vs_text {t:.2f} {b:.2f} {t / b:.3f}")


if __name__ == "__main__":
    main()
