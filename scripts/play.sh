#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. The game runs in
# build/play, which links to the sprites and levels and keeps its own score
# file and log, so playing never changes a tracked file.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target tarnwick

run_dir=build/play
mkdir -p "$run_dir"
ln -sfn "$root/sprites" "$run_dir/sprites"
ln -sfn "$root/levels" "$run_dir/levels"
if [ ! -f "$run_dir/scores.sco" ]; then
    cp levels/initial.sco "$run_dir/scores.sco"
fi
cd "$run_dir"
exec "$root/build/release/game/tarnwick"
