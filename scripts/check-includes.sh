#!/usr/bin/env bash
# Fails on an include that goes against the layering: a game folder that
# includes a folder listed after it in game/README.md, main.cpp including
# anything but program/, the engine including the game, or an engine unit
# that includes one of a higher layer of engine/README.md other than through
# one of the pairs listed there. Each failure is one line naming the file, the line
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

# The engine's units by layer, lowest first: the numbered list of
# engine/README.md, each entry naming its units in backquotes (a word in
# backquotes that is no unit is passed over). The includes against the
# layers that the class design makes are its lines "- `A` includes `B`: why".
declare -A engineUnits=()
for file in engine/*.h engine/*.cpp; do
    unit=$(basename "${file%.*}")
    engineUnits[$unit]=1
done
declare -A unitLayer=()
layer=0
while IFS= read -r entry; do
    if [[ $entry =~ ^[0-9]+\.\  ]]; then
        layer=$((layer + 1))
    elif [[ ! $entry =~ ^\ +[^\ ] ]]; then
        continue
    fi
    for word in $(grep -oE '`[A-Za-z0-9]+`' <<<"$entry" | tr -d '`'); do
        if [ -n "${engineUnits[$word]+set}" ]; then
            unitLayer[$word]=$layer
        fi
    done
done < <(sed -n '/^## Its layers/,/^## /p' engine/README.md)
[ $layer -gt 0 ] || fail "engine/README.md: no numbered list of layers"
declare -A pairAllowed=()
while read -r from to; do
    pairAllowed["$from $to"]=1
done < <(sed -nE 's/^- `([A-Za-z0-9]+)` includes `([A-Za-z0-9]+)`.*/\1 \2/p' engine/README.md)

for unit in "${!engineUnits[@]}"; do
    [ -n "${unitLayer[$unit]+set}" ] || fail "engine/$unit: a unit in no layer of engine/README.md"
done
while IFS=: read -r file line path; do
    unit=$(basename "${file%.*}")
    target=${path%.h}
    if [ -z "${unitLayer[$target]+set}" ] || [ -z "${unitLayer[$unit]+set}" ]; then
        continue  # the game's, or a unit in no layer: said above
    fi
    if [ "${unitLayer[$target]}" -gt "${unitLayer[$unit]}" ] &&
        [ -z "${pairAllowed["$unit $target"]+set}" ]; then
        fail "$file:$line: includes $path, of layer ${unitLayer[$target]}, but $unit is of layer ${unitLayer[$unit]} in engine/README.md"
    fi
done < <(includes engine/*.h engine/*.cpp)

if [ $failures -gt 0 ]; then
    echo "$failures include(s) against the layering" >&2
    exit 1
fi
echo "Includes follow the layering (${#folders[@]} game folders, $layer engine layers)."
