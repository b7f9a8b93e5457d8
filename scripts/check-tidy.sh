#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the engine, the game,
# the benchmarks and the tests' shared support code, with the compile
# commands of a build directory, a file per job. Fails on any finding.
#   check-tidy.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: $0 BUILD_DIR}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-tidy: no $build/compile_commands.json (configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)" >&2
    exit 2
fi
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
root=$(pwd)
mapfile -t files < <(git ls-files 'engine/*.cpp' 'game/*.cpp' 'bench/*.cpp' \
    'tests/support/*.cpp' 'tests/tools/*.cpp')
# The compile commands are g++'s: clang reads them without its word on g++'s
# link-time optimisation flags, and with the warning the build turns off for
# clang (the managers' start operations beside the base's).
extra=(--extra-arg=-Wno-ignored-optimization-argument --extra-arg=-Wno-overloaded-virtual)
reports=$(mktemp -d)
commands=$(mktemp -d)
trap 'rm -rf "$reports" "$commands"' EXIT
# g++'s precompiled headers are nothing clang can read: clang reads each file
# with only its own includes, so a standard header a file forgets still shows.
sed -E 's# -Winvalid-pch -include [^ "]*/cmake_pch\.hxx##g' "$build/compile_commands.json" \
    >"$commands/compile_commands.json"
start=$SECONDS
# Each job writes its own report, so that parallel output never interleaves.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -I{} sh -c \
    'tidy=$1 build=$2 root=$3 reports=$4 file=$5; shift 5
    "$tidy" -p "$build" --quiet "$@" \
        --header-filter="^$root/(engine|game|bench|tests/support|tests/tools)/" "$file" \
        >"$reports/$(echo "$file" | tr / _).txt" 2>&1 || touch "$reports/failed"' \
    _ "$tidy" "$commands" "$root" "$reports" {} "${extra[@]}"
if [ -e "$reports/failed" ]; then
    # A header's finding comes once for every file that includes it.
    grep -hE '(warning|error):' "$reports"/*.txt | sort -u >&2 || cat "$reports"/*.txt >&2
    echo "clang-tidy failed on the ${#files[@]} files it checked (the lines above)." >&2
    exit 1
fi
echo "clang-tidy found nothing in ${#files[@]} files ($((SECONDS - start)) s)."
