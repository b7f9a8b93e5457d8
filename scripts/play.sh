#!/usr/bin/env bash
# Installs what the game needs and this machine lacks, builds the game alone
# and starts it. The game runs in build/play, which links to the sprites and
# levels and keeps its own score file and log, so playing never changes a
# tracked file.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh play
cmake -S . -B build/game -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=OFF >/dev/null
cmake --build build/game -j "$(nproc)" --target tarnwick

run_dir=build/play
mkdir -p "$run_dir"
ln -sfn "$root/sprites" "$run_dir/sprites"
ln -sfn "$root/levels" "$run_dir/levels"
cd "$run_dir"
exec "$root/build/game/game/tarnwick"
