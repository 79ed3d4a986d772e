#!/usr/bin/env bash
# Builds and runs every benchmark, then prints one table: figure, measured, target.
#   bash bench/run.sh            (BUILD_DIR=... to build elsewhere, RUNS=... start-up runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-40}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELIO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"${TARVELIO_JOBS:-$(nproc)}" --target bench_commands bench_first_paint \
    bench_bare_window >/dev/null
export QT_QPA_PLATFORM=offscreen
unset DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp}

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
"$build/bench/bench_commands" -o "$csv,csv" -o /dev/null,txt >/dev/null 2>&1
startup=$(python3 "$root/bench/startup.py" --tarvelio "$build/bench/bench_first_paint" \
    --bare "$build/bench/bench_bare_window" --runs "$runs" \
    --no-fonts "$root/tests/no-system-fonts.conf")

python3 - "$csv" "$startup" <<'PY'
import csv, sys
targets = {
    "addingAUnit": ("one added unit + full repaint", "ms", 1.0),
    "convertingANumber": ("one conversion + full repaint", "ms", 1.0),
    "choosingABase": ("one base choice + full repaint", "ms", 1.0),
    "countingBaseTwoUpAndDown": ("base 2, 0..255..0, repaint of changes", "ms", 50.0),
    "countingBaseTwoUpAndDownFullRepaint": ("base 2, 0..255..0, full repaints", "ms", None),
    "zoomStep/100 % and 125 %": ("one zoom step 100 <-> 125 % + full repaint", "ms", 16.0),
    "zoomStep/250 % and 300 %": ("one zoom step 250 <-> 300 % + full repaint", "ms", 16.0),
    "addingAUnitAt300Percent": ("one added unit at 300 % + full repaint", "ms", 16.0),
}
rows = []
with open(sys.argv[1]) as f:
    for function, tag, _metric, value, *_ in csv.reader(f):
        key = f"{function}/{tag}" if tag else function
        name, unit, target = targets.get(key, (key, "ms", None))
        v = float(value)
        rows.append((name, f"{v:.3f} {unit}", f"< {target:g} {unit}" if target else "-",
                 "" if target is None else ("ok" if v < target else "MISSED")))
names = {
    "startup_ms": ("start-up to first paint / bare window", 1.3),
    "startup_ms_vs_text": ("start-up / bare window with text", None),
    "peak_rss_mib": ("peak RSS / bare window", 1.2),
    "peak_rss_mib_vs_text": ("peak RSS / bare window with text", 1.1),
    "peak_rss_mib_fonts_hidden_vs_text": ("peak RSS, machine's fonts hidden / bare window with text", 1.1),
}
for line in sys.argv[2].splitlines():
    key, t, b, r = line.split()
    name, target = names[key]
    unit = "ms" if key.startswith("startup") else "MiB"
    rows.append((name, f"{float(r):.2f} ({t} vs {b} {unit})",
                 f"<= {target:g}" if target else "-",
                 "" if target is None else ("ok" if float(r) <= target else "MISSED")))
widths = [max(len(l[i]) for l in rows + [("figure", "measured", "target", "")]) for i in range(4)]
print("  ".join(t.ljust(w) for t, w in zip(("figure", "measured", "target", ""), widths)))
for l in rows:
    print("  ".join(t.ljust(w) for t, w in zip(l, widths)))
PY
