#!/usr/bin/env bash
# The idle main menu in the real window: cardpet under Xvfb on a fresh data
# folder, left alone until its opening is over, then its CPU time over a
# quiet stretch (as a share of one core) and its resident memory.
#   bench/idle_bench.sh [path/to/cardpet] [runs] [seconds]
# SDL_RENDER_DRIVER is passed on (unset: the game's own choice).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GAME="${1:-$ROOT/build/bench/cardpet}"
RUNS="${2:-3}"
SECONDS_IDLE="${3:-20}"
SETTLE=5  # the first-contract animation and the first bubble are over by then

# Inside Xvfb: the runs themselves (the script calls itself there).
if [ "${1:-}" = "--runs-inside-xvfb" ]; then
    WORK="$2" GAME="$3" RUNS="$4" SECONDS_IDLE="$5"
    tick=$(getconf CLK_TCK)
    cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
    for i in $(seq 1 "$RUNS"); do
        mkdir "$WORK/data$i"
        SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$WORK/data$i" 2> "$WORK/stderr$i" &
        pid=$!
        sleep "$SETTLE"
        kill -0 "$pid" 2> /dev/null || { echo "run $i: the game ended early:" >&2; cat "$WORK/stderr$i" >&2; exit 1; }
        t0=$(cpu_ticks "$pid")
        sleep "$SECONDS_IDLE"
        t1=$(cpu_ticks "$pid")
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
        hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
        kill "$pid"
        wait "$pid" 2> /dev/null || true
        awk -v d="$((t1 - t0))" -v tick="$tick" -v s="$SECONDS_IDLE" -v rss="$rss" -v hwm="$hwm" \
            'BEGIN { printf "%.3f %.1f %.1f\n", 100 * d / tick / s, rss / 1024, hwm / 1024 }' > "$WORK/run$i"
    done
    exit 0
fi

[ -x "$GAME" ] || { echo "idle_bench: $GAME not found (build it first: ./run.sh bench)" >&2; exit 1; }
GAME="$(cd "$(dirname "$GAME")" && pwd)/$(basename "$GAME")"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --runs-inside-xvfb "$WORK" "$GAME" "$RUNS" "$SECONDS_IDLE"

cat "$WORK"/run* | awk -v s="$SECONDS_IDLE" '
    NR == 1 { lo = hi = $1 }
    { if ($1 < lo) lo = $1; if ($1 > hi) hi = $1; if ($2 > rss) rss = $2; if ($3 > hwm) hwm = $3 }
    END {
        printf "idle main menu, CPU over %d s in %d runs: %.2f %% to %.2f %% of a core\n", s, NR, lo, hi
        printf "resident memory while idle: at most %.1f MB (peak %.1f MB)\n", rss, hwm
    }'
