#!/usr/bin/env bash
# Bounded fuzzing of the counting logic: builds the libFuzzer target from model/*.cpp with
# clang (address and undefined-behaviour sanitizers) into build-fuzz/, runs it for a fixed
# time from the committed seed corpus, and fails on any crash, sanitizer report or mismatch.
# FUZZ_SECONDS overrides the time (default 60).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build-fuzz"
seconds=${FUZZ_SECONDS:-60}

cxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$cxx" ]; then
    echo "30-fuzz: clang++ not found (scripts/packages/fuzz.txt lists it)" >&2
    exit 1
fi

mkdir -p "$out"
"$cxx" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Wall -Wextra -Wpedantic -Werror -I"$root/model" \
    "$root"/model/*.cpp "$root/tests/fuzz/fuzz_model.cpp" -o "$out/fuzz_model"

# New inputs go to a scratch corpus so the committed seeds stay as they are. Leak detection is
# off: it needs ptrace, which containers often forbid, and the model allocates only through
# standard containers.
work="$out/corpus"
rm -rf "$work" "$out"/crash-* "$out"/timeout-* "$out"/oom-*
mkdir -p "$work"
log="$out/fuzz.log"
status=0
(cd "$out" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ./fuzz_model -max_total_time="$seconds" -max_len=300 -timeout=10 -rss_limit_mb=2048 \
    -detect_leaks=0 -print_final_stats=1 "$work" "$root/tests/fuzz/corpus") >"$log" 2>&1 ||
    status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "30-fuzz: FAILED (exit $status) after ${runs:-?} executions; input saved in $out" >&2
    exit 1
fi
echo "30-fuzz: ${runs:-?} executions in ${seconds}s, no crash or mismatch"
