#!/usr/bin/env bash
# Builds and starts cardpet (./run.sh [game options]) or builds and runs
# every test (./run.sh test [ctest options]). Installs missing Debian
# packages first.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PACKAGES=(g++ make cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
          libfontconfig-dev fonts-noto-cjk fonts-noto-color-emoji libgtest-dev libgmock-dev libbenchmark-dev)
# clang and its runtime (libFuzzer) for the save-format fuzz test; the test is skipped without them.
TEST_PACKAGES=(clang libclang-rt-dev)
# RapidJSON is the reference the save reader's benchmark is measured against
# (headers only, used by the benchmarks and nothing else); Xvfb runs the
# start-up benchmark.
BENCH_PACKAGES=(rapidjson-dev xvfb xauth)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "安装缺少的软件包: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

JOBS="${CARDPET_JOBS:-$(nproc 2>/dev/null || echo 4)}"
# ccache, when installed, makes rebuilds of unchanged files instant.
LAUNCHER=()
command -v ccache > /dev/null 2>&1 && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
mode="${1:-run}"

# Builds quietly when nothing changed: an up-to-date build prints only its
# "Built target" lines, so those are dropped. What is compiled or linked
# still shows as it happens, and errors go to stderr untouched.
build() {
    cmake --build "$@" --parallel "$JOBS" | { grep --line-buffered -v -E '^\[ *[0-9]+%\] Built target ' || true; }
}

case "$mode" in
    test)
        shift
        install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        cmake -S "$ROOT" -B "$ROOT/build/test" "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=Debug -DCARDPET_TESTS=ON \
              -DCARDPET_SANITIZE=ON -DCMAKE_CXX_FLAGS="-O1 -g" > /dev/null
        build "$ROOT/build/test"
        export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
        export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
        ctest --test-dir "$ROOT/build/test" --output-on-failure --parallel "$JOBS" "$@"
        ;;
    bench)
        shift
        install_missing "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
        cmake -S "$ROOT" -B "$ROOT/build/bench" "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=Release -DCARDPET_BENCH=ON > /dev/null
        build "$ROOT/build/bench"
        for b in "$ROOT"/build/bench/bench/*_bench; do
            [ -x "$b" ] && "$b" "$@"
        done
        # The game's own start-up and its idle main menu, under Xvfb, when no
        # benchmark was picked.
        if [ $# -eq 0 ]; then
            "$ROOT/bench/startup_bench.sh" "$ROOT/build/bench/cardpet"
            "$ROOT/bench/idle_bench.sh" "$ROOT/build/bench/cardpet"
        fi
        ;;
    *)
        [ "$mode" = "run" ] && shift || true
        install_missing "${PACKAGES[@]}"
        cmake -S "$ROOT" -B "$ROOT/build/release" "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=Release > /dev/null
        build "$ROOT/build/release" --target cardpet
        exec "$ROOT/build/release/cardpet" --assets "$ROOT/assets" "$@"
        ;;
esac
