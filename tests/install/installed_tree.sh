#!/usr/bin/env bash
# The game installed into a prefix plays from anywhere, and so does a copy of
# the prefix moved elsewhere (the data is found from the binary's place).
. "$(dirname "$0")/lib.sh"

cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
for file in bin/tarnwick share/tarnwick/sprites/tank_up.spr share/tarnwick/levels/level1.lvl \
    share/tarnwick/levels/initial.sco share/tarnwick/levels/demo.replay share/man/man6/tarnwick.6 \
    share/doc/tarnwick/README.md; do
    [ -f "$WORK/prefix/$file" ] || fail "not installed: $file"
done
check_installed "$WORK/prefix/bin/tarnwick" installed xdg

mv "$WORK/prefix" "$WORK/moved"
check_installed "$WORK/moved/bin/tarnwick" moved
echo "PASS"
