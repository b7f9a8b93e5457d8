#!/usr/bin/env bash
# Fails on an include that goes against the layering: a game folder that
# includes a folder listed after it in game/README.md, main.cpp including
# anything but program/, or the engine including the game. Each failure is one line naming the file, the line
# and the include.
#
# usage: scripts/check-includes.sh [ROOT]   (default: this checkout)
set -euo pipefail
shopt -s nullglob
cd "${1:-$(dirname "$0")/..}"

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

# file:line:included-path for every quoted include of the files given.
includes() {
    [ $# -gt 0 ] || return 0
    grep -Hn '^#include "' "$@" | sed -E 's/^([^:]+):([0-9]+):#include "([^"]+)".*/\1:\2:\3/' ||
        true
}

# The game's folders, lowest first: the numbered list of game/README.md.
mapfile -t folders < <(sed -nE 's/^[0-9]+\. `([a-z]+)\/`.*/\1/p' game/README.md)
[ ${#folders[@]} -gt 0 ] || fail "game/README.md: no numbered list of folders"
declare -A folderRank=()
for rank in "${!folders[@]}"; do
    folderRank[${folders[$rank]}]=$rank
done

for dir in game/*/; do
    folder=$(basename "$dir")
    if [ -z "${folderRank[$folder]+set}" ]; then
        fail "game/$folder/: a folder that game/README.md does not list"
        continue
    fi
    while IFS=: read -r file line path; do
        case $path in
            */*) ;;
            *) continue ;;  # the engine, which every folder may use
        esac
        target=${path%%/*}
        if [ -z "${folderRank[$target]+set}" ]; then
            fail "$file:$line: includes $path, of a folder game/README.md does not list"
        elif [ "${folderRank[$target]}" -gt "${folderRank[$folder]}" ]; then
            fail "$file:$line: includes $path, but $folder/ comes before $target/ in game/README.md"
        fi
    done < <(includes "$dir"*.h "$dir"*.cpp)
done

while IFS=: read -r file line path; do
    [ "${path%%/*}" = program ] ||
        fail "$file:$line: includes $path, but the program's entry includes only program/"
done < <(includes game/main.cpp)

while IFS=: read -r file line path; do
    case $path in
        */*) fail "$file:$line: includes $path: the engine includes nothing of the game" ;;
    esac
done < <(includes engine/*.h engine/*.cpp)

if [ $failures -gt 0 ]; then
    echo "$failures include(s) against the layering" >&2
    exit 1
fi
echo "Includes follow the layering (${#folders[@]} game folders)."
