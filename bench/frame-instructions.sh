#!/usr/bin/env bash
# Instructions per frame of the frame benchmark's worlds, counted by callgrind:
# unlike times, the counts repeat exactly for the same binary, so two builds
# can be compared on a busy machine.
#
# usage: bench/frame-instructions.sh [path/to/frame_bench] [OBJECTS...]
#   (default: build/release/bench/frame_bench, 100 and 500 objects)
#   FRAMES  frames per world (default 100)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/release/bench/frame_bench}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100 500)
command -v valgrind >/dev/null || {
    echo "$0: valgrind is needed" >&2
    exit 2
}
[ -x "$bench" ] || {
    echo "$0: $bench is missing (build the target frame_bench)" >&2
    exit 2
}

frames=${FRAMES:-100}
out=$(mktemp -d "${TMPDIR:-/tmp}/frame-instructions-XXXXXX")
trap 'rm -rf "$out"' EXIT

echo "| objects | layout | instructions per frame |"
echo "|---|---|---|"
for objects in "${counts[@]}"; do
    for spread in 0 1; do
        # Only the frames are counted, a fixed number of them.
        valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
            --collect-atstart=no --toggle-collect='*runFrame*' \
            "$bench" --frames="$frames" \
            --benchmark_filter="BM_Frame/objects:$objects/spread:$spread/" >/dev/null 2>&1
        total=$(awk '/^summary:/ { print $2 }' "$out/cg")
        printf '| %s | %s | %d |\n' "$objects" "$([ "$spread" = 1 ] && echo spread || echo stacked)" \
            "$((total / frames))"
    done
done
