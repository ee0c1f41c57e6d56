#!/usr/bin/env bash
# Start-up of the real game as a new player meets it: cardpet under Xvfb
# with SDL's software renderer on a fresh data folder each run, timed from
# the exec to the first presented frame, with its resident memory then.
#   bench/startup_bench.sh [path/to/cardpet] [runs]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GAME="${1:-$ROOT/build/bench/cardpet}"
RUNS="${2:-10}"

# Inside Xvfb: the runs themselves (the script calls itself there).
if [ "${1:-}" = "--runs-inside-xvfb" ]; then
    WORK="$2" GAME="$3" RUNS="$4"
    for i in $(seq 1 "$RUNS"); do
        mkdir "$WORK/data$i"
        CARDPET_BENCH_OUT="$WORK/run$i" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
            LD_PRELOAD="$WORK/first_frame.so" "$WORK/launch" "$GAME" --data-dir "$WORK/data$i" \
            2> "$WORK/stderr$i" || true
        [ -s "$WORK/run$i" ] || { echo "run $i showed no frame:" >&2; cat "$WORK/stderr$i" >&2; exit 1; }
    done
    exit 0
fi

[ -x "$GAME" ] || { echo "startup_bench: $GAME not found (build it first: ./run.sh bench)" >&2; exit 1; }
GAME="$(cd "$(dirname "$GAME")" && pwd)/$(basename "$GAME")"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cc -O2 -shared -fPIC -o "$WORK/first_frame.so" "$ROOT/bench/startup/first_frame.c" -ldl
cc -O2 -o "$WORK/launch" "$ROOT/bench/startup/launch.c"
xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --runs-inside-xvfb "$WORK" "$GAME" "$RUNS"

sort -n -k1 "$WORK"/run* | awk '
    { ms[NR] = $1; rss = $2 / 1024; hwm = $3 / 1024; if (rss > maxrss) maxrss = rss; if (hwm > maxhwm) maxhwm = hwm }
    END {
        median = (NR % 2) ? ms[(NR + 1) / 2] : (ms[NR / 2] + ms[NR / 2 + 1]) / 2
        printf "start-up to first frame over %d runs: min %.1f ms, median %.1f ms, max %.1f ms\n", NR, ms[1], median, ms[NR]
        printf "resident memory at the first frame: at most %.1f MB (peak %.1f MB)\n", maxrss, maxhwm
    }'
