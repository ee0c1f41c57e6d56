#!/usr/bin/env bash
# The duel's stable speed figure: instructions executed by 40 fixed whole
# duels (seeds 1 to 40, the benchmark's silent view and in-memory save),
# counted by callgrind. Wall-clock figures on a shared machine vary by tens
# of per cent between runs; this count moves only when the code does.
# Usage: bench/duel_instructions.sh   (builds the release benchmarks first)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/bench"
JOBS="${CARDPET_JOBS:-4}"
command -v valgrind > /dev/null || { echo "需要 valgrind（apt-get install valgrind）" >&2; exit 2; }

LAUNCHER=()
command -v ccache > /dev/null 2>&1 && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$ROOT" -B "$BUILD" "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=Release -DCARDPET_BENCH=ON > /dev/null
LOG="$(mktemp -t duel_build.XXXXXX)"
OUT="$(mktemp -t duel_callgrind.XXXXXX)"
trap 'rm -f "$LOG" "$OUT"' EXIT
cmake --build "$BUILD" --parallel "$JOBS" --target duel_bench > "$LOG" 2>&1 || { cat "$LOG"; exit 1; }

valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$OUT" \
    "$BUILD/bench/duel_bench" --fixed-duels 2> /dev/null
awk '/^totals:/ { printf "instructions for 40 fixed duels: %d (%.1f M)\n", $2, $2 / 1e6; exit }' "$OUT"
