#!/usr/bin/env bash
# Runs a fuzz target for at most SECONDS or RUNS inputs, whichever comes
# first, from the seed directories, in a scratch directory of its own (the
# target writes its input files and log there, and new inputs go to a
# scratch corpus, never into the seeds). Fails on any crash, sanitizer
# report, leak or input that takes longer than 10 seconds.
# Usage: run_fuzzer.sh TARGET SECONDS RUNS SEED_DIRECTORY...
set -eu

if [ $# -lt 4 ] || [ ! -x "$1" ]; then
    echo "usage: $0 TARGET SECONDS RUNS SEED_DIRECTORY..." >&2
    exit 2
fi
target=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
seconds=$2
runs=$3
shift 3
seeds=()
for seed in "$@"; do
    seeds+=("$(cd "$seed" && pwd)")
done

# Every input is written to a file (and a score file synced): in memory that
# costs a fraction of what it costs on a disk.
place=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    place=/dev/shm
fi
scratch=$(mktemp -d "$place/tarnwick-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus"
cd "$scratch"
# A crash leaves its input in the scratch directory; it is printed before it goes.
if ! "$target" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$scratch/" corpus "${seeds[@]}"; then
    for artifact in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* "$scratch"/oom-*; do
        if [ -e "$artifact" ]; then
            echo "failing input $(basename "$artifact"), in hex:" >&2
            od -A d -t x1 "$artifact" | head -40 >&2
        fi
    done
    exit 1
fi
