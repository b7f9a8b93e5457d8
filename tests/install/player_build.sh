#!/usr/bin/env bash
# Without the tests and the benchmark the project configures with none of
# their packages: a player needs only a compiler, CMake and curses.
set -eu
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-player-build-XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake -S "$source_dir" -B "$work" -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log" >&2
    echo "FAIL: the player's build does not configure" >&2
    exit 1
}
targets=$(cmake --build "$work" --target help)
for wanted in tarnwick install; do
    grep -qw "$wanted" <<<"$targets" || { echo "FAIL: no target $wanted" >&2; exit 1; }
done
for unwanted in engine_tests game_tests data_tests frame_bench; do
    if grep -qw "$unwanted" <<<"$targets"; then
        echo "FAIL: the player's build has $unwanted" >&2
        exit 1
    fi
done
echo "PASS"
