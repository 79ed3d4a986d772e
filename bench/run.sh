#!/usr/bin/env bash
# Builds and runs every benchmark, then prints one table: figure, measured, target.
#   bash bench/run.sh            (BUILD_DIR=... to build elsewhere, RUNS=... start-up runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-40}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELIO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_commandes bench_premier_affichage \
    bench_bare_window >/dev/null
export QT_QPA_PLATFORM=offscreen
unset DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp}

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
"$build/bench/bench_commandes" -o "$csv,csv" -o /dev/null,txt >/dev/null 2>&1
startup=$(python3 "$root/bench/demarrage.py" --tarvelio "$build/bench/bench_premier_affichage" \
    --bare "$build/bench/bench_bare_window" --runs "$runs")

python3 - "$csv" "$startup" <<'PY'
import csv, sys
cibles = {
    "addingAUnit": ("one added unit + full repaint", "ms", 1.0),
    "convertingANumber": ("one conversion + full repaint", "ms", 1.0),
    "choosingABase": ("one base choice + full repaint", "ms", 1.0),
    "countingBaseTwoUpAndDown": ("base 2, 0..255..0, repaint of changes", "ms", 50.0),
    "countingBaseTwoUpAndDownFullRepaint": ("base 2, 0..255..0, full repaints", "ms", None),
}
lignes = []
with open(sys.argv[1]) as f:
    for fonction, _tag, _metrique, valeur, *_ in csv.reader(f):
        nom, unite, cible = cibles.get(fonction, (fonction, "ms", None))
        v = float(valeur)
        lignes.append((nom, f"{v:.3f} {unite}", f"< {cible:g} {unite}" if cible else "-",
                       "" if cible is None else ("ok" if v < cible else "MISSED")))
noms = {
    "startup_ms": ("start-up to first paint / bare window", 1.3),
    "startup_ms_vs_text": ("start-up / bare window with text", None),
    "peak_rss_mib": ("peak RSS / bare window", 1.2),
    "peak_rss_mib_vs_text": ("peak RSS / bare window with text", None),
}
for ligne in sys.argv[2].splitlines():
    cle, t, b, r = ligne.split()
    nom, cible = noms[cle]
    unite = "ms" if cle.startswith("startup") else "MiB"
    lignes.append((nom, f"{float(r):.2f} ({t} vs {b} {unite})",
                   f"<= {cible:g}" if cible else "-",
                   "" if cible is None else ("ok" if float(r) <= cible else "MISSED")))
largeurs = [max(len(l[i]) for l in lignes + [("figure", "measured", "target", "")]) for i in range(4)]
print("  ".join(t.ljust(w) for t, w in zip(("figure", "measured", "target", ""), largeurs)))
for l in lignes:
    print("  ".join(t.ljust(w) for t, w in zip(l, largeurs)))
PY
