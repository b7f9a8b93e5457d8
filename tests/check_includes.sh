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
cat >"$tree/engine/README.md" <<'END'
## Its layers

1. The bottom: `Box`, `Hub` and a word that is no unit, `startUp`.
2. The top:
   `Top`.

## The pairs

- `Hub` includes `Top`: the one way up.
END
echo '#include "Box.h"' >"$tree/engine/Box.cpp"
touch "$tree/engine/Box.h" "$tree/engine/Top.h"
printf '#include "Box.h"\n' >"$tree/engine/Top.cpp"
printf '#include "Top.h"\n' >"$tree/engine/Hub.cpp"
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
expect_failure engine/Box.cpp Top.h \
    "engine/Box.cpp:2: includes Top.h, of layer 2, but Box is of layer 1 in engine/README.md"

# A folder or a unit the lists leave out.
mkdir "$tree/game/stray"
touch "$tree/engine/Stray.h"
output=$(bash "$script" "$tree" 2>&1) && status=0 || status=$?
for said in "game/stray/: a folder that game/README.md does not list" \
    "engine/Stray: a unit in no layer of engine/README.md"; do
    if [ $status -eq 0 ] || ! grep -qF "$said" <<<"$output"; then
        echo "FAIL: expected '$said', got:"
        echo "$output"
        failed=1
    fi
done
rmdir "$tree/game/stray"
rm "$tree/engine/Stray.h"

[ $failed -eq 0 ] && echo "The include check refuses each kind of wrong include."
exit $failed
