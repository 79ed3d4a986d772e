#!/usr/bin/env bash
# The Windows program's worksheet under Wine, with no window: `tarvelio.exe --fiche …` prints the
# code used and writes the sheet the Linux program writes for the same options (the same texts
# and answer key, read by this machine's pdftotext); a bad value is refused with its message
# and writes nothing.
#   test_sheet.sh <tarvelio.exe> <Linux tarvelio> <wine-run.sh>   (WINEPREFIX set)
set -euo pipefail
exe=$1 reference=$2 wine_run=$3
# The Windows program draws with its own platform, not the offscreen one of the Linux tests.
unset QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
    echo "test_sheet: $*" >&2
    exit 1
}
options=(--fiche les-deux --nombre 12 --base 2 --niveau 8 --code 2027)
printed=$(bash "$wine_run" "$exe" "${options[@]}" -o windows.pdf 2>wine.err | tr -d '\r') ||
    fail "exit status $? ($(cat wine.err))"
[ "$printed" = "série n° 2027" ] || fail "printed '$printed'"
"$reference" "${options[@]}" -o linux.pdf >/dev/null 2>&1 || fail "the Linux program failed"
for page in 1 2; do
    pdftotext -f $page -l $page -enc UTF-8 windows.pdf windows.txt
    pdftotext -f $page -l $page -enc UTF-8 linux.pdf linux.txt
    grep -q "série n° 2027" windows.txt || fail "page $page has no code"
    cmp -s windows.txt linux.txt || fail "page $page differs: $(diff windows.txt linux.txt | head)"
done
status=0
bash "$wine_run" "$exe" --fiche lire --nombre 7 --base 2 --niveau 8 -o refused.pdf \
    >/dev/null 2>refused.err || status=$?
[ "$status" = 2 ] || fail "a count of 7 exited with $status"
grep -q -- "--nombre" refused.err || fail "no message naming --nombre: $(cat refused.err)"
[ ! -e refused.pdf ] || fail "a refused sheet was written"
echo "test_sheet: the Windows program's sheet is the Linux program's"
