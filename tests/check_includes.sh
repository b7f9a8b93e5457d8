#!/usr/bin/env bash
# The include check against a small tree of its own: each kind of include
# that breaks the layering fails it with a line naming the file, the line and
# the include, and a tree that keeps the layering passes.
# usage: tests/check_includes.sh SCRIPT
set -euo pipefail
script=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/engine" "$tree/game/low" "$tree/game/high" "$tree/game/program"
cat >"$tree/game/README.md" <<'END'
1. `low/`: first.
2. `high/`: second.
3. `program/`: last.
END
echo '#include "Box.h"' >"$tree/engine/Box.cpp"
printf '#include "Box.h"\n#include "low/Rule.h"\n' >"$tree/game/high/Screen.cpp"
echo '#include "high/Screen.h"' >"$tree/game/program/Program.cpp"
echo '#include "program/Program.h"' >"$tree/game/main.cpp"
touch "$tree/game/low/Rule.h"

status=0
bash "$script" "$tree" >/dev/null 2>&1 || status=$?
if [ $status -ne 0 ]; then
    echo "FAIL: a tree that keeps the layering was refused"
    bash "$script" "$tree" || true
    exit 1
fi

failed=0
# Each case: the file, its line to add, and what the failure line says.
expect_failure() {
    local file=$1 include=$2 said=$3
    cp "$tree/$file" "$tree/$file.kept"
    echo "#include \"$include\"" >>"$tree/$file"
    local output
    if output=$(bash "$script" "$tree" 2>&1); then
        echo "FAIL: $file including $include passed"
        failed=1
    elif ! grep -qF "$said" <<<"$output"; then
        echo "FAIL: $file including $include: expected '$said', got:"
        echo "$output"
        failed=1
    fi
    mv "$tree/$file.kept" "$tree/$file"
}

expect_failure game/low/Rule.h high/Screen.h \
    "game/low/Rule.h:1: includes high/Screen.h, but low/ comes before high/ in game/README.md"
expect_failure game/high/Screen.cpp unknown/Thing.h \
    "game/high/Screen.cpp:3: includes unknown/Thing.h, of a folder game/README.md does not list"
expect_failure game/main.cpp GameManager.h \
    "game/main.cpp:2: includes GameManager.h, but the program's entry includes only program/"
expect_failure engine/Box.cpp low/Rule.h \
    "engine/Box.cpp:2: includes low/Rule.h: the engine includes nothing of the game"

mkdir "$tree/game/stray"
output=$(bash "$script" "$tree" 2>&1) && status=0 || status=$?
if [ $status -eq 0 ] || ! grep -qF "game/stray/: a folder that game/README.md does not list" <<<"$output"; then
    echo "FAIL: a folder missing from the list was not named"
    failed=1
fi
rmdir "$tree/game/stray"

[ $failed -eq 0 ] && echo "The include check refuses each kind of wrong include."
exit $failed
