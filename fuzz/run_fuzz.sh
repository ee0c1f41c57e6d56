#!/usr/bin/env bash
# Runs the save-format fuzzer for a fixed time on a scratch copy of the seed
# corpus. Without a fuzzer binary (no clang on this machine) it reports a skip.
set -euo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="${4:-30}"
if [ ! -x "$fuzzer" ]; then
    echo "SKIP: clang++ with libFuzzer not found, save-format fuzzing skipped"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
exec "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 \
     -max_len=16384 -print_final_stats=1 "$work" "$seeds"
